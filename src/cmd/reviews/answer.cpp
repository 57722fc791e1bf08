// kt reviews answer-review: the reviewer's texts and ratings.
#include <fmt/format.h>

#include "api/client.h"
#include "cmd/kit/shapes.h"
#include "cmd/reviews/flags.h"
#include "cmd/reviews/subcommands.h"

namespace kt::cmd::reviews {
namespace {

// Long help for answer-review; its six field entries match the six field flags declared in
// answerReviewCommand, and the four names at its end have no flag, so only --data carries them.
constexpr std::string_view kAnswerReviewLong =
    R"(Update the answer of a review: only the fields given are sent, and a field
given empty or as 0 is left out. The platform checks the values and whether the
review can still be answered.

FIELDS
       --accomplishments <text> (string)
          What the person accomplished.

       --strengths <text> (string)
          Key strengths demonstrated.

       --opportunities <text> (string)
          Areas for growth and development.

       --delivery-rating <1-5> (integer)
          The delivery and impact rating.

       --behaviour-rating <1-5> (integer)
          The behaviour and values rating.

       --performance-rating <1-5> (integer)
          The overall performance rating.

       delivery_misses, closing_remarks, strength_competencies and
       growth_competencies can be sent with --data only.

EXAMPLES
       Write texts and ratings:

          kt reviews answer-review <review-id> --accomplishments 'Shipped the billing rewrite' --strengths 'Ownership' --delivery-rating 4 --behaviour-rating 5

       Legacy JSON form (still supported):

          kt reviews answer-review <review-id> --data '{"performance_rating": 4, "closing_remarks": "A strong half year."}')";

Status runRevAnswer(RunContext& r) {
  // r.request builds the parameters from the field flags and --data; only a successful result gets
  // ReviewID overwritten, and the result, successful or not, goes on to change.
  auto request = r.request<api::UpdateReviewAnswerParams>();
  // The review is the argument's, whatever review_id --data holds.
  if (request) request->ReviewID = r.arg();
  // change sends the request through UpdateReviewAnswer in the active organization, with "updating
  // answer" as its step text; the success message names the argument's ID, not the returned
  // review's.
  return change(
      r, std::move(request), inOrg(r, &api::Client::UpdateReviewAnswer), "updating answer",
      [&](const api::Review&) { return fmt::format("Review {} answer updated", r.arg()); });
}

}  // namespace

// exactly(1) makes the review ID mandatory; dataFlag adds --data beside the six field flags, whose
// names come from flags.h.
Subcommand answerReviewCommand() {
  return {.use = "answer-review <review-id>",
          .shortText = "Update a review answer",
          .longText = kAnswerReviewLong,
          .args = exactly(1),
          .flags = {field(kAccomplishments, "what the person accomplished"),
                    field(kStrengths, "key strengths demonstrated"),
                    field(kOpportunities, "areas for growth/development"),
                    field(kDeliveryRating, "delivery/impact rating (1-5)"),
                    field(kBehaviourRating, "behaviour/values rating (1-5)"),
                    field(kPerformanceRating, "overall performance rating (1-5)"), dataFlag()},
          .run = runRevAnswer};
}

}  // namespace kt::cmd::reviews
