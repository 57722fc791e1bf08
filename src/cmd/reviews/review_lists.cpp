// kt reviews list-tasks, list-reviews, get-review and list-manager-reviews.
#include <fmt/format.h>

#include "api/client.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/shapes.h"
#include "cmd/reviews/default_cycle.h"
#include "cmd/reviews/flags.h"
#include "cmd/reviews/lookups.h"
#include "cmd/reviews/review_filters.h"
#include "cmd/reviews/subcommands.h"
#include "identity/display.h"
#include "identity/labels.h"

namespace kt::cmd::reviews {
namespace {

constexpr std::string_view kListTasksLong =
    R"(List the reviews assigned to you as reviewer in the current cycle, whatever
their status. The cycle defaults to the latest active one (--cycle picks
another); the member defaults to you (give a member ID for someone else).

EXAMPLES
       Your reviews to write:

          kt reviews list-tasks

       Another member's reviews in one cycle:

          kt reviews list-tasks <member-id> --cycle <cycle-id>)";

constexpr std::string_view kListReviewsLong =
    R"(List all reviews of a cycle with their type, status, reviewer and reviewee.
The cycle defaults to the latest active one; give it as the argument or with
--cycle. --reviewee-member-id (or --member-id, or the filter
reviewee_member_id=<member-id>) keeps the reviews about one member.

EXAMPLES
       All reviews of a cycle:

          kt reviews list-reviews <cycle-id>

       Only the manager reviews:

          kt reviews list-reviews <cycle-id> --filter review_type=40

       The reviews about one member:

          kt reviews list-reviews <cycle-id> --reviewee-member-id <member-id>
          kt reviews list-reviews <cycle-id> --filter reviewee_member_id=<member-id>)";

constexpr std::string_view kGetReviewLong =
    R"(Show one review in the key/value format: its metadata, then the answer's
ratings, texts and tagged competencies. Give the review ID as the argument or
with --id.

EXAMPLES
       Show a review:

          kt reviews get-review <review-id>
          kt reviews get-review --id <review-id>

       Print the review as JSON:

          kt reviews get-review <review-id> --output json)";

constexpr std::string_view kListManagerReviewsLong =
    R"(List every manager review written about one member, across all cycles: the
longitudinal view of one person's manager reviews.

EXAMPLES
       The manager reviews of a member:

          kt reviews list-manager-reviews <member-id>

       Print them as JSON:

          kt reviews list-manager-reviews <member-id> --output json)";

Status runRevTasks(RunContext& r) {
  // The member is resolved from the positional arguments, which atMost(1) limits to one.
  auto member = requireMemberID(r.rt, r.org, r.args);
  if (!member) return std::move(member).error();
  // The empty list keeps the positional member ID from being read as a cycle ID, so the cycle
  // comes only from --cycle or the default.
  auto cycle = requireCycleID(r, {});
  if (!cycle) return std::move(cycle).error();
  api::ListReviewsForReviewerParams request;
  request.ListParams = listParams(r);
  request.ReviewCycleID = *cycle;
  request.ReviewerMemberID = *member;
  const ListView<identity::Review> view{
      .fetching = "fetching review tasks",
      .parsing = "parsing reviews",
      .empty = "No review tasks found.",
      .headers = {"ID", "TYPE", "STATUS", "REVIEWEE ID"},
      .row =
          [](const identity::Review& review) {
            // One cell per header, in header order; REVIEWEE ID is the reviewee record's ID, not a
            // member ID.
            return std::vector<std::string>{review.ID, review.TypeLabel(),
                                            identity::ReviewStatusShort(review.Status),
                                            review.RevieweeID};
          },
      .count = "{} review task(s)",
  };
  return listRecords(r, request, inOrg(r, &api::Client::ListReviewsForReviewer), view);
}

