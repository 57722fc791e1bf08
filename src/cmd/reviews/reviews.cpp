#include "cmd/reviews/reviews.h"

#include "cmd/reviews/flags.h"
#include "cmd/reviews/subcommands.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newReviewsCommand(Runtime& rt) {
  using namespace reviews;
  Group group(rt, "reviews", "Manage performance reviews");
  group.command().aliases = {"rev"};
  group.page(helpPage());
  group.inheritedFlag(flag(kCycle, "review cycle ID (defaults to latest active cycle)"));

  // The review tasks of a cycle; `kt reviews tasks` shows its generated help.
  Group tasks = group.subgroup("tasks", "Inspect review cycle tasks");
  tasks.runShowsHelp();
  tasks.add({.use = "list [cycle-id]",
             .shortText = "List all tasks in a review cycle",
             .args = atMost(1)});
  tasks.add({.use = "for-member <member-id> [cycle-id]",
             .shortText = "List review tasks owned by one member",
             .args = between(1, 2)});
  tasks.add({.use = "for-reporting-line <manager-member-id> [cycle-id]",
             .shortText = "List review tasks across a manager's reporting line",
             .args = between(1, 2)});
  group.add({.use = "list-manager-reviews <member-id>",
             .shortText = "List manager reviews written about a member",
             .args = exactly(1)});

  group.add(listCyclesCommand());
  group.add(getCycleCommand());
  group.add({.use = "list-tasks [member-id]",
             .shortText = "List your pending review tasks",
             .args = atMost(1)});
  group.add({.use = "list-reviews [cycle-id]",
             .shortText = "List all reviews in a cycle",
             .args = atMost(1),
             .flags = {flag(kRevieweeMemberID, "list reviews for a reviewed member"),
                       flag(kMemberID, "alias for --reviewee-member-id")}});
  group.add({.use = "get-review [review-id]",
             .shortText = "Get a review with full answer",
             .args = atMost(1),
             .flags = {flag(kID, "review ID (alternative to positional argument)")}});
  group.add({.use = "show-tasks [member-id]",
             .shortText = "Rich view of your review tasks",
             .args = atMost(1)});
  group.add({.use = "show-review <review-id>",
             .shortText = "Rich view of a review with full context",
             .args = exactly(1)});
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

  group.add({.use = "answer-review <review-id>",
             .shortText = "Update a review answer",
             .args = exactly(1),
             .flags = {field(kAccomplishments, "what the person accomplished"),
                       field(kStrengths, "key strengths demonstrated"),
                       field(kOpportunities, "areas for growth/development"),
                       field(kDeliveryRating, "delivery/impact rating (1-5)"),
                       field(kBehaviourRating, "behaviour/values rating (1-5)"),
                       field(kPerformanceRating, "overall performance rating (1-5)"), dataFlag()}});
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
