/*
 * Builds the reviews command group and hands its command to the caller. --cycle is declared once
 * on the group, and a tasks subgroup holds the three task listings. All other subcommands, whose
 * constructors are declared in subcommands.h, are added directly to the group.
 */
#include "cmd/reviews/reviews.h"

#include "cmd/reviews/flags.h"
#include "cmd/reviews/subcommands.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newReviewsCommand(Runtime& rt) {
  using namespace reviews;
  Group group(rt, "reviews", "Manage performance reviews");
  group.page(helpPage());
  // Because the flag is declared on the group, the subcommands and the tasks subgroup accept
  // --cycle without declaring it themselves.
  group.inheritedFlag(flag(kCycle, "review cycle ID (defaults to latest active cycle)"));

  // The review tasks of a cycle; `kt reviews tasks` shows its generated help.
  Group tasks = group.subgroup("tasks", "Inspect review cycle tasks");
  // The subgroup's long help is the text defined in tasks.cpp.
  tasks.command().longText = std::string(kTasksGroupLong);
  tasks.runShowsHelp();
  tasks.add(taskListCommand());
  tasks.add(taskForMemberCommand());
  tasks.add(taskForReportingLineCommand());
  // list-manager-reviews is added to the top-level group, not to the tasks subgroup.
  group.add(listManagerReviewsCommand());

  group.add(listCyclesCommand());
  group.add(getCycleCommand());
  group.add(listTasksCommand());
  group.add(listReviewsCommand());
  group.add(getReviewCommand());
  group.add(showTasksCommand());
  group.add(showReviewCommand());
  group.add(showCycleProgressCommand());
  group.add(showCycleRevieweesCommand());
  group.add(showCycleResultsCommand());
  group.add(createCycleCommand());

  group.add(publishCycleCommand());
  group.add(pauseCycleCommand());
  group.add(resumeCycleCommand());
  group.add(completeCycleCommand());
  group.add(openCycleSharingCommand());
  group.add(cancelCycleCommand());
  group.add(answerReviewCommand());
  group.add(markReviewReadyCommand());
  group.add(shareReviewCommand());
  group.add(signReviewCommand());
  group.add(declineReviewCommand());
  return group.release();
}

}  // namespace kt::cmd
