#pragma once
// The subcommands of the tasks group, each declared whole (use, help,
// argument rule, flags and run function) in the file of its kind.
#include "cmd/kit/help_page.h"
#include "cmd/kit/subcommand.h"

namespace kt::cmd::tasks {

Subcommand boardsListCommand();    // boards.cpp
Subcommand boardsCreateCommand();  // boards.cpp
Subcommand listCommand();          // lookup.cpp
Subcommand getCommand();           // lookup.cpp
Subcommand createCommand();        // changes.cpp
Subcommand updateCommand();        // changes.cpp
Subcommand deleteCommand();        // changes.cpp
Subcommand guideCommand();         // guide.cpp

// The group's styled page, shown by `kt tasks`, `kt tasks boards` and
// `kt tasks --help` (help.cpp).
void printTasksHelp(const output::IO& io);

}  // namespace kt::cmd::tasks
