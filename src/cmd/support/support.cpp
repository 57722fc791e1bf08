/*
 * Builds the support command tree. A bare group shows help when run alone, and it holds a tickets
 * and a staff subgroup that also show help when run alone. Each subgroup takes its long help from
 * the extern texts and its subcommands from the factories in subcommands.h.
 */
#include "cmd/support/support.h"

#include "cmd/support/subcommands.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newSupportCommand(Runtime& rt) {
  Group group(rt, "support", "Kestrine support \u2014 customer tickets");
  group.runShowsHelp();

  Group tickets = group.subgroup("tickets", "Read and answer support tickets across all tenants");
  // kTicketsLong is a string_view, so it is copied into the command's std::string field.
  tickets.command().longText = std::string(support::kTicketsLong);
  tickets.runShowsHelp();
  tickets.add(support::ticketsListCommand());
  tickets.add(support::ticketsGetCommand());
  tickets.add(support::ticketsReplyCommand());
  tickets.add(support::ticketsUpdateStatusCommand());

  Group staff = group.subgroup("staff", "Manage who may work the support queue");
  staff.command().longText = std::string(support::kStaffLong);
  staff.runShowsHelp();
  staff.add(support::staffListCommand());
  staff.add(support::staffAddCommand());
  staff.add(support::staffRemoveCommand());
  return group.release();
}

}  // namespace kt::cmd