// The filters list-reviews hands to the platform, the reviewed member turned
// into "reviewee_id=<reviewee>" at the end.
Result<std::vector<std::string>> reviewListFilters(const RunContext& r, std::string_view cycleID) {
  // An empty flag value is skipped by splitRevieweeFilter, so either flag, both with the same ID,
  // or a filter may name the member.
  auto split =
      splitRevieweeFilter(r.rt.filterFlags, r.value(kRevieweeMemberID), r.value(kMemberID));
  if (!split) return std::move(split).error();
  // With no reviewed member, the filters go through unchanged and no lookup request is made.
  if (split->memberID.empty()) return std::move(split->filters);
  // The reviewee is resolved within this cycle. For example, member m1 with reviewee r7 in the
  // cycle adds "reviewee_id=r7".
  auto reviewee = resolveRevieweeIDForMember(r, cycleID, split->memberID);
  if (!reviewee) return std::move(reviewee).error();
  // The reviewee filter is appended after the user's own filters.
  split->filters.push_back("reviewee_id=" + *reviewee);
  return std::move(split->filters);
}

Status runRevReviewsList(RunContext& r) {
  // Unlike list-tasks, the cycle may be given positionally here.
  auto cycle = requireCycleID(r, r.args);
  if (!cycle) return std::move(cycle).error();
  // The filters are built after the cycle because the member-to-reviewee lookup needs the cycle
  // ID.
  auto filters = reviewListFilters(r, *cycle);
  if (!filters) return std::move(filters).error();
  api::ListReviewsForReviewCycleParams request;
  request.ListParams = listParams(r, *filters);
  request.ReviewCycleID = *cycle;
  // The nested reviewee is requested so the row can show a member ID instead of the reviewee
  // record ID.
  request.IncludeReviewee = true;
  const ListView<identity::Review> view{
      .fetching = "fetching reviews",
      .parsing = "parsing reviews",
      .empty = "No reviews found.",
      .headers = {"ID", "TYPE", "STATUS", "REVIEWER", "REVIEWEE"},
      .row =
          [](const identity::Review& review) {
            // The row falls back to RevieweeID when the nested reviewee is missing or has no
            // member ID, so the REVIEWEE column can mix member IDs and reviewee IDs.
            const bool nested = review.Reviewee && !review.Reviewee->MemberID.empty();
            return std::vector<std::string>{
                review.ID, review.TypeLabel(), identity::ReviewStatusShort(review.Status),
                review.ReviewerMemberID, nested ? review.Reviewee->MemberID : review.RevieweeID};
          },
      .count = "{} review(s)",
  };
  return listRecords(r, request, inOrg(r, &api::Client::ListReviewsForReviewCycle), view);
}

// The names are joined in list order with ", ". For example, competencies named A and B give "A,
// B", and an empty list gives "".
std::string joinedNames(const std::vector<identity::AnswerCompetency>& competencies) {
  std::vector<std::string> names;
  for (const auto& c : competencies) names.push_back(c.CompetencyName());
  return fmt::format("{}", fmt::join(names, ", "));
}

// Key/value output in blocks separated by blank lines: metadata, ratings, texts and competencies.
// Empty timestamps print "-". The three ratings print whenever an answer is present, while each
// text and competency line is printed only when it is non-empty.
void printReview(const output::IO& io, const identity::Review& review) {
  const entryKV kv = newEntryKV();
  io.writeOut("\n");
  kv.print(io, "id", review.ID);
  kv.print(io, "review_type", review.TypeLabel());
  kv.print(io, "status", review.StatusLabel());
  kv.print(io, "reviewer_member_id", review.ReviewerMemberID);
  kv.print(io, "reviewee_id", review.RevieweeID);
  // This line is printed whenever the nested reviewee exists, even if its MemberID is empty.
  if (review.Reviewee) kv.print(io, "reviewee.member_id", review.Reviewee->MemberID);
  kv.print(io, "created", review.InsertedAt.empty() ? "-" : review.InsertedAt);
  kv.print(io, "updated", review.UpdatedAt.empty() ? "-" : review.UpdatedAt);
  if (review.Answer) {
    const identity::ReviewAnswer& a = *review.Answer;
    io.writeOut("\n");
    kv.print(io, "answer.delivery_rating", identity::RatingLabel(a.DeliveryRating));
    kv.print(io, "answer.behaviour_rating", identity::RatingLabel(a.BehaviourRating));
    kv.print(io, "answer.performance_rating", identity::RatingLabel(a.PerformanceRating));
    // The blank line opens the text block only when accomplishments exist; strengths and
    // opportunities follow without a separator of their own.
    if (!a.Accomplishments.empty()) {
      io.writeOut("\n");
      kv.print(io, "answer.accomplishments", a.Accomplishments);
    }
    if (!a.Strengths.empty()) kv.print(io, "answer.strengths", a.Strengths);
    if (!a.Opportunities.empty()) kv.print(io, "answer.opportunities", a.Opportunities);
    // In the same way, only the strength list brings the blank line before the competency block.
    if (!a.StrengthCompetencies.empty()) {
      io.writeOut("\n");
      kv.print(io, "answer.strength_competencies", joinedNames(a.StrengthCompetencies));
    }
    if (!a.GrowthCompetencies.empty()) {
      kv.print(io, "answer.growth_competencies", joinedNames(a.GrowthCompetencies));
    }
  }
  // The trailing blank line closes the record.
  io.writeOut("\n");
}

