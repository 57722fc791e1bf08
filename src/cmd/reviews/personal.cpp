// kt reviews show-tasks and show-review: the views of reviews for a person at
// a terminal. They have no JSON or card form: every output format prints them.
#include <fmt/format.h>

#include "api/client.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/shapes.h"
#include "cmd/kit/show_view.h"
#include "cmd/reviews/default_cycle.h"
#include "cmd/reviews/lookups.h"
#include "cmd/reviews/subcommands.h"
#include "cmd/reviews/views.h"
#include "identity/display.h"
#include "identity/labels.h"
#include "output/print.h"
#include "output/table.h"

namespace kt::cmd::reviews {
namespace {

constexpr std::string_view kShowTasksLong =
    R"(Show a dashboard of your review tasks in the current cycle: how many of the
reviews you write are complete, and each review with its type, status and
reviewee. The cycle defaults to the latest active one (--cycle picks another);
give a member ID to see another member's tasks.

EXAMPLES
       Your review tasks:

          kt reviews show-tasks

       Another member's tasks in one cycle:

          kt reviews show-tasks <member-id> --cycle <cycle-id>)";

constexpr std::string_view kShowReviewLong =
    R"(Show one review with its context: who wrote it about whom, in which cycle,
its status, the ratings, the texts of the answer and the tagged competencies.

EXAMPLES
       Show a review:

          kt reviews show-review <review-id>)";

// Status codes 10 and 20 count as pending and 30, 50 and 60 as complete. Any other code, such as
// 40, counts as neither, so pending plus complete can fall short of the total.
bool isPending(std::int64_t status) {
  return status == 10 || status == 20;
}
// Same set as isDone in results.cpp; change both together so the two views agree.
bool isComplete(std::int64_t status) {
  return status == 30 || status == 50 || status == 60;
}

Status runRevShowTasks(RunContext& r) {
  auto member = requireMemberID(r.rt, r.org, r.args);
  if (!member) return std::move(member).error();
  // The argument is the member, never the cycle.
  auto cycleID = requireCycleID(r, {});
  if (!cycleID) return std::move(cycleID).error();
  // A cycle that cannot be read does not stop the command; the banner is built from whatever
  // fetchCycleQuietly returned.
  const identity::ReviewCycle cycle = fetchCycleQuietly(r, *cycleID);

  api::ListReviewsForReviewerParams request;
  request.ReviewCycleID = *cycleID;
  request.ReviewerMemberID = *member;
  auto reviews =
      collectAll<identity::Review>(pagesOf(request, inOrg(r, &api::Client::ListReviewsForReviewer)),
                                   request.ListParams, "fetching reviews", "parsing reviews");
  if (!reviews) return std::move(reviews).error();
  // Returning here on an empty list also keeps total above zero for the percentage below, and
  // skips both lookups.
  if (reviews->empty()) return renderEmptyList(r.rt, "No review tasks found.");

  // Best-effort lookups: when either fails, the table shows IDs instead of names.
  const auto members = memberLookup(r);
  const auto reviewees = revieweeMemberLookup(r, *cycleID);
  std::int64_t pending = 0, complete = 0;
  for (const auto& review : *reviews) {
    if (isPending(review.Status)) ++pending;
    if (isComplete(review.Status)) ++complete;
  }
  const auto total = static_cast<std::int64_t>(reviews->size());

  const output::IO& io = r.io();
  io.writeOut("\n");
  output::Banner(io, "Review Tasks",
                 fmt::format("{}  |  {}", cycle.TypeLabel(), reviewPeriod(cycle)));
  io.writeOut("\n");
  // Integer division truncates: 2 of 3 complete shows 66%.
  output::Muted(io, fmt::format("{} of {} tasks complete ({}%), {} pending", complete, total,
                                complete * 100 / total, pending));
  io.writeOut("\n");
  auto table = output::NewTable({"TYPE", "STATUS", "REVIEWEE", "ID"});
  for (const auto& review : *reviews) {
    // Falls back to the reviewee ID, not a member ID, when the reviewee map is missing or lacks
    // the entry; a member ID found there then goes through memberName.
    std::string reviewee = review.RevieweeID;
    if (reviewees) {
      if (auto it = reviewees->find(review.RevieweeID); it != reviewees->end()) {
        reviewee = memberName(members, it->second);
      }
    }
    table.AddRow(
        {review.TypeLabel(), identity::ReviewStatusShort(review.Status), reviewee, review.ID});
  }
  table.Print(io);
  io.writeOut("\n");
  return {};
}

