#include "cmd/reviews/reviews.h"

#include "cmd/reviews/flags.h"
#include "cmd/reviews/subcommands.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newReviewsCommand(Runtime& rt) {
  using namespace reviews;
  Group group(rt, "reviews", "Manage performance reviews");
  group.page(helpPage());
  group.inheritedFlag(flag(kCycle, "review cycle ID (defaults to latest active cycle)"));

  // The review tasks of a cycle; `kt reviews tasks` shows its generated help.
  Group tasks = group.subgroup("tasks", "Inspect review cycle tasks");
  tasks.command().longText = std::string(kTasksGroupLong);
  tasks.runShowsHelp();
  tasks.add(taskListCommand());
  tasks.add(taskForMemberCommand());
  tasks.add(taskForReportingLineCommand());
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

  struct Made {
    const char* use;
    const char* shortText;
    RunFunction run;
  };
  const Made lifecycle[] = {
      {"publish-cycle <cycle-id>", "Publish a review cycle",
       runRevLifecycle("publish", "published")},
      {"pause-cycle <cycle-id>", "Pause an active review cycle",
       runRevLifecycle("pause", "paused")},
      {"resume-cycle <cycle-id>", "Resume a paused review cycle",
       runRevLifecycle("resume", "resumed")},
      {"complete-cycle <cycle-id>", "Complete a review cycle",
       runRevLifecycle("complete", "completed")},
      {"open-cycle-sharing <cycle-id>", "Open sharing for a review cycle",
       runRevLifecycle("open-sharing", "sharing opened")},
      {"cancel-cycle <cycle-id>", "Cancel a review cycle", runRevLifecycle("cancel", "cancelled")},
  };
  for (const auto& m : lifecycle) {
    group.add({.use = m.use, .shortText = m.shortText, .args = exactly(1), .run = m.run});
  }

  group.add(answerReviewCommand());
  const Made actions[] = {
      {"mark-review-ready <review-id>", "Mark a review as ready for sharing",
       runRevAction("mark-ready", "marked ready")},
      {"share-review <review-id>", "Share a review with the reviewee",
       runRevAction("share", "shared")},
      {"sign-review <review-id>", "Sign (acknowledge) a review", runRevAction("sign", "signed")},
      {"decline-review <review-id>", "Decline a review", runRevAction("decline", "declined")},
  };
  for (const auto& m : actions) {
    group.add({.use = m.use, .shortText = m.shortText, .args = exactly(1), .run = m.run});
  }
  return group.release();
}

}  // namespace kt::cmd
