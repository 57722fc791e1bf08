#pragma once
// The subcommands of the accomplishments group, each declared whole (use,
// help, argument rule, flags and run function) in the file of its kind.
#include "cmd/kit/help_page.h"
#include "cmd/kit/subcommand.h"

namespace kt::cmd::accomplishments {

Subcommand listCommand();          // list.cpp
Subcommand getCommand();           // get.cpp
Subcommand createCommand();        // changes.cpp
Subcommand updateCommand();        // changes.cpp
Subcommand deleteCommand();        // changes.cpp
Subcommand enrichCommand();        // changes.cpp
Subcommand showInsightsCommand();  // insights.cpp

// The group's styled page (help.cpp).
const HelpPage& helpPage();

}  // namespace kt::cmd::accomplishments
