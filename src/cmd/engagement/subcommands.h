#pragma once
// The subcommands of the engagement group, each declared whole (use, help,
// argument rule, flags and run function) in the file of its kind.
#include "cmd/kit/help_page.h"
#include "cmd/kit/subcommand.h"

namespace kt::cmd::engagement {

Subcommand surveysListCommand();     // surveys.cpp
Subcommand surveysCreateCommand();   // surveys.cpp
Subcommand surveysGetCommand();      // surveys.cpp
Subcommand upcomingStatusCommand();  // upcoming.cpp
Subcommand guideCommand();           // guide.cpp

// The group's styled page, shown by `kt engagement`, `kt engagement surveys`
// and `kt engagement --help` (help.cpp).
void printEngagementHelp(const output::IO& io);

}  // namespace kt::cmd::engagement
