#pragma once
// The subcommands of the organizations group, each declared whole (use, help,
// argument rule, flags and run function) in the file of its kind, and the
// group's pages.
#include <string>

#include "cmd/kit/help_page.h"
#include "cmd/kit/subcommand.h"

namespace kt::cmd::organizations {

Subcommand listCommand();           // orgs.cpp
Subcommand getCommand();            // orgs.cpp
Subcommand createCommand();         // orgs.cpp
Subcommand createSandboxCommand();  // orgs.cpp
Subcommand showCommand();           // show.cpp

// The organization a command names by its argument, else the active one (an
// empty argument names none); the error of requireOrg when there is none.
Result<std::string> namedOrActiveOrganization(RunContext& r);  // orgs.cpp

// Each subgroup with its subcommands, attached under the group.
void addOnboarding(Group& group);   // onboarding.cpp
void addUnits(Group& group);        // units.cpp
void addInvitations(Group& group);  // invitations.cpp
void addDomains(Group& group);      // domains.cpp

// The styled pages (help.cpp).
const HelpPage& helpPage();
const HelpPage& guidePage();
const HelpPage& domainsPage();

}  // namespace kt::cmd::organizations
