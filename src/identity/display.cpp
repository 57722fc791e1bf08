/*
 * Maps organization, review, OKR, task, accomplishment and engagement records to and from JSON
 * keys, and derives the text and numbers shown for them. Each type's jsonFields pairs its members
 * with JSON keys in a table built once, in a function-local static, and returns that same table on
 * every later call; the json codec reads and writes the type from it. The display helpers fall
 * back from one member to another, or pass codes to the label functions of identity/labels.h.
 * Check-ins alone are read by hand. They go through a wider private record first, so that an
 * author given as member_id, and updates sent either as a list or as an object keyed by key-result
 * ID, end up in the same OKRCheckIn.
 */
#include "identity/display.h"

#include <limits>
#include <utility>

#include "core/text.h"
#include "identity/labels.h"

namespace kt::identity {
namespace {

using core::orDash;

// Unwraps a StringFloat into a plain optional double for the label functions; an absent value
// stays absent instead of becoming zero.
std::optional<double> valueOf(const std::optional<StringFloat>& f) {
  if (!f) return std::nullopt;
  return f->value;
}

// Sums counts without overflowing: nonsense numbers from the platform saturate.
std::int64_t addCounts(std::int64_t a, std::int64_t b) {
  // On overflow the builtin still stores the wrapped result in sum, but the branch below never
  // returns it.
  std::int64_t sum = 0;
  // Two int64 values can only overflow when they share a sign, so b's sign gives the direction.
  // For example, INT64_MAX + 1 saturates to max and INT64_MIN + (-1) saturates to min.
  if (__builtin_add_overflow(a, b, &sum)) {
    return b > 0 ? std::numeric_limits<std::int64_t>::max()
                 : std::numeric_limits<std::int64_t>::min();
  }
  return sum;
}

}  // namespace

// ---- organization data ------------------------------------------------------

const json::Fields& Domain::jsonFields() {
  // Initialising a function-local static is thread-safe in C++, so concurrent first calls still
  // build one table. Here status and the three dates are marked omitEmpty; the IDs and the domain
  // name are not.
  static const json::Fields f = json::fields(
      json::field<&Domain::ID>("id"), json::field<&Domain::OrganizationID>("organization_id"),
      json::field<&Domain::DomainName>("domain"),
      json::field<&Domain::Status>("status", json::omitEmpty),
      json::field<&Domain::VerifiedAt>("verified_at", json::omitEmpty),
      json::field<&Domain::InsertedAt>("inserted_at", json::omitEmpty),
      json::field<&Domain::UpdatedAt>("updated_at", json::omitEmpty));
  return f;
}

// Only Status is consulted; the verification date plays no part in this text.
std::string Domain::StatusOrDash() const {
  return orDash(Status);
}

// The address can arrive under email or under recipient_email. Each key fills its own member, and
// Normalize merges them afterwards.
const json::Fields& Invitation::jsonFields() {
  static const json::Fields f = json::fields(
      json::field<&Invitation::ID>("id"), json::field<&Invitation::Email>("email", json::omitEmpty),
      json::field<&Invitation::RecipientEmail>("recipient_email", json::omitEmpty),
      json::field<&Invitation::Roles>("roles"), json::field<&Invitation::Status>("status"));
  return f;
}

// Email is kept when set; only an empty Email takes RecipientEmail. A second call therefore
// changes nothing further.
void Invitation::Normalize() {
  if (Email.empty()) Email = RecipientEmail;
}

// ---- reviews ----------------------------------------------------------------

const json::Fields& Competency::jsonFields() {
  // Read through the nested competency of AnswerCompetency; only id and name are mapped.
  static const json::Fields f =
      json::fields(json::field<&Competency::ID>("id"), json::field<&Competency::Name>("name"));
  return f;
}

// The nested competency may be missing from the JSON, so CompetencyName below has to cope with it
// being unset.
const json::Fields& AnswerCompetency::jsonFields() {
  static const json::Fields f =
      json::fields(json::field<&AnswerCompetency::ID>("id"),
                   json::field<&AnswerCompetency::CompetencyID>("competency_id"),
                   json::field<&AnswerCompetency::Competency>("competency", json::omitEmpty));
  return f;
}

// Falls back to the raw CompetencyID when no competency object came or its name is empty. The
// result is empty only when the ID is empty too.
std::string AnswerCompetency::CompetencyName() const {
  if (Competency && !Competency->Name.empty()) return Competency->Name;
  return CompetencyID;
}

// Only id and review_id lack omitEmpty. The three text answers, the three ratings, both competency
// lists and both dates all carry it.
const json::Fields& ReviewAnswer::jsonFields() {
  using R = ReviewAnswer;
  static const json::Fields f =
      json::fields(json::field<&R::ID>("id"), json::field<&R::ReviewID>("review_id"),
                   json::field<&R::Accomplishments>("accomplishments", json::omitEmpty),
                   json::field<&R::Opportunities>("opportunities", json::omitEmpty),
                   json::field<&R::Strengths>("strengths", json::omitEmpty),
                   json::field<&R::DeliveryRating>("delivery_rating", json::omitEmpty),
                   json::field<&R::BehaviourRating>("behaviour_rating", json::omitEmpty),
                   json::field<&R::PerformanceRating>("performance_rating", json::omitEmpty),
                   json::field<&R::StrengthCompetencies>("strength_competencies", json::omitEmpty),
                   json::field<&R::GrowthCompetencies>("growth_competencies", json::omitEmpty),
                   json::field<&R::InsertedAt>("inserted_at", json::omitEmpty),
                   json::field<&R::UpdatedAt>("updated_at", json::omitEmpty));
  return f;
}

// Review nests its answer and its reviewee, and Reviewee's table below lists reviews in turn. The
// two types therefore refer to each other through these tables.
const json::Fields& Review::jsonFields() {
  static const json::Fields f = json::fields(
      json::field<&Review::ID>("id"), json::field<&Review::RevieweeID>("reviewee_id"),
      json::field<&Review::ReviewerMemberID>("reviewer_member_id"),
      json::field<&Review::ReviewType>("review_type"), json::field<&Review::Status>("status"),
      json::field<&Review::InsertedAt>("inserted_at", json::omitEmpty),
      json::field<&Review::UpdatedAt>("updated_at", json::omitEmpty),
      json::field<&Review::Answer>("answer", json::omitEmpty),
      json::field<&Review::Reviewee>("reviewee", json::omitEmpty));
  return f;
}

// The mapping from code to text lives entirely in ReviewTypeLabel; this only passes the code on.
std::string Review::TypeLabel() const {
  return ReviewTypeLabel(ReviewType);
}
// Same pattern for status, through ReviewStatusLabel.
std::string Review::StatusLabel() const {
  return ReviewStatusLabel(Status);
}

// Links a member to a cycle; the nested reviews are marked omitEmpty.
const json::Fields& Reviewee::jsonFields() {
  static const json::Fields f =
      json::fields(json::field<&Reviewee::ID>("id"), json::field<&Reviewee::MemberID>("member_id"),
                   json::field<&Reviewee::ReviewCycleID>("review_cycle_id"),
                   json::field<&Reviewee::InsertedAt>("inserted_at", json::omitEmpty),
                   json::field<&Reviewee::UpdatedAt>("updated_at", json::omitEmpty),
                   json::field<&Reviewee::Reviews>("reviews", json::omitEmpty));
  return f;
}

// Among the due dates, only due_date_calibration is marked omitEmpty. The two add_* flags and
// status carry no such mark.
const json::Fields& ReviewCycle::jsonFields() {
  using R = ReviewCycle;
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::ReviewCycleType>("review_cycle_type"),
      json::field<&R::ReviewPeriodStartDate>("review_period_start_date"),
      json::field<&R::ReviewPeriodEndDate>("review_period_end_date"),
      json::field<&R::DueDateLaunch>("due_date_launch"),
      json::field<&R::DueDateIndividualReviews>("due_date_individual_reviews"),
      json::field<&R::DueDateManagerReviews>("due_date_manager_reviews"),
      json::field<&R::DueDateCalibration>("due_date_calibration", json::omitEmpty),
      json::field<&R::DueDateSharing>("due_date_sharing"),
      json::field<&R::DueDateSigning>("due_date_signing"),
      json::field<&R::AddPeerReviewsSameManager>("add_peer_reviews_same_manager"),
      json::field<&R::AddUpwardReviews>("add_upward_reviews"), json::field<&R::Status>("status"),
      json::field<&R::InsertedAt>("inserted_at", json::omitEmpty),
      json::field<&R::UpdatedAt>("updated_at", json::omitEmpty));
  return f;
}

