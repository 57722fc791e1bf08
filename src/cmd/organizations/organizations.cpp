#include "cmd/organizations/organizations.h"

#include "cmd/organizations/subcommands.h"
#include "cmd/organizations/use.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newOrgsCommand(Runtime& rt) {
  Group group(rt, "organizations", "Manage organizations");
  group.command().aliases = {"orgs"};
  group.page(organizations::helpPage());
  organizations::addOnboarding(group);
  group.add(organizations::listCommand());
  group.add(organizations::getCommand());
  group.add(organizations::useCommand());
  group.add(organizations::createCommand());
  group.add(organizations::createSandboxCommand());
  organizations::addUnits(group);
  organizations::addInvitations(group);
  group.add({.use = "guide",
             .shortText = "Detailed reference for the organizations domain",
             .needs = Needs::Nothing,
             .run = printsPage(organizations::guidePage())});
  group.add(organizations::showCommand());
  organizations::addDomains(group);
  return group.release();
}

}  // namespace kt::cmd
