#pragma once
// The subcommands of the members group, each declared whole (use, help,
// argument rule, flags and run function) in the file of its kind.
#include "cmd/kit/help_page.h"
#include "cmd/kit/subcommand.h"

namespace kt::cmd::members {

Subcommand listCommand();                // list.cpp
Subcommand getCommand();                 // lookup.cpp
Subcommand getForAccountCommand();       // lookup.cpp
Subcommand reportingLineCommand();       // lookup.cpp
Subcommand createCommand();              // status.cpp
Subcommand updateStatusCommand();        // status.cpp
Subcommand disableCommand();             // status.cpp
Subcommand enableCommand();              // status.cpp
Subcommand updateRolesCommand();         // changes.cpp
Subcommand updateManagerCommand();       // changes.cpp
Subcommand updateUnitCommand();          // changes.cpp
Subcommand updateEmploymentCommand();    // changes.cpp
Subcommand addJobCommand();              // jobs.cpp
Subcommand updateJobCommand();           // jobs.cpp
Subcommand removeJobCommand();           // jobs.cpp
Subcommand showCommand();                // show.cpp
Subcommand showReportingLinesCommand();  // reporting_tree.cpp

// The group's styled page (help.cpp).
const HelpPage& helpPage();

}  // namespace kt::cmd::members