// Passes the cycle type code to CycleTypeLabel unchanged.
std::string ReviewCycle::TypeLabel() const {
  return CycleTypeLabel(ReviewCycleType);
}
std::string ReviewCycle::StatusLabel() const {
  return CycleStatusLabel(Status);
}

// json::embed is given no key of its own, unlike every entry after it, so the cycle's table sits
// inside this summary's. The three averages are the only omitEmpty entries. The fifteen counts
// split ratings one to five for each of the three dimensions.
const json::Fields& ReviewCycleSummary::jsonFields() {
  using R = ReviewCycleSummary;
  static const json::Fields f = json::fields(
      json::embed<&R::ReviewCycle>(), json::field<&R::RevieweeCount>("reviewee_count"),
      json::field<&R::TotalReviews>("total_reviews"), json::field<&R::SelfReviews>("self_reviews"),
      json::field<&R::PeerReviews>("peer_reviews"),
      json::field<&R::UpwardReviews>("upward_reviews"),
      json::field<&R::ManagerReviews>("manager_reviews"),
      json::field<&R::ReviewsCreated>("reviews_created"),
      json::field<&R::ReviewsStarted>("reviews_started"),
      json::field<&R::ReviewsReady>("reviews_ready"),
      json::field<&R::ReviewsShared>("reviews_shared"),
      json::field<&R::ReviewsSigned>("reviews_signed"),
      json::field<&R::ReviewsDeclined>("reviews_declined"),
      json::field<&R::ReviewsCancelled>("reviews_cancelled"),
      json::field<&R::ReviewsWithAnswers>("reviews_with_answers"),
      json::field<&R::AvgPerformanceRating>("avg_performance_rating", json::omitEmpty),
      json::field<&R::AvgDeliveryRating>("avg_delivery_rating", json::omitEmpty),
      json::field<&R::AvgBehaviourRating>("avg_behaviour_rating", json::omitEmpty),
      json::field<&R::PerformanceRating1Count>("performance_rating_1_count"),
      json::field<&R::PerformanceRating2Count>("performance_rating_2_count"),
      json::field<&R::PerformanceRating3Count>("performance_rating_3_count"),
      json::field<&R::PerformanceRating4Count>("performance_rating_4_count"),
      json::field<&R::PerformanceRating5Count>("performance_rating_5_count"),
      json::field<&R::DeliveryRating1Count>("delivery_rating_1_count"),
      json::field<&R::DeliveryRating2Count>("delivery_rating_2_count"),
      json::field<&R::DeliveryRating3Count>("delivery_rating_3_count"),
      json::field<&R::DeliveryRating4Count>("delivery_rating_4_count"),
      json::field<&R::DeliveryRating5Count>("delivery_rating_5_count"),
      json::field<&R::BehaviourRating1Count>("behaviour_rating_1_count"),
      json::field<&R::BehaviourRating2Count>("behaviour_rating_2_count"),
      json::field<&R::BehaviourRating3Count>("behaviour_rating_3_count"),
      json::field<&R::BehaviourRating4Count>("behaviour_rating_4_count"),
      json::field<&R::BehaviourRating5Count>("behaviour_rating_5_count"));
  return f;
}

