// kt reviews create-cycle, the six cycle lifecycle commands and the four
// review actions.
#include <fmt/format.h>

#include "api/client.h"
#include "cmd/kit/shapes.h"
#include "cmd/reviews/flags.h"
#include "cmd/reviews/subcommands.h"
#include "core/quote.h"
#include "identity/display.h"

namespace kt::cmd::reviews {
namespace {

// Long help of create-cycle, handed to createCycleCommand as longText. Its FIELDS list and the
// field() entries there are separate texts, so a flag added or renamed in one has to be changed in
// the other by hand.
constexpr std::string_view kCreateCycleLong =
    R"(Create a review cycle. A new cycle starts in Draft; 'kt reviews publish-cycle'
makes it Active and creates the reviews for its reviewees. The platform checks
the dates and the type; nothing is checked here.

FIELDS
       --review-cycle-type <code> (integer, required)
          10 (Company-Wide), 20 (Onboarding) or 30 (Performance Improvement).

       --review-period-start-date <date> (string, required, YYYY-MM-DD)
       --review-period-end-date <date> (string, required, YYYY-MM-DD)
          The period the reviews look back on.

       --due-date-launch <date> (string, required, YYYY-MM-DD)
       --due-date-individual-reviews <date> (string, required, YYYY-MM-DD)
       --due-date-manager-reviews <date> (string, required, YYYY-MM-DD)
       --due-date-sharing <date> (string, required, YYYY-MM-DD)
       --due-date-signing <date> (string, required, YYYY-MM-DD)
          The due date of each phase.

       --due-date-calibration <date> (string, YYYY-MM-DD)
          The due date of the calibration phase, when the cycle has one.

       --add-peer-reviews (boolean)
          Add peer reviews from peers who share the reviewee's manager.

       --add-upward-reviews (boolean)
          Add upward reviews from the reviewee's direct reports.

EXAMPLES
       Create a company-wide cycle with peer reviews:

          kt reviews create-cycle --review-cycle-type 10 --review-period-start-date 2026-01-01 --review-period-end-date 2026-06-30 --due-date-launch 2026-07-01 --due-date-individual-reviews 2026-07-15 --due-date-manager-reviews 2026-07-31 --due-date-sharing 2026-08-15 --due-date-signing 2026-08-31 --add-peer-reviews

       Legacy JSON form (still supported):

