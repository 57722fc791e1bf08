#pragma once
// The subcommands of the audit group, each declared whole (use, help,
// argument rule, flags and run function) in the file of its kind.
#include "cmd/kit/help_page.h"
#include "cmd/kit/subcommand.h"

namespace kt::cmd::audit {

Subcommand listCommand();    // lists.cpp
Subcommand eventsCommand();  // lists.cpp
Subcommand getCommand();     // get.cpp

// The group's styled page (help.cpp).
const HelpPage& helpPage();

}  // namespace kt::cmd::audit