// Treats a review as completed once it is ready, shared or signed. Both sums saturate through
// addCounts: ReviewsReady = INT64_MAX with ReviewsShared = 5 gives INT64_MAX instead of wrapping
// to a negative number.
std::int64_t ReviewCycleSummary::CompletedCount() const {
  return addCounts(addCounts(ReviewsReady, ReviewsShared), ReviewsSigned);
}

// Example: 7 completed of 20 total gives 7 / 20 * 100 = 35.0, returned as 35. One of 3 gives
// 33.33…, which truncates to 33.
std::int64_t ReviewCycleSummary::ProgressPercent() const {
  // A zero total would make the division infinite or NaN, so 0 is returned before dividing.
  if (TotalReviews == 0) return 0;
  const double percent =
      static_cast<double>(CompletedCount()) / static_cast<double>(TotalReviews) * 100;
  // Counts that make no sense (more completed than exist, negative totals)
  // give percentages beyond 0 to 100, which are shown as they are; only a
  // quotient the integer cannot hold is held at its limits, since converting
  // it would be undefined. 2^63, one past the largest value, is exact as a double.
  constexpr double kBeyondMax = 9223372036854775808.0;
  // The quotient is always finite, because both counts are finite and the total is nonzero, but it
  // can still exceed int64. For example, CompletedCount INT64_MAX over a total of 1 gives about
  // 9.22e20, which is held at max.
  if (percent >= kBeyondMax) return std::numeric_limits<std::int64_t>::max();
  // -2^63 itself fits in int64, so only values strictly below it are held at min.
  if (percent < -kBeyondMax) return std::numeric_limits<std::int64_t>::min();
  // The conversion truncates toward zero, so -12.7 becomes -12 and 99.9 becomes 99.
  return static_cast<std::int64_t>(percent);
}

