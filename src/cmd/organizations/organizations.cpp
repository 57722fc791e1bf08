#include "cmd/organizations/organizations.h"

#include "cmd/kit/subcommand.h"
#include "cmd/organizations/use.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newOrgsCommand(Runtime& rt) {
  Group group(rt, "organizations", "Manage organizations");
  group.command().aliases = {"orgs"};
  group.runShowsHelp();
  group.add(organizations::useCommand());
  return group.release();
}

}  // namespace kt::cmd
