#include "cmd/members/members.h"

#include "cmd/members/subcommands.h"

namespace kt::cmd {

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
  // The rich views take their place here; their run functions come with the
  // show views, so until then these two are listed nowhere and do nothing.
  group.add({.use = "show <member-id>",
             .shortText = "Rich member profile with related data",
             .args = exactly(1)});
  group.add({.use = "show-reporting-lines [root-member-id]",
             .shortText = "Tree view of the reporting structure",
             .args = atMost(1)});
  return group.release();
}

}  // namespace kt::cmd