// Only the three IDs, the full name and the peer and upward counts lack omitEmpty. The two 9box
// ratings are what NineBoxLabel reads.
const json::Fields& RevieweeResultsSummary::jsonFields() {
  using R = RevieweeResultsSummary;
  static const json::Fields f = json::fields(
      json::field<&R::RevieweeID>("reviewee_id"), json::field<&R::MemberID>("member_id"),
      json::field<&R::ReviewCycleID>("review_cycle_id"),
      json::field<&R::MemberFullName>("member_full_name"),
      json::field<&R::MemberPreferredName>("member_preferred_name", json::omitEmpty),
      json::field<&R::CurrentJobTitle>("current_job_title", json::omitEmpty),
      json::field<&R::CurrentJobGrade>("current_job_grade", json::omitEmpty),
      json::field<&R::OrganizationUnitName>("organization_unit_name", json::omitEmpty),
      json::field<&R::ManagerMemberID>("manager_member_id", json::omitEmpty),
      json::field<&R::ManagerMemberFullName>("manager_member_full_name", json::omitEmpty),
      json::field<&R::ManagerReviewStatus>("manager_review_status", json::omitEmpty),
      json::field<&R::ManagerReviewDeliveryRating>("manager_review_delivery_rating",
                                                   json::omitEmpty),
      json::field<&R::ManagerReviewBehaviourRating>("manager_review_behaviour_rating",
                                                    json::omitEmpty),
      json::field<&R::ManagerReviewPerformanceRating>("manager_review_performance_rating",
                                                      json::omitEmpty),
      json::field<&R::ManagerReviewDeliveryRating9box>("manager_review_delivery_rating_9box",
                                                       json::omitEmpty),
      json::field<&R::ManagerReviewBehaviourRating9box>("manager_review_behaviour_rating_9box",
                                                        json::omitEmpty),
      json::field<&R::SelfReviewStatus>("self_review_status", json::omitEmpty),
      json::field<&R::SelfReviewDeliveryRating>("self_review_delivery_rating", json::omitEmpty),
      json::field<&R::SelfReviewBehaviourRating>("self_review_behaviour_rating", json::omitEmpty),
      json::field<&R::SelfReviewPerformanceRating>("self_review_performance_rating",
                                                   json::omitEmpty),
      json::field<&R::PeerReviewCount>("peer_review_count"),
      json::field<&R::PeerReviewDeliveryRatingAvg>("peer_review_delivery_rating_avg",
                                                   json::omitEmpty),
      json::field<&R::PeerReviewBehaviourRatingAvg>("peer_review_behaviour_rating_avg",
                                                    json::omitEmpty),
      json::field<&R::UpwardReviewCount>("upward_review_count"),
      json::field<&R::UpwardReviewDeliveryRatingAvg>("upward_review_delivery_rating_avg",
                                                     json::omitEmpty),
      json::field<&R::UpwardReviewBehaviourRatingAvg>("upward_review_behaviour_rating_avg",
                                                      json::omitEmpty));
  return f;
}

// A preferred name wins whenever it is non-empty; only without one does the full name go through
// orDash.
std::string RevieweeResultsSummary::DisplayName() const {
  if (!MemberPreferredName.empty()) return MemberPreferredName;
  return orDash(MemberFullName);
}

// Needs both 9box ratings. With either missing it returns "-" and never calls NineBoxTitle, which
// takes the behaviour rating first and then the delivery rating.
std::string RevieweeResultsSummary::NineBoxLabel() const {
  if (!ManagerReviewBehaviourRating9box || !ManagerReviewDeliveryRating9box) return "-";
  return NineBoxTitle(*ManagerReviewBehaviourRating9box, *ManagerReviewDeliveryRating9box);
}

// ---- OKRs -------------------------------------------------------------------

const json::Fields& OKRCycle::jsonFields() {
  // Title, status and both timestamps are marked omitEmpty; the start and end dates are not.
  static const json::Fields f = json::fields(
      json::field<&OKRCycle::ID>("id"), json::field<&OKRCycle::OrganizationID>("organization_id"),
      json::field<&OKRCycle::Title>("title", json::omitEmpty),
      json::field<&OKRCycle::StartDate>("start_date"), json::field<&OKRCycle::EndDate>("end_date"),
      json::field<&OKRCycle::Status>("status", json::omitEmpty),
      json::field<&OKRCycle::InsertedAt>("inserted_at", json::omitEmpty),
      json::field<&OKRCycle::UpdatedAt>("updated_at", json::omitEmpty));
  return f;
}

