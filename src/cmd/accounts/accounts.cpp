/*
 * Builds the accounts command group: sets its styled help page, then adds its five subcommands in
 * the order shown, and hands back the command.
 */
#include "cmd/accounts/accounts.h"

#include "cmd/accounts/subcommands.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newAccountsCommand(Runtime& rt) {
  Group group(rt, "accounts", "Manage accounts");
  group.page(accounts::helpPage());
  group.add(accounts::getCommand());
  group.add(accounts::updateNameCommand());
  group.add(accounts::managementCommand());
  group.add(accounts::guideCommand());
  group.add(accounts::showCommand());
  return group.release();
}

}  // namespace kt::cmd
