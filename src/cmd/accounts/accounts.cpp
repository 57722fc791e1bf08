#include "cmd/accounts/accounts.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newAccountsCommand(Runtime& /*rt*/) {
  auto cmd = std::make_unique<cli::Command>("accounts", "Manage accounts");
  cmd->run = cli::showHelp;
  return cmd;
}

}  // namespace kt::cmd