// An explicit title wins. Otherwise FormatOKRCycleTitle builds one from the start and end dates,
// even when those are empty.
std::string OKRCycle::DisplayTitle() const {
  if (!Title.empty()) return Title;
  return FormatOKRCycleTitle(StartDate, EndDate);
}

std::string OKRCycle::StatusLabel() const {
  return OKRStatusLabel(Status);
}

// A theme groups OKRs within one cycle; description, position and status may be missing.
const json::Fields& OKRTheme::jsonFields() {
  static const json::Fields f =
      json::fields(json::field<&OKRTheme::ID>("id"), json::field<&OKRTheme::CycleID>("cycle_id"),
                   json::field<&OKRTheme::OrganizationID>("organization_id"),
                   json::field<&OKRTheme::Title>("title"),
                   json::field<&OKRTheme::Description>("description", json::omitEmpty),
                   json::field<&OKRTheme::Position>("position", json::omitEmpty),
                   json::field<&OKRTheme::Status>("status", json::omitEmpty),
                   json::field<&OKRTheme::InsertedAt>("inserted_at", json::omitEmpty),
                   json::field<&OKRTheme::UpdatedAt>("updated_at", json::omitEmpty));
  return f;
}

// Themes, cycles and OKRs share one status mapping, OKRStatusLabel.
std::string OKRTheme::StatusLabel() const {
  return OKRStatusLabel(Status);
}

// The target, current and start values are optional StringFloats; unit and result type may be
// missing too.
const json::Fields& KeyResult::jsonFields() {
  static const json::Fields f =
      json::fields(json::field<&KeyResult::ID>("id"), json::field<&KeyResult::OKRID>("okr_id"),
                   json::field<&KeyResult::Title>("title"),
                   json::field<&KeyResult::ResultType>("result_type", json::omitEmpty),
                   json::field<&KeyResult::TargetValue>("target_value", json::omitEmpty),
                   json::field<&KeyResult::CurrentValue>("current_value", json::omitEmpty),
                   json::field<&KeyResult::StartValue>("start_value", json::omitEmpty),
                   json::field<&KeyResult::Unit>("unit", json::omitEmpty),
                   json::field<&KeyResult::Status>("status", json::omitEmpty),
                   json::field<&KeyResult::InsertedAt>("inserted_at", json::omitEmpty),
                   json::field<&KeyResult::UpdatedAt>("updated_at", json::omitEmpty));
  return f;
}

// Current and target reach the label function as plain optional doubles, so a missing value
// arrives as nullopt rather than as zero.
std::string KeyResult::ProgressLabel() const {
  return identity::ProgressLabel(valueOf(CurrentValue), valueOf(TargetValue), Unit);
}

// Nests key results and collaborators, both marked omitEmpty. theme_id may be missing for an OKR
// outside any theme.
const json::Fields& OKR::jsonFields() {
  static const json::Fields f =
      json::fields(json::field<&OKR::ID>("id"), json::field<&OKR::CycleID>("cycle_id"),
                   json::field<&OKR::ThemeID>("theme_id", json::omitEmpty),
                   json::field<&OKR::OrganizationID>("organization_id"),
                   json::field<&OKR::Statement>("statement"),
                   json::field<&OKR::OwnerMemberID>("owner_member_id", json::omitEmpty),
                   json::field<&OKR::Confidence>("confidence", json::omitEmpty),
                   json::field<&OKR::Status>("status", json::omitEmpty),
                   json::field<&OKR::KeyResults>("key_results", json::omitEmpty),
                   json::field<&OKR::Collaborators>("collaborators", json::omitEmpty),
                   json::field<&OKR::InsertedAt>("inserted_at", json::omitEmpty),
                   json::field<&OKR::UpdatedAt>("updated_at", json::omitEmpty));
  return f;
}

std::string OKR::StatusLabel() const {
  return OKRStatusLabel(Status);
}
// The confidence is passed as stored, so a check-in and an OKR with equal confidence read alike.
std::string OKR::ConfidenceLabel() const {
  return identity::ConfidenceLabel(Confidence);
}

// Describes the list form of an update. readJSON below turns the object form into these records,
// with an empty note.
const json::Fields& KeyResultUpdate::jsonFields() {
  static const json::Fields f =
      json::fields(json::field<&KeyResultUpdate::KeyResultID>("key_result_id"),
                   json::field<&KeyResultUpdate::Value>("value", json::omitEmpty),
                   json::field<&KeyResultUpdate::Note>("note", json::omitEmpty));
  return f;
}

