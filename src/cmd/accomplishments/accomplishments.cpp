/*
 * Builds the accomplishments command group: the group page and seven subcommands are registered on
 * a Group bound to rt, and release hands back the finished command.
 */
#include "cmd/accomplishments/accomplishments.h"

#include "cmd/accomplishments/subcommands.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newAccomplishmentsCommand(Runtime& rt) {
  Group group(rt, "accomplishments", "Manage accomplishment entries");
  group.page(accomplishments::helpPage());
  group.add(accomplishments::listCommand());
  group.add(accomplishments::getCommand());
  group.add(accomplishments::createCommand());
  group.add(accomplishments::updateCommand());
  group.add(accomplishments::deleteCommand());
  group.add(accomplishments::enrichCommand());
  group.add(accomplishments::showInsightsCommand());
  return group.release();
}

}  // namespace kt::cmd