Status runRevReview(RunContext& r) {
  // The name appears in the errors, for example "review-id is required" or "expected at most one
  // review-id".
  auto id = resolveRequiredIDArg(r.args, r.value(kID), "review-id");
  if (!id) return std::move(id).error();
  api::GetReviewParams request;
  request.ReviewID = *id;
  // The answer is requested because printReview prints its ratings, texts and competencies.
  request.IncludeAnswer = true;
  return showRecord<identity::Review>(
      r, r.api().GetReview(r.org, request), "fetching review", "parsing review", JSONForm::Display,
      [&](const identity::Review& review) { printReview(r.io(), review); });
}

Status runRevManagerReviewsForMember(RunContext& r) {
  api::ListManagerReviewsForMemberParams request;
  // exactly(1) in listManagerReviewsCommand guarantees that this single argument exists.
  request.MemberID = r.arg();
  // The names are looked up only for the table.
  std::optional<MemberMap> members;
  // One call: the operation takes no list parameters, so there is no next page.
  return listRecords(
      r, request, inOrg(r, &api::Client::ListManagerReviewsForMember),
      ListView<identity::Review>{
          .fetching = "fetching manager reviews for member",
          .parsing = "parsing reviews",
          .empty = "No manager reviews found for this member.",
          .headers = {"ID", "TYPE", "STATUS", "REVIEWER", "UPDATED"},
          .row =
              [&members](const identity::Review& review) {
                // The row lambda holds members by reference, so it sees whatever the lookup step
                // stored; UPDATED shows "-" when empty.
                return std::vector<std::string>{review.ID, review.TypeLabel(),
                                                identity::ReviewStatusShort(review.Status),
                                                memberName(members, review.ReviewerMemberID),
                                                review.UpdatedAt.empty() ? "-" : review.UpdatedAt};
              },
          .count = "{} manager review(s)",
          .lookup = [&](const std::vector<identity::Review>&) { members = memberLookup(r); },
      });
}

}  // namespace

// The only positional argument is the member; a cycle can be given only through the inherited
// --cycle flag.
Subcommand listTasksCommand() {
  return {.use = "list-tasks [member-id]",
          .shortText = "List your pending review tasks",
          .longText = kListTasksLong,
          .args = atMost(1),
          .run = runRevTasks};
}

// Both flags are registered so either name works; conflicting values are rejected by
// splitRevieweeFilter.
Subcommand listReviewsCommand() {
  return {.use = "list-reviews [cycle-id]",
          .shortText = "List all reviews in a cycle",
          .longText = kListReviewsLong,
          .args = atMost(1),
          .flags = {flag(kRevieweeMemberID, "list reviews for a reviewed member"),
                    flag(kMemberID, "alias for --reviewee-member-id")},
          .run = runRevReviewsList};
}

// Giving both the argument and --id is rejected by resolveRequiredIDArg, and giving neither is
// rejected too.
Subcommand getReviewCommand() {
  return {.use = "get-review [review-id]",
          .shortText = "Get a review with full answer",
          .longText = kGetReviewLong,
          .args = atMost(1),
          .flags = {flag(kID, "review ID (alternative to positional argument)")},
          .run = runRevReview};
}

Subcommand listManagerReviewsCommand() {
  return {.use = "list-manager-reviews <member-id>",
          .shortText = "List manager reviews written about a member",
          .longText = kListManagerReviewsLong,
          .args = exactly(1),
          .run = runRevManagerReviewsForMember};
}

}  // namespace kt::cmd::reviews