namespace {

// Used only by writeJSON. It writes author_member_id but never member_id, and writes
// key_result_updates as the typed list, whichever form the check-in was read from.
const json::Fields& checkInWriteFields() {
  using C = OKRCheckIn;
  static const json::Fields f =
      json::fields(json::field<&C::ID>("id"), json::field<&C::OKRID>("okr_id"),
                   json::field<&C::AuthorMemberID>("author_member_id", json::omitEmpty),
                   json::field<&C::Confidence>("confidence", json::omitEmpty),
                   json::field<&C::Note>("note", json::omitEmpty),
                   json::field<&C::Status>("status", json::omitEmpty),
                   json::field<&C::KeyResultUpdates>("key_result_updates", json::omitEmpty),
                   json::field<&C::InsertedAt>("inserted_at", json::omitEmpty),
                   json::field<&C::UpdatedAt>("updated_at", json::omitEmpty));
  return f;
}

// Every key of a check-in, the author also as member_id, and the updates kept
// as they came so that a list and an object can both be read.
struct CheckInReading {
  std::string ID;
  std::string OKRID;
  std::string AuthorMemberID;
  // Read only as the fallback for AuthorMemberID when author_member_id is empty.
  std::string MemberID;
  // Optional, so a check-in without confidence stays unset rather than reading as 0. Status, by
  // contrast, defaults to 0.
  std::optional<std::int64_t> Confidence;
  std::string Note;
  std::int64_t Status = 0;
  json::Value KeyResultUpdates;
  std::string InsertedAt;
  std::string UpdatedAt;
  // This table is used only by readJSON below; it is never written, so no entry carries omitEmpty.
  static const json::Fields& jsonFields() {
    using R = CheckInReading;
    static const json::Fields f = json::fields(
        json::field<&R::ID>("id"), json::field<&R::OKRID>("okr_id"),
        json::field<&R::AuthorMemberID>("author_member_id"), json::field<&R::MemberID>("member_id"),
        json::field<&R::Confidence>("confidence"), json::field<&R::Note>("note"),
        json::field<&R::Status>("status"), json::field<&R::KeyResultUpdates>("key_result_updates"),
        json::field<&R::InsertedAt>("inserted_at"), json::field<&R::UpdatedAt>("updated_at"));
    return f;
  }
};

}  // namespace

// Reads into the wider CheckInReading first and copies its members into out. It then settles
// key_result_updates, trying the list form before the object form.
void OKRCheckIn::readJSON(const json::Node& v, OKRCheckIn& out, json::ReadContext& ctx) {
  CheckInReading in;
  json::Codec<CheckInReading>::read(v, in, ctx);
  // On a failed read, out is left exactly as it was, neither cleared nor partly filled.
  if (ctx.failed()) return;

  out.ID = std::move(in.ID);
  out.OKRID = std::move(in.OKRID);
  // author_member_id wins, and member_id fills in only when it is empty. For example, member_id
  // "m1" with no author gives AuthorMemberID "m1".
  out.AuthorMemberID =
      in.AuthorMemberID.empty() ? std::move(in.MemberID) : std::move(in.AuthorMemberID);
  out.Confidence = in.Confidence;
  out.Note = std::move(in.Note);
  out.Status = in.Status;
  out.InsertedAt = std::move(in.InsertedAt);
  out.UpdatedAt = std::move(in.UpdatedAt);
  // Cleared so that updates from an earlier read into the same out never survive, including when
  // the key turns out to be null.
  out.KeyResultUpdates.clear();

  const json::Value& updates = in.KeyResultUpdates;
  // A null value leaves the list empty with no error.
  if (updates.isNull()) return;
  std::vector<KeyResultUpdate> list;
  // When the value reads as a list of KeyResultUpdate records, that list is taken whole and the
  // object form is never tried.
  if (json::fromValue(updates, list)) {
    out.KeyResultUpdates = std::move(list);
    return;
  }
  // The platform sends the updates as an object of key-result ID → value.
  json::Object byID;
  // If the value is neither a list nor an object, the read fails and names the key. out keeps the
  // members already copied above but gets no updates.
  if (auto st = json::fromValue(updates, byID); !st) {
    return ctx.fail("parsing key_result_updates: " + st.error().message());
  }
  // Each member becomes one update, with the member's key as its ID, the parsed number as its
  // value and an empty note.
  for (const auto& [id, value] : byID.members) {
    StringFloat number;
    if (auto st = json::fromValue(value, number); !st) {
      // The first member that is not a number fails the whole read, with its key in the message.
      // Updates already pushed stay in out.
      return ctx.fail("parsing key_result_updates[" + id + "]: " + st.error().message());
    }
    out.KeyResultUpdates.push_back({id, number, ""});
  }
}

