#pragma once
// The subcommands of the reviews group, each declared whole (use, help,
// argument rule, flags and run function) in the file of its kind.
#include <string>
#include <string_view>

#include "cmd/kit/help_page.h"
#include "cmd/kit/subcommand.h"

namespace kt::cmd::reviews {

Subcommand listCyclesCommand();            // cycles.cpp
Subcommand getCycleCommand();              // cycles.cpp
Subcommand createCycleCommand();           // lifecycle.cpp
Subcommand showCycleProgressCommand();     // progress.cpp
Subcommand showCycleRevieweesCommand();    // results.cpp
Subcommand showCycleResultsCommand();      // results.cpp
Subcommand listTasksCommand();             // review_lists.cpp
Subcommand listReviewsCommand();           // review_lists.cpp
Subcommand getReviewCommand();             // review_lists.cpp
Subcommand listManagerReviewsCommand();    // review_lists.cpp
Subcommand answerReviewCommand();          // answer.cpp
Subcommand publishCycleCommand();          // lifecycle.cpp
Subcommand pauseCycleCommand();            // lifecycle.cpp
Subcommand resumeCycleCommand();           // lifecycle.cpp
Subcommand completeCycleCommand();         // lifecycle.cpp
Subcommand openCycleSharingCommand();      // lifecycle.cpp
Subcommand cancelCycleCommand();           // lifecycle.cpp
Subcommand markReviewReadyCommand();       // lifecycle.cpp
Subcommand shareReviewCommand();           // lifecycle.cpp
Subcommand signReviewCommand();            // lifecycle.cpp
Subcommand declineReviewCommand();         // lifecycle.cpp
Subcommand showTasksCommand();             // personal.cpp
Subcommand showReviewCommand();            // personal.cpp
Subcommand taskListCommand();              // tasks.cpp
Subcommand taskForMemberCommand();         // tasks.cpp
Subcommand taskForReportingLineCommand();  // tasks.cpp
// The long help of the `tasks` subgroup (tasks.cpp).
extern const std::string_view kTasksGroupLong;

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
