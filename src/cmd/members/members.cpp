/*
 * Assembles the members command group. A Group bound to the runtime receives the group's help
 * page, then each subcommand built in the members namespace, and release hands the finished
 * command to the caller.
 */
#include "cmd/members/members.h"

#include "cmd/members/subcommands.h"

namespace kt::cmd {

// Seventeen subcommands are added here, matching the seventeen entries in helpPage's VIEW and
// ACTIONS sections. A new subcommand needs a line here and an entry there.
std::unique_ptr<cli::Command> newMembersCommand(Runtime& rt) {
  Group group(rt, "members", "Manage organization members");
  group.page(members::helpPage());
  group.add(members::listCommand());
  group.add(members::getCommand());
  group.add(members::getForAccountCommand());
  group.add(members::createCommand());
  group.add(members::updateStatusCommand());
  group.add(members::disableCommand());
  group.add(members::enableCommand());
  group.add(members::updateRolesCommand());
  group.add(members::updateManagerCommand());
  group.add(members::updateUnitCommand());
  group.add(members::updateEmploymentCommand());
  group.add(members::addJobCommand());
  group.add(members::updateJobCommand());
  group.add(members::removeJobCommand());
  group.add(members::reportingLineCommand());
  group.add(members::showCommand());
  group.add(members::showReportingLinesCommand());
  return group.release();
}

}  // namespace kt::cmd