// Writes through checkInWriteFields, not through CheckInReading's table, so a check-in read from
// member_id is written back under author_member_id.
void OKRCheckIn::writeJSON(const OKRCheckIn& c, json::Sink& w) {
  json::writeRecord(checkInWriteFields(), &c, w);
}

std::string OKRCheckIn::ConfidenceLabel() const {
  return identity::ConfidenceLabel(Confidence);
}

// ---- tasks ------------------------------------------------------------------

const json::Fields& TaskBoard::jsonFields() {
  // A board belongs to one member of one organization; only the timestamps are marked omitEmpty.
  static const json::Fields f = json::fields(
      json::field<&TaskBoard::ID>("id"), json::field<&TaskBoard::OrganizationID>("organization_id"),
      json::field<&TaskBoard::MemberID>("member_id"), json::field<&TaskBoard::Title>("title"),
      json::field<&TaskBoard::InsertedAt>("inserted_at", json::omitEmpty),
      json::field<&TaskBoard::UpdatedAt>("updated_at", json::omitEmpty));
  return f;
}

// Description, due date and timestamps are marked omitEmpty. The priority and status codes are
// turned into text by the label methods below.
const json::Fields& Task::jsonFields() {
  static const json::Fields f =
      json::fields(json::field<&Task::ID>("id"), json::field<&Task::BoardID>("board_id"),
                   json::field<&Task::Title>("title"),
                   json::field<&Task::Description>("description", json::omitEmpty),
                   json::field<&Task::ScheduledPriority>("scheduled_priority"),
                   json::field<&Task::Status>("status"),
                   json::field<&Task::DueDate>("due_date", json::omitEmpty),
                   json::field<&Task::InsertedAt>("inserted_at", json::omitEmpty),
                   json::field<&Task::UpdatedAt>("updated_at", json::omitEmpty));
  return f;
}

std::string Task::TitleOrDash() const {
  return orDash(Title);
}
// Passes ScheduledPriority to TaskPriorityLabel unchanged.
std::string Task::PriorityLabel() const {
  return TaskPriorityLabel(ScheduledPriority);
}
std::string Task::StatusLabel() const {
  return TaskStatusLabel(Status);
}

// ---- accomplishments and insights -------------------------------------------

const json::Fields& EntryMeta::jsonFields() {
  using M = EntryMeta;
  // Every member except id and entry_id is marked omitEmpty. EntryQuality is the member that
  // AccomplishmentEntry::EnrichmentStatus tests.
  static const json::Fields f =
      json::fields(json::field<&M::ID>("id"), json::field<&M::EntryID>("entry_id"),
                   json::field<&M::EntryQuality>("entry_quality", json::omitEmpty),
                   json::field<&M::EntrySentiment>("entry_sentiment", json::omitEmpty),
                   json::field<&M::EntryIntent>("entry_intent", json::omitEmpty),
                   json::field<&M::EntryWordCount>("entry_word_count", json::omitEmpty),
                   json::field<&M::WorkType>("work_type", json::omitEmpty),
                   json::field<&M::WorkRole>("work_role", json::omitEmpty),
                   json::field<&M::WorkNovelty>("work_novelty", json::omitEmpty),
                   json::field<&M::WorkComplexity>("work_complexity", json::omitEmpty),
                   json::field<&M::WorkImpact>("work_impact", json::omitEmpty),
                   json::field<&M::CharacterTraits>("character_traits", json::omitEmpty),
                   json::field<&M::CompetencyMatches>("competency_matches", json::omitEmpty),
                   json::field<&M::JobTitleAlignment>("job_title_alignment", json::omitEmpty));
  return f;
}

// The count is passed as stored, so a missing count is left for WordCountLabel to handle.
std::string EntryMeta::WordCountLabel() const {
  return identity::WordCountLabel(EntryWordCount);
}

