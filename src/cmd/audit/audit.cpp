/*
 * Builds the audit command group from its help page and its list, events and get subcommands.
 */
#include "cmd/audit/audit.h"

#include "cmd/audit/subcommands.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newAuditCommand(Runtime& rt) {
  Group group(rt, "audit", "Inspect the organization audit log");
  group.page(audit::helpPage());
  group.add(audit::listCommand());
  group.add(audit::eventsCommand());
  group.add(audit::getCommand());
  return group.release();
}

}  // namespace kt::cmd
