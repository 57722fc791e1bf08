#pragma once
// The subcommands of the organizations group, each declared whole (use, help,
// argument rule, flags and run function) in the file of its kind, and the
// group's pages.
#include <string>
#include <string_view>

#include "cmd/kit/help_page.h"
#include "cmd/kit/subcommand.h"

namespace kt::cmd::organizations {

Subcommand listCommand();           // orgs.cpp
Subcommand getCommand();            // orgs.cpp
Subcommand createCommand();         // orgs.cpp
Subcommand createSandboxCommand();  // orgs.cpp
Subcommand showCommand();           // show.cpp
Subcommand guideCommand();          // help.cpp

Subcommand onboardingGetCommand();      // onboarding.cpp
Subcommand onboardingSetCommand();      // onboarding.cpp
Subcommand onboardingDeleteCommand();   // onboarding.cpp
Subcommand unitsListCommand();          // units.cpp
Subcommand unitsGetCommand();           // units.cpp
Subcommand unitsCreateCommand();        // units.cpp
Subcommand invitationsListCommand();    // invitations.cpp
Subcommand invitationsCreateCommand();  // invitations.cpp
Subcommand invitationsDeleteCommand();  // invitations.cpp
Subcommand domainsListCommand();        // domains.cpp

// The organization a command names by its argument, else the active one (an
// empty argument names none); the error of requireOrg when there is none.
Result<std::string> namedOrActiveOrganization(RunContext& r);  // orgs.cpp

// The long help texts of the subgroups.
extern const std::string_view kOnboardingLong;   // onboarding.cpp
extern const std::string_view kUnitsLong;        // units.cpp
extern const std::string_view kInvitationsLong;  // invitations.cpp
extern const std::string_view kDomainsLong;      // domains.cpp

// The styled pages (help.cpp).
const HelpPage& helpPage();
const HelpPage& guidePage();
const HelpPage& domainsPage();

}  // namespace kt::cmd::organizations