const json::Fields& AccomplishmentEntry::jsonFields() {
  using E = AccomplishmentEntry;
  // Meta is the nested enrichment record; it may be missing, and every accessor below that reads
  // it checks first.
  static const json::Fields f = json::fields(
      json::field<&E::ID>("id"), json::field<&E::OrganizationID>("organization_id"),
      json::field<&E::MemberID>("member_id"), json::field<&E::Title>("title", json::omitEmpty),
      json::field<&E::Content>("content"), json::field<&E::Category>("category", json::omitEmpty),
      json::field<&E::EntryDate>("entry_date", json::omitEmpty),
      json::field<&E::InsertedAt>("inserted_at", json::omitEmpty),
      json::field<&E::UpdatedAt>("updated_at", json::omitEmpty),
      json::field<&E::Meta>("meta", json::omitEmpty));
  return f;
}

// The title may be missing, so it goes through orDash, as do the category and entry date below.
std::string AccomplishmentEntry::TitleOrDash() const {
  return orDash(Title);
}
std::string AccomplishmentEntry::CategoryOrDash() const {
  return orDash(Category);
}
std::string AccomplishmentEntry::EntryDateOrDash() const {
  return orDash(EntryDate);
}

// An entry counts as enriched only when meta came with a quality. Meta without a quality, and no
// meta at all, both read as pending.
std::string AccomplishmentEntry::EnrichmentStatus() const {
  return Meta && Meta->EntryQuality ? "enriched" : "pending";
}

std::string AccomplishmentEntry::QualityLabel() const {
  // Without meta the label function is still called, with nullopt, so the text for a missing
  // quality comes from QualityLabel alone.
  return identity::QualityLabel(Meta ? Meta->EntryQuality : std::nullopt);
}

// Labels and series are always mapped; totals are marked omitEmpty.
const json::Fields& InsightsChartData::jsonFields() {
  static const json::Fields f =
      json::fields(json::field<&InsightsChartData::Labels>("labels"),
                   json::field<&InsightsChartData::Series>("series"),
                   json::field<&InsightsChartData::Totals>("totals", json::omitEmpty));
  return f;
}

// All four parts of the analysis carry no omitEmpty mark.
const json::Fields& InsightsAIAnalysis::jsonFields() {
  static const json::Fields f =
      json::fields(json::field<&InsightsAIAnalysis::Accomplishments>("accomplishments"),
                   json::field<&InsightsAIAnalysis::Impact>("impact"),
                   json::field<&InsightsAIAnalysis::Strengths>("strengths"),
                   json::field<&InsightsAIAnalysis::DemonstratedGrowth>("demonstrated_growth"));
  return f;
}

// ---- engagement -------------------------------------------------------------

const json::Fields& EngagementSurvey::jsonFields() {
  using S = EngagementSurvey;
  // A survey may carry its dates as open_date/close_date or as start_date/end_date, and its status
  // as text or through is_open. The accessors below reconcile these pairs.
  static const json::Fields f = json::fields(
      json::field<&S::ID>("id"), json::field<&S::OrganizationID>("organization_id"),
      json::field<&S::OpenDate>("open_date", json::omitEmpty),
      json::field<&S::CloseDate>("close_date", json::omitEmpty), json::field<&S::IsOpen>("is_open"),
      json::field<&S::Title>("title", json::omitEmpty),
      json::field<&S::Status>("status", json::omitEmpty),
      json::field<&S::StartDate>("start_date", json::omitEmpty),
      json::field<&S::EndDate>("end_date", json::omitEmpty),
      json::field<&S::ResponseCount>("response_count", json::omitEmpty),
      json::field<&S::MemberCount>("member_count", json::omitEmpty),
      json::field<&S::InsertedAt>("inserted_at", json::omitEmpty),
      json::field<&S::UpdatedAt>("updated_at", json::omitEmpty));
  return f;
}

std::string EngagementSurvey::TitleOrDash() const {
  return orDash(Title);
}

// A text status wins. Otherwise is_open is used only when at least one of the open and close dates
// is set. For example, is_open false alone gives "-", while a close date with is_open false gives
// "closed".
std::string EngagementSurvey::StatusOrDash() const {
  if (!Status.empty()) return Status;
  if (OpenDate.empty() && CloseDate.empty()) return "-";
  return IsOpen ? "open" : "closed";
}

// start_date wins over open_date, and orDash applies only to the open_date fallback.
std::string EngagementSurvey::StartDateOrDash() const {
  if (!StartDate.empty()) return StartDate;
  return orDash(OpenDate);
}

// end_date wins over close_date in the same way, with orDash applied only to close_date.
std::string EngagementSurvey::EndDateOrDash() const {
  if (!EndDate.empty()) return EndDate;
  return orDash(CloseDate);
}

}  // namespace kt::identity