          kt reviews create-cycle --data '{"review_cycle_type": 10, "review_period_start_date": "2026-01-01", "review_period_end_date": "2026-06-30", "due_date_launch": "2026-07-01", "due_date_individual_reviews": "2026-07-15", "due_date_manager_reviews": "2026-07-31", "due_date_sharing": "2026-08-15", "due_date_signing": "2026-08-31"}')";

// Builds the request from the command's input with r.request and sends it to CreateReviewCycle in
// the current organization through change, with "creating cycle" as the context of a failure.
Status runRevCreateCycle(RunContext& r) {
  return change(r, r.request<api::CreateReviewCycleParams>(),
                inOrg(r, &api::Client::CreateReviewCycle), "creating cycle",
                [](const api::ReviewCycle& created) {
                  // The created API record is converted to identity::ReviewCycle for the success
                  // line; "Review cycle created" is the fixed text lineFor is given alongside the
                  // formatter.
                  return lineFor<identity::ReviewCycle>(
                      created, "Review cycle created", [](const identity::ReviewCycle& cycle) {
                        // For a cycle with ID rc_8f2k this reads "<TypeLabel()> cycle rc_8f2k
                        // created".
                        return fmt::format("{} cycle {} created", cycle.TypeLabel(), cycle.ID);
                      });
                });
}

// An operation of the reviews API taking one request record.
template <class Record, class Params>
using Operation = Result<api::APIResponse<Record>> (api::ReviewsOperations::*)(std::string_view,
                                                                               const Params&) const;

// Calls the operation named by action with request; an action outside the
// table fails with "unknown <noun> action %q" without a request.
template <class Record, class Params, std::size_t N>
Result<api::APIResponse<Record>> callByAction(
    const api::Client& client, std::string_view organizationID,
    const std::pair<std::string_view, Operation<Record, Params>> (&operations)[N],
    std::string_view action, const Params& request, std::string_view noun) {
  // A linear scan: the first entry whose word equals action exactly wins, so a repeated word's
  // later entry is never reached.
  for (const auto& [word, op] : operations) {
    // Applying a ReviewsOperations member pointer to a Client with .* compiles only while Client
    // is, or derives from, ReviewsOperations.
    if (word == action) return (client.*op)(organizationID, request);
  }
  // Reached only when no word matched, before any request is sent; for action "archive" and noun
  // "cycle" the message is "unknown cycle action " followed by the quoted action.
  return Error(fmt::format("unknown {} action {}", noun, core::quote(action)));
}

// The operation of a lifecycle action on one cycle.
Result<api::APIResponse<api::ReviewCycle>> runGeneratedReviewCycleLifecycle(
    const api::Client& client, std::string_view organizationID, std::string_view cycleID,
    std::string_view action) {
  // A static constexpr table, so nothing is built per call. Every entry takes
  // GetReviewCycleParams, and its words must match the action strings the cycle Subcommand
  // factories below pass to runRevLifecycle, or those commands fail at run time with the
  // unknown-action error.
  static constexpr std::pair<std::string_view,
                             Operation<api::ReviewCycle, api::GetReviewCycleParams>>
      kOperations[] = {
          {"publish", &api::ReviewsOperations::PublishReviewCycle},
          {"pause", &api::ReviewsOperations::PauseReviewCycle},
          {"resume", &api::ReviewsOperations::ResumeReviewCycle},
          {"complete", &api::ReviewsOperations::CompleteReviewCycle},
          {"open-sharing", &api::ReviewsOperations::OpenReviewCycleSharing},
          {"cancel", &api::ReviewsOperations::CancelReviewCycle},
      };
  // Only ReviewCycleID is set; every lifecycle operation gets the same request shape.
  api::GetReviewCycleParams request;
  request.ReviewCycleID = std::string(cycleID);
  return callByAction(client, organizationID, kOperations, action, request, "cycle");
}

// The operation of a review action on one review.
Result<api::APIResponse<api::Review>> runGeneratedReviewAction(const api::Client& client,
                                                               std::string_view organizationID,
                                                               std::string_view reviewID,
                                                               std::string_view action) {
  // All four review operations share MarkReviewReadyParams as their request type, which the single
  // Operation type of the table requires; the words must match the actions given to runRevAction
  // below.
  static constexpr std::pair<std::string_view, Operation<api::Review, api::MarkReviewReadyParams>>
      kOperations[] = {
          {"sign", &api::ReviewsOperations::SignReview},
          {"share", &api::ReviewsOperations::ShareReview},
          {"decline", &api::ReviewsOperations::DeclineReview},
          {"mark-ready", &api::ReviewsOperations::MarkReviewReady},
      };
  // ReviewID is the only field set, whichever of the four actions runs.
  api::MarkReviewReadyParams request;
  request.ReviewID = std::string(reviewID);
  return callByAction(client, organizationID, kOperations, action, request, "review");
}

// One call on the record named by the argument: "<action> <noun>: ..." on
// failure, the returned record as JSON, else "<Noun> <id> <done>".
template <class Dispatch>
RunFunction actionOnArgument(std::string action, std::string done, std::string_view noun,
                             std::string_view label, Dispatch dispatch) {
  // The failure prefix, built once here, e.g. "publish cycle" for action publish and noun cycle.
  std::string failure = fmt::format("{} {}", action, noun);
  // Captures by value, because the returned RunFunction runs after this function returns: label is
  // copied out of its string_view, while noun is needed only for failure and is not kept.
  return [action = std::move(action), done = std::move(done), failure = std::move(failure),
          label = std::string(label), dispatch](RunContext& r) -> Status {
    // Relies on the argument rule of the Subcommand, exactly(1) for every command in this file.
    const std::string& id = r.arg();
    // The ID enters change as an already successful Result and reaches dispatch as target; the
    // success line ignores the returned record, e.g. "Cycle rc_8f2k published" for label Cycle and
    // done published.
    return change(
        r, Result<std::string>(id),
        [&](const std::string& target) { return dispatch(r.api(), r.org, target, action); },
        failure, [&](const auto&) { return fmt::format("{} {} {}", label, id, done); });
  };
}

}  // namespace

// Nothing checks action against the lifecycle table when the command is built; an unknown word
// fails only when the command runs.
RunFunction runRevLifecycle(std::string action, std::string done) {
  return actionOnArgument(std::move(action), std::move(done), "cycle", "Cycle",
                          runGeneratedReviewCycleLifecycle);
}

