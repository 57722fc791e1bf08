// The reviews group's own page, shown by `kt reviews` and `kt reviews --help`.
#include "cmd/reviews/subcommands.h"

namespace kt::cmd::reviews {

// Builds the page on the first call and returns the same object afterwards; a function-local
// static is initialized once, even when several threads call at the same time.
const HelpPage& helpPage() {
  // The page is a list of blocks in display order. A lead block holds a blank line, the REVIEWS
  // heading and a three-line text whose lines each end in '\n'. Six sections follow, each a title,
  // a left-column width and left/right pairs: VIEW, COMMON FLOWS, SYNTHESIS WORKFLOW, SHOW, CYCLE
  // LIFECYCLE and REVIEW ACTIONS. Their widths are 24, except SYNTHESIS WORKFLOW at 25, whose left
  // texts are numbered steps. A closing block of muted hints and blank lines ends the page.
  static const HelpPage kPage = page({
      {blank(), heading("REVIEWS"),
       text("  Performance reviews gather multi-source feedback: self reviews, peer reviews,\n"
            "  upward reviews and manager evaluations. They are organized into review cycles\n"
            "  with configurable phases, due dates and a nine-box results grid.\n")},
      // A left text as wide as its column keeps one blank before its description.
      section(
          "VIEW", 24,
          {{"list-cycles", "List review cycles with progress and review counts."},
           {"get-cycle", "Get one cycle with its settings and due dates."},
           {"list-tasks", "List your review tasks for the current cycle."},
           {"list-reviews", "List all reviews in a cycle."},
           {"get-review", "Get a review with its full answer and ratings."},
           {"list-manager-reviews", "List all manager reviews about one member, across cycles."},
           {"tasks list", "List every task in a cycle, with status and blocked reason."},
           {"tasks for-member", "List the tasks one member owns and what they wait on."},
           {"tasks for-reporting-line ", "List the tasks across everyone beneath a manager."}}),
      section(
          "COMMON FLOWS", 24,
          {{"Find cycles", "kt reviews list-cycles"},
           {"List one cycle", "kt reviews list-reviews <cycle-id>"},
           {"One reviewee", "kt reviews list-reviews <cycle-id> --reviewee-member-id <member-id>"},
           {"Read one review", "kt reviews get-review <review-id>"},
           {"Review dashboard", "kt reviews show-cycle-progress <cycle-id>"},
           {"Current review work", "kt reviews list-tasks"},
           {"Why is a cycle stalled", "kt reviews tasks list --filter status=10"},
           {"What is one person on", "kt reviews tasks for-member <member-id>"}}),
      section(
          "SYNTHESIS WORKFLOW", 25,
          {{"1. Pick the cycle:", "kt reviews list-cycles --output json"},
           {"2. List reviews:", "kt reviews list-reviews <cycle-id> --output json"},
           {"3. Narrow to a person:",
            "kt reviews list-reviews <cycle-id> --reviewee-member-id <member-id> --output json"},
           {"4. Read full answers:", "kt reviews get-review <review-id> --output json"},
           {"5. Add work evidence:",
            "kt accomplishments list <member-id> --sort -entry_date --output json"}}),
      section(
          "SHOW", 24,
          {{"show-tasks", "A rich dashboard of your tasks for the current cycle."},
           {"show-review", "A rich view with banner, ratings, text and competencies."},
           {"show-cycle-progress", "The progress dashboard with bar charts and status breakdown."},
           {"show-cycle-reviewees",
            "Reviewees with self, peer, upward and manager status columns."},
           {"show-cycle-results",
            "The nine-box grid, the results table and rating distributions."}}),
      section("CYCLE LIFECYCLE", 24,
              {{"create-cycle", "Create a cycle in Draft status."},
               {"publish-cycle",
                "Publish a cycle, Draft to Active, creating the reviews for the reviewees."},
               {"pause-cycle", "Pause an active cycle."},
               {"resume-cycle", "Resume a paused cycle."},
               {"open-cycle-sharing", "Move the cycle to its sharing phase."},
               {"complete-cycle", "Mark the cycle completed."},
               {"cancel-cycle", "Cancel a cycle."}}),
      section("REVIEW ACTIONS", 24,
              {{"answer-review", "Update a review's answer (ratings, text, competencies)."},
               {"mark-review-ready", "Submit a review for sharing."},
               {"share-review", "Share a review with the reviewee."},
               {"sign-review", "Acknowledge a review."},
               {"decline-review", "Decline a review."}}),
      {blank(), muted("Run 'kt reference entities' for the full field reference and enum values."),
       muted("Run 'kt reviews <command> -h' for detailed options and data fields."),
       muted("Alias: kt rev"), blank()},
  });
  // The reference stays valid until the program exits, because the page is a static object that no
  // later call rebuilds or changes; callers may keep the reference and read it as often as they
  // need.
  return kPage;
}

}  // namespace kt::cmd::reviews
