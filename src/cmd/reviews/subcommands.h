#pragma once
// The subcommands of the reviews group, each declared whole (use, help,
// argument rule, flags and run function) in the file of its kind.
#include <string>

#include "cmd/kit/help_page.h"
#include "cmd/kit/subcommand.h"

namespace kt::cmd::reviews {

Subcommand listCyclesCommand();          // cycles.cpp
Subcommand getCycleCommand();            // cycles.cpp
Subcommand createCycleCommand();         // lifecycle.cpp
Subcommand showCycleProgressCommand();   // progress.cpp
Subcommand showCycleRevieweesCommand();  // results.cpp
Subcommand showCycleResultsCommand();    // results.cpp

// The run function of a cycle lifecycle command: the action word picks the
// operation and heads the error ("<action> cycle: ..."), the done text ends the
// success line "Cycle <cycle-id> <done>" (lifecycle.cpp).
RunFunction runRevLifecycle(std::string action, std::string done);
// The run function of a review action command, likewise: "<action> review:
// ..." and "Review <review-id> <done>" (lifecycle.cpp).
RunFunction runRevAction(std::string action, std::string done);

// The group's styled page (help.cpp).
const HelpPage& helpPage();

}  // namespace kt::cmd::reviews