// Same as runRevLifecycle but against the four review actions; action sign with done signed prints
// "Review <id> signed".
RunFunction runRevAction(std::string action, std::string done) {
  return actionOnArgument(std::move(action), std::move(done), "review", "Review",
                          runGeneratedReviewAction);
}

// Each cycle command below pairs a table word with the past-tense text that ends its success line.
Subcommand publishCycleCommand() {
  return {.use = "publish-cycle <cycle-id>",
          .shortText = "Publish a review cycle",
          .args = exactly(1),
          .run = runRevLifecycle("publish", "published")};
}

Subcommand pauseCycleCommand() {
  return {.use = "pause-cycle <cycle-id>",
          .shortText = "Pause an active review cycle",
          .args = exactly(1),
          .run = runRevLifecycle("pause", "paused")};
}

Subcommand resumeCycleCommand() {
  return {.use = "resume-cycle <cycle-id>",
          .shortText = "Resume a paused review cycle",
          .args = exactly(1),
          .run = runRevLifecycle("resume", "resumed")};
}

Subcommand completeCycleCommand() {
  return {.use = "complete-cycle <cycle-id>",
          .shortText = "Complete a review cycle",
          .args = exactly(1),
          .run = runRevLifecycle("complete", "completed")};
}

// The action word open-sharing differs from the command name; the line reads "Cycle <id> sharing
// opened".
Subcommand openCycleSharingCommand() {
  return {.use = "open-cycle-sharing <cycle-id>",
          .shortText = "Open sharing for a review cycle",
          .args = exactly(1),
          .run = runRevLifecycle("open-sharing", "sharing opened")};
}

Subcommand cancelCycleCommand() {
  return {.use = "cancel-cycle <cycle-id>",
          .shortText = "Cancel a review cycle",
          .args = exactly(1),
          .run = runRevLifecycle("cancel", "cancelled")};
}

// mark-ready is the table word, not the command name mark-review-ready.
Subcommand markReviewReadyCommand() {
  return {.use = "mark-review-ready <review-id>",
          .shortText = "Mark a review as ready for sharing",
          .args = exactly(1),
          .run = runRevAction("mark-ready", "marked ready")};
}

Subcommand shareReviewCommand() {
  return {.use = "share-review <review-id>",
          .shortText = "Share a review with the reviewee",
          .args = exactly(1),
          .run = runRevAction("share", "shared")};
}

Subcommand signReviewCommand() {
  return {.use = "sign-review <review-id>",
          .shortText = "Sign (acknowledge) a review",
          .args = exactly(1),
          .run = runRevAction("sign", "signed")};
}

Subcommand declineReviewCommand() {
  return {.use = "decline-review <review-id>",
          .shortText = "Decline a review",
          .args = exactly(1),
          .run = runRevAction("decline", "declined")};
}

// The eleven field flags and dataFlag() provide the two forms shown in kCreateCycleLong; no args
// rule is set here, so the Subcommand default applies.
Subcommand createCycleCommand() {
  return {
      .use = "create-cycle",
      .shortText = "Create a review cycle",
      .longText = kCreateCycleLong,
      .flags = {field(kReviewCycleType,
                      "10=Company-Wide, 20=Onboarding, 30=Performance Improvement"),
                field(kReviewPeriodStartDate, "review period start (YYYY-MM-DD)"),
                field(kReviewPeriodEndDate, "review period end (YYYY-MM-DD)"),
                field(kDueDateLaunch, "launch due date (YYYY-MM-DD)"),
                field(kDueDateIndividualReviews, "individual reviews due date (YYYY-MM-DD)"),
                field(kDueDateManagerReviews, "manager reviews due date (YYYY-MM-DD)"),
                field(kDueDateSharing, "sharing due date (YYYY-MM-DD)"),
                field(kDueDateSigning, "signing due date (YYYY-MM-DD)"),
                field(kDueDateCalibration, "calibration due date (YYYY-MM-DD, optional)"),
                field(kAddPeerReviews, "include peer reviews from same-manager peers"),
                field(kAddUpwardReviews, "include upward reviews from direct reports"), dataFlag()},
      .run = runRevCreateCycle,
  };
}

}  // namespace kt::cmd::reviews