// The text split at its line breaks, each piece as "    <piece>", unwrapped.
// The whole text is sanitized before the split, so a CRLF line end counts as
// the line break it is.
void printTextLines(const output::IO& io, std::string_view raw) {
  // Sanitized before splitting, so the split sees the text as it will be printed.
  const std::string text = output::sanitize(raw);
  std::string out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t nl = text.find('\n', from);
    out += "    ";
    // With nl at npos the substring runs to the end. For example, "a\nb" prints two indented
    // lines, and a trailing "\n" adds a final line holding only the indent.
    out += std::string_view(text).substr(from, nl == std::string::npos ? nl : nl - from);
    out += "\n";
    if (nl == std::string::npos) break;
    from = nl + 1;
  }
  io.writeOut(out);
}

void printTextSection(const output::IO& io, std::string_view heading, std::string_view text) {
  // An empty text prints neither heading nor lines.
  if (text.empty()) return;
  viewHeading(io, heading);
  printTextLines(io, text);
}

void printCompetencies(const output::IO& io, std::string_view heading,
                       const std::vector<identity::AnswerCompetency>& list,
                       const std::optional<CompetencyMap>& competencies) {
  if (list.empty()) return;
  viewHeading(io, heading);
  std::string out;
  for (const auto& c : list)
    out += "    " + output::sanitizeLine(competencyName(c, competencies)) + "\n";
  io.writeOut(out);
}

// "<name>  <member-id>" as a detail line, the ID muted.
void printNameWithID(const output::IO& io, const entryKV& kv, std::string_view key,
                     std::string_view name, std::string_view id) {
  kv.printStyledTail(io, key, fmt::format("{}  {}", name, id), id, output::MutedStyle);
}

Status runRevShowReview(RunContext& r) {
  api::GetReviewParams request;
  request.ReviewID = r.arg();
  // Asks for the answer so the ratings, texts and competencies below can be shown.
  request.IncludeAnswer = true;
  auto review = converted<identity::Review>(r.api().GetReview(r.org, request), "fetching review",
                                            "parsing review");
  if (!review) return std::move(review).error();

  const auto members = memberLookup(r);
  const auto competencies = competencyLookup(r);
  identity::ReviewCycle cycle;
  // The cycle is fetched only when the review names a reviewee with a cycle ID; otherwise cycle
  // keeps an empty ID and the banner subtitle is the status alone.
  if (review->Reviewee && !review->Reviewee->ReviewCycleID.empty()) {
    cycle = fetchCycleQuietly(r, review->Reviewee->ReviewCycleID);
  }
  const std::string reviewer = memberName(members, review->ReviewerMemberID);
  // Empty without a reviewee, which drops the "— <name>" part of the banner title.
  const std::string reviewee =
      review->Reviewee ? memberName(members, review->Reviewee->MemberID) : std::string();

  const output::IO& io = r.io();
  const std::string status = identity::ReviewStatusShort(review->Status);
  io.writeOut("\n");
  output::Banner(
      io,
      reviewee.empty() ? fmt::format("{} Review", review->TypeLabel())
                       : fmt::format("{} Review \u2014 {}", review->TypeLabel(), reviewee),
      cycle.ID.empty()
          ? status
          : fmt::format("{}  |  {}  ({})", status, cycle.TypeLabel(), reviewPeriod(cycle)));

  const entryKV kv = newEntryKV();
  viewHeading(io, "  Review");
  kv.print(io, "  id", review->ID);
  kv.print(io, "  type", review->TypeLabel());
  kv.print(io, "  status", review->StatusLabel());
  printNameWithID(io, kv, "  reviewer", reviewer, review->ReviewerMemberID);
  if (review->Reviewee) printNameWithID(io, kv, "  reviewee", reviewee, review->Reviewee->MemberID);
  // Without an answer, the view ends after the reviewer and reviewee lines.
  if (review->Answer) {
    const identity::ReviewAnswer& a = *review->Answer;
    viewHeading(io, "  Ratings");
    kv.print(io, "  delivery", identity::RatingLabel(a.DeliveryRating));
    kv.print(io, "  behaviour", identity::RatingLabel(a.BehaviourRating));
    kv.print(io, "  performance", identity::RatingLabel(a.PerformanceRating));
    printTextSection(io, "  Accomplishments", a.Accomplishments);
    printTextSection(io, "  Strengths", a.Strengths);
    printTextSection(io, "  Growth & Opportunities", a.Opportunities);
    printCompetencies(io, "  Strength Competencies", a.StrengthCompetencies, competencies);
    printCompetencies(io, "  Growth Competencies", a.GrowthCompetencies, competencies);
  }
  io.writeOut("\n");
  return {};
}

}  // namespace

// The optional argument is a member ID, not a cycle ID.
Subcommand showTasksCommand() {
  return {.use = "show-tasks [member-id]",
          .shortText = "Rich view of your review tasks",
          .longText = kShowTasksLong,
          .args = atMost(1),
          .run = runRevShowTasks};
}

Subcommand showReviewCommand() {
  return {.use = "show-review <review-id>",
          .shortText = "Rich view of a review with full context",
          .longText = kShowReviewLong,
          .args = exactly(1),
          .run = runRevShowReview};
}

}  // namespace kt::cmd::reviews
