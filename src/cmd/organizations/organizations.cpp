/*
 * Builds the organizations command tree that acts on rt. It creates the top group with its help
 * page and the plain commands list, get, use, create, create-sandbox, guide and show. It adds the
 * subgroups onboarding, units, invitations and domains, each filled with its own subcommands and
 * given its long help from the matching constant. The order of the add calls is the order in which
 * commands are registered. The finished tree is handed to the caller through release.
 */
#include "cmd/organizations/organizations.h"

#include "cmd/organizations/subcommands.h"
#include "cmd/organizations/use.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newOrgsCommand(Runtime& rt) {
  using namespace organizations;
  Group group(rt, "organizations", "Manage organizations");
  group.page(organizations::helpPage());

  Group onboarding = group.subgroup("onboarding", "Manage organization onboarding details");
  onboarding.command().longText = std::string(kOnboardingLong);
  onboarding.runShowsHelp();
  onboarding.add(onboardingGetCommand());
  onboarding.add(onboardingSetCommand());
  onboarding.add(onboardingDeleteCommand());

  group.add(listCommand());
  group.add(getCommand());
  group.add(useCommand());
  group.add(createCommand());
  group.add(createSandboxCommand());

  Group units = group.subgroup("units", "Manage organizational units");
  units.command().longText = std::string(kUnitsLong);
  units.add(unitsListCommand());
  units.add(unitsGetCommand());
  units.add(unitsCreateCommand());

  Group invitations = group.subgroup("invitations", "Manage invitations", {"invites"});
  invitations.command().longText = std::string(kInvitationsLong);
  invitations.add(invitationsListCommand());
  invitations.add(invitationsCreateCommand());
  invitations.add(invitationsDeleteCommand());

  group.add(guideCommand());
  group.add(showCommand());

  Group domains = group.subgroup("domains", "Manage verified domains (Admins only)");
  domains.command().longText = std::string(kDomainsLong);
  // kt organizations domains prints its own page; --help stays generated.
  domains.runPrints([](const output::IO& io) { printPage(io, domainsPage()); });
  domains.add(domainsListCommand());
  return group.release();
}

}  // namespace kt::cmd
