/*
 * Defines the JSON field tables of the review-cycle request and answer types, and the bodies of
 * ReviewsOperations. Each jsonFields() builds its json::Fields once, in a function-local static.
 * It builds the table from json::field entries, which pair a member pointer with its JSON key and
 * may be marked json::omitEmpty, and from json::embed, which splices a ListParams member into the
 * same object. Each operation is a single call to self(*this).post, given the answer type, a path
 * template holding :organization_id, the placeholder name, the caller's organization ID and the
 * params. Nothing here checks input or handles errors.
 */
#include "api/reviews.h"

#include "api/client.h"

namespace kt::api {

// The table is a function-local static. It is built on the first call and initialised only once
// even if first calls race, and every later call returns a reference to that same object. All
// other tables in this file follow this pattern.
const json::Fields& GetReviewCycleParams::jsonFields() {
  using R = GetReviewCycleParams;
  // review_cycle_id has no omitEmpty, so it is written even when ReviewCycleID is empty.
  static const json::Fields f = json::fields(json::field<&R::ReviewCycleID>("review_cycle_id"));
  return f;
}

const json::Fields& MarkReviewReadyParams::jsonFields() {
  using R = MarkReviewReadyParams;
  // Same single-key shape as above, for a review: review_id is always written.
  static const json::Fields f = json::fields(json::field<&R::ReviewID>("review_id"));
  return f;
}

const json::Fields& ListManagerReviewsForMemberParams::jsonFields() {
  using R = ListManagerReviewsForMemberParams;
  // One key, member_id. The table embeds no list options even though the call answers with a list.
  static const json::Fields f = json::fields(json::field<&R::MemberID>("member_id"));
  return f;
}

const json::Fields& CreateReviewCycleParams::jsonFields() {
  using R = CreateReviewCycleParams;
  // The ten scheduling and option keys are written unconditionally. Only due_date_calibration is
  // marked omitEmpty, so an empty DueDateCalibration is dropped instead of being sent as an empty
  // value.
  static const json::Fields f =
      json::fields(json::field<&R::AddPeerReviewsSameManager>("add_peer_reviews_same_manager"),
                   json::field<&R::AddUpwardReviews>("add_upward_reviews"),
                   json::field<&R::DueDateIndividualReviews>("due_date_individual_reviews"),
                   json::field<&R::DueDateLaunch>("due_date_launch"),
                   json::field<&R::DueDateManagerReviews>("due_date_manager_reviews"),
                   json::field<&R::DueDateSharing>("due_date_sharing"),
                   json::field<&R::DueDateSigning>("due_date_signing"),
                   json::field<&R::ReviewCycleType>("review_cycle_type"),
                   json::field<&R::ReviewPeriodEndDate>("review_period_end_date"),
                   json::field<&R::ReviewPeriodStartDate>("review_period_start_date"),
                   json::field<&R::DueDateCalibration>("due_date_calibration", json::omitEmpty));
  return f;
}

const json::Fields& GetReviewParams::jsonFields() {
  using R = GetReviewParams;
  // review_id is always written. include_answer is omitEmpty, so it drops out when its value
  // counts as empty.
  static const json::Fields f =
      json::fields(json::field<&R::ReviewID>("review_id"),
                   json::field<&R::IncludeAnswer>("include_answer", json::omitEmpty));
  return f;
}

const json::Fields& UpdateReviewAnswerParams::jsonFields() {
  using R = UpdateReviewAnswerParams;
  // Only review_id is mandatory, and the ten answer parts are each omitEmpty. For example, a
  // request with just Strengths set writes two keys, review_id and strengths, and the other parts
  // stay out of the object. By the same rule, an empty value cannot be written through this table
  // to clear a part.
  static const json::Fields f =
      json::fields(json::field<&R::ReviewID>("review_id"),
                   json::field<&R::Accomplishments>("accomplishments", json::omitEmpty),
                   json::field<&R::BehaviourRating>("behaviour_rating", json::omitEmpty),
                   json::field<&R::ClosingRemarks>("closing_remarks", json::omitEmpty),
                   json::field<&R::DeliveryMisses>("delivery_misses", json::omitEmpty),
                   json::field<&R::DeliveryRating>("delivery_rating", json::omitEmpty),
                   json::field<&R::GrowthCompetencies>("growth_competencies", json::omitEmpty),
                   json::field<&R::Opportunities>("opportunities", json::omitEmpty),
                   json::field<&R::PerformanceRating>("performance_rating", json::omitEmpty),
                   json::field<&R::StrengthCompetencies>("strength_competencies", json::omitEmpty),
                   json::field<&R::Strengths>("strengths", json::omitEmpty));
  return f;
}

const json::Fields& ListReviewTasksParams::jsonFields() {
  using R = ListReviewTasksParams;
  // json::embed takes no key name. It places the list options' own keys in this object beside
  // review_cycle_id, instead of under a nested key.
  static const json::Fields f = json::fields(json::embed<&R::ListParams>(),
                                             json::field<&R::ReviewCycleID>("review_cycle_id"));
  return f;
}

const json::Fields& ListReviewTasksForMemberParams::jsonFields() {
  using R = ListReviewTasksForMemberParams;
  // Embedded list options plus two IDs, both of which are always written.
  static const json::Fields f =
      json::fields(json::embed<&R::ListParams>(), json::field<&R::MemberID>("member_id"),
                   json::field<&R::ReviewCycleID>("review_cycle_id"));
  return f;
}

const json::Fields& ListReviewTasksForReportingLineParams::jsonFields() {
  using R = ListReviewTasksForReportingLineParams;
  // Only recurse is omitEmpty. manager_member_id and review_cycle_id are always written, with the
  // list options embedded beside them.
  static const json::Fields f = json::fields(json::embed<&R::ListParams>(),
                                             json::field<&R::ManagerMemberID>("manager_member_id"),
                                             json::field<&R::ReviewCycleID>("review_cycle_id"),
                                             json::field<&R::Recurse>("recurse", json::omitEmpty));
  return f;
}

const json::Fields& ListRevieweesParams::jsonFields() {
  using R = ListRevieweesParams;
  // The two include flags are omitEmpty; the embedded list options and review_cycle_id are not.
  static const json::Fields f =
      json::fields(json::embed<&R::ListParams>(), json::field<&R::ReviewCycleID>("review_cycle_id"),
                   json::field<&R::IncludeReviewAnswers>("include_review_answers", json::omitEmpty),
                   json::field<&R::IncludeReviews>("include_reviews", json::omitEmpty));
  return f;
}

const json::Fields& ListReviewsForReviewCycleParams::jsonFields() {
  using R = ListReviewsForReviewCycleParams;
  // Same layout as the table of ListRevieweesParams: embedded list options, an always-written
  // review_cycle_id and two omitEmpty include flags.
  static const json::Fields f =
      json::fields(json::embed<&R::ListParams>(), json::field<&R::ReviewCycleID>("review_cycle_id"),
                   json::field<&R::IncludeAnswers>("include_answers", json::omitEmpty),
                   json::field<&R::IncludeReviewee>("include_reviewee", json::omitEmpty));
  return f;
}

const json::Fields& ListReviewsForReviewerParams::jsonFields() {
  using R = ListReviewsForReviewerParams;
  // review_cycle_id and reviewer_member_id are both always written, and only include_answer may
  // drop out.
  static const json::Fields f =
      json::fields(json::embed<&R::ListParams>(), json::field<&R::ReviewCycleID>("review_cycle_id"),
                   json::field<&R::ReviewerMemberID>("reviewer_member_id"),
                   json::field<&R::IncludeAnswer>("include_answer", json::omitEmpty));
  return f;
}

const json::Fields& GetReviewCycleSummaryParams::jsonFields() {
  using R = GetReviewCycleSummaryParams;
  // The summary is named by its own key, review_cycle_summary_id, rather than by review_cycle_id.
  static const json::Fields f =
      json::fields(json::field<&R::ReviewCycleSummaryID>("review_cycle_summary_id"));
  return f;
}

const json::Fields& Competency::jsonFields() {
  using R = Competency;
  // Answer type with just id and name, both listed without omitEmpty.
  static const json::Fields f =
      json::fields(json::field<&R::ID>("id"), json::field<&R::Name>("name"));
  return f;
}

const json::Fields& ReviewAnswerStrengthCompetency::jsonFields() {
  using R = ReviewAnswerStrengthCompetency;
  // Links one review answer to one competency by their IDs. The nested competency object is the
  // only omitEmpty key here, so it is the one key that may be absent.
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::ReviewAnswerID>("review_answer_id"),
      json::field<&R::CompetencyID>("competency_id"), json::field<&R::InsertedAt>("inserted_at"),
      json::field<&R::UpdatedAt>("updated_at"),
      json::field<&R::Competency>("competency", json::omitEmpty));
  return f;
}

const json::Fields& ReviewAnswer::jsonFields() {
  using R = ReviewAnswer;
  // The text parts and the three ratings have no omitEmpty, while the two competency lists do. In
  // UpdateReviewAnswerParams, the same parts are all omitEmpty.
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::ReviewID>("review_id"), json::field<&R::Accomplishments>("accomplishments"),
      json::field<&R::DeliveryMisses>("delivery_misses"),
      json::field<&R::Opportunities>("opportunities"), json::field<&R::Strengths>("strengths"),
      json::field<&R::ClosingRemarks>("closing_remarks"),
      json::field<&R::DeliveryRating>("delivery_rating"),
      json::field<&R::BehaviourRating>("behaviour_rating"),
      json::field<&R::PerformanceRating>("performance_rating"),
      json::field<&R::InsertedAt>("inserted_at"), json::field<&R::UpdatedAt>("updated_at"),
      json::field<&R::StrengthCompetencies>("strength_competencies", json::omitEmpty),
      json::field<&R::GrowthCompetencies>("growth_competencies", json::omitEmpty));
  return f;
}

const json::Fields& ReviewCycle::jsonFields() {
  using R = ReviewCycle;
  // Holds the keys of CreateReviewCycleParams plus id, organization_id, status and the two
  // timestamps. Here due_date_calibration has no omitEmpty, unlike in the create request, and only
  // the nested reviewees list is omitEmpty.
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::ReviewCycleType>("review_cycle_type"),
      json::field<&R::ReviewPeriodStartDate>("review_period_start_date"),
      json::field<&R::ReviewPeriodEndDate>("review_period_end_date"),
      json::field<&R::DueDateLaunch>("due_date_launch"),
      json::field<&R::DueDateIndividualReviews>("due_date_individual_reviews"),
      json::field<&R::DueDateManagerReviews>("due_date_manager_reviews"),
      json::field<&R::DueDateCalibration>("due_date_calibration"),
      json::field<&R::DueDateSharing>("due_date_sharing"),
      json::field<&R::DueDateSigning>("due_date_signing"),
      json::field<&R::AddPeerReviewsSameManager>("add_peer_reviews_same_manager"),
      json::field<&R::AddUpwardReviews>("add_upward_reviews"), json::field<&R::Status>("status"),
      json::field<&R::InsertedAt>("inserted_at"), json::field<&R::UpdatedAt>("updated_at"),
      json::field<&R::Reviewees>("reviewees", json::omitEmpty));
  return f;
}

const json::Fields& Reviewee::jsonFields() {
  using R = Reviewee;
  // review_cycle and reviews are nested and omitEmpty. Because Review in turn has an omitEmpty
  // reviewee key, the two types nest in both directions, while each table lists only its own
  // direct members.
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::ReviewCycleID>("review_cycle_id"), json::field<&R::MemberID>("member_id"),
      json::field<&R::InsertedAt>("inserted_at"), json::field<&R::UpdatedAt>("updated_at"),
      json::field<&R::ReviewCycle>("review_cycle", json::omitEmpty),
      json::field<&R::Reviews>("reviews", json::omitEmpty));
  return f;
}

const json::Fields& Review::jsonFields() {
  using R = Review;
  // answer and reviewee are the nested, omitEmpty keys. The include flags of GetReviewParams,
  // ListReviewsForReviewCycleParams and ListReviewsForReviewerParams carry matching names.
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::RevieweeID>("reviewee_id"),
      json::field<&R::ReviewerMemberID>("reviewer_member_id"),
      json::field<&R::ReviewType>("review_type"), json::field<&R::Status>("status"),
      json::field<&R::SharingPreference>("sharing_preference"),
      json::field<&R::InsertedAt>("inserted_at"), json::field<&R::UpdatedAt>("updated_at"),
      json::field<&R::Answer>("answer", json::omitEmpty),
      json::field<&R::Reviewee>("reviewee", json::omitEmpty));
  return f;
}

const json::Fields& ReviewTask::jsonFields() {
  using R = ReviewTask;
  // A flat record of sixteen keys, with no nested object and no omitEmpty. It holds review_status
  // beside its own status, and due_date next to an is_overdue flag.
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::ReviewCycleID>("review_cycle_id"), json::field<&R::ReviewID>("review_id"),
      json::field<&R::RevieweeID>("reviewee_id"), json::field<&R::ReviewType>("review_type"),
      json::field<&R::ReviewStatus>("review_status"), json::field<&R::TaskType>("task_type"),
      json::field<&R::Status>("status"), json::field<&R::BlockedReason>("blocked_reason"),
      json::field<&R::CyclePhase>("cycle_phase"), json::field<&R::DueDate>("due_date"),
      json::field<&R::IsOverdue>("is_overdue"), json::field<&R::OwnerMemberID>("owner_member_id"),
      json::field<&R::ReviewerMemberID>("reviewer_member_id"),
      json::field<&R::RevieweeMemberID>("reviewee_member_id"));
  return f;
}

const json::Fields& ReviewCycleSummary::jsonFields() {
  using R = ReviewCycleSummary;
  // Begins with the same sixteen keys as ReviewCycle, without reviewees, then adds counts and
  // averages. The rating counts come in three groups of five keys, one per rating value from 1 to
  // 5, for performance, delivery and behaviour. That makes fifteen count keys, and none of the
  // keys here is omitEmpty.
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::ReviewCycleType>("review_cycle_type"),
      json::field<&R::ReviewPeriodStartDate>("review_period_start_date"),
      json::field<&R::ReviewPeriodEndDate>("review_period_end_date"),
      json::field<&R::DueDateLaunch>("due_date_launch"),
      json::field<&R::DueDateIndividualReviews>("due_date_individual_reviews"),
      json::field<&R::DueDateManagerReviews>("due_date_manager_reviews"),
      json::field<&R::DueDateCalibration>("due_date_calibration"),
      json::field<&R::DueDateSharing>("due_date_sharing"),
      json::field<&R::DueDateSigning>("due_date_signing"),
      json::field<&R::AddPeerReviewsSameManager>("add_peer_reviews_same_manager"),
      json::field<&R::AddUpwardReviews>("add_upward_reviews"), json::field<&R::Status>("status"),
      json::field<&R::InsertedAt>("inserted_at"), json::field<&R::UpdatedAt>("updated_at"),
      json::field<&R::RevieweeCount>("reviewee_count"),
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
      json::field<&R::AvgPerformanceRating>("avg_performance_rating"),
      json::field<&R::AvgDeliveryRating>("avg_delivery_rating"),
      json::field<&R::AvgBehaviourRating>("avg_behaviour_rating"),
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

const json::Fields& RevieweeResultsSummary::jsonFields() {
  using R = RevieweeResultsSummary;
  // One flat row per reviewee, with no nested object and no omitEmpty. After the reviewee's IDs
  // come the member's name, status and current job, the organization unit, the manager, and a
  // separate manager_review_ person with IDs, name and status. Manager and self reviews then give
  // a status, three ratings and _9box variants for delivery and behaviour only. Peer and upward
  // reviews each give a count, plus an average and a standard deviation per rating.
  static const json::Fields f = json::fields(
      json::field<&R::RevieweeID>("reviewee_id"),
      json::field<&R::OrganizationID>("organization_id"), json::field<&R::MemberID>("member_id"),
      json::field<&R::AccountID>("account_id"), json::field<&R::ReviewCycleID>("review_cycle_id"),
      json::field<&R::MemberFullName>("member_full_name"),
      json::field<&R::MemberPreferredName>("member_preferred_name"),
      json::field<&R::MemberStatus>("member_status"),
      json::field<&R::CurrentJobTitle>("current_job_title"),
      json::field<&R::CurrentJobGrade>("current_job_grade"),
      json::field<&R::CurrentJobLevel>("current_job_level"),
      json::field<&R::CurrentJobLevelName>("current_job_level_name"),
      json::field<&R::CurrentJobRole>("current_job_role"),
      json::field<&R::CurrentJobFamily>("current_job_family"),
      json::field<&R::CurrentJobGroup>("current_job_group"),
      json::field<&R::CurrentEmploymentType>("current_employment_type"),
      json::field<&R::OrganizationUnitID>("organization_unit_id"),
      json::field<&R::OrganizationUnitName>("organization_unit_name"),
      json::field<&R::ManagerMemberID>("manager_member_id"),
      json::field<&R::ManagerAccountID>("manager_account_id"),
      json::field<&R::ManagerMemberFullName>("manager_member_full_name"),
      json::field<&R::ManagerMemberPreferredName>("manager_member_preferred_name"),
      json::field<&R::ManagerMemberStatus>("manager_member_status"),
      json::field<&R::ManagerReviewMemberID>("manager_review_member_id"),
      json::field<&R::ManagerReviewAccountID>("manager_review_account_id"),
      json::field<&R::ManagerReviewMemberFullName>("manager_review_member_full_name"),
      json::field<&R::ManagerReviewMemberPreferredName>("manager_review_member_preferred_name"),
      json::field<&R::ManagerReviewMemberStatus>("manager_review_member_status"),
      json::field<&R::ManagerReviewStatus>("manager_review_status"),
      json::field<&R::ManagerReviewDeliveryRating>("manager_review_delivery_rating"),
      json::field<&R::ManagerReviewDeliveryRating9box>("manager_review_delivery_rating_9box"),
      json::field<&R::ManagerReviewBehaviourRating>("manager_review_behaviour_rating"),
      json::field<&R::ManagerReviewBehaviourRating9box>("manager_review_behaviour_rating_9box"),
      json::field<&R::ManagerReviewPerformanceRating>("manager_review_performance_rating"),
      json::field<&R::SelfReviewStatus>("self_review_status"),
      json::field<&R::SelfReviewDeliveryRating>("self_review_delivery_rating"),
      json::field<&R::SelfReviewDeliveryRating9box>("self_review_delivery_rating_9box"),
      json::field<&R::SelfReviewBehaviourRating>("self_review_behaviour_rating"),
      json::field<&R::SelfReviewBehaviourRating9box>("self_review_behaviour_rating_9box"),
      json::field<&R::SelfReviewPerformanceRating>("self_review_performance_rating"),
      json::field<&R::PeerReviewCount>("peer_review_count"),
      json::field<&R::PeerReviewDeliveryRatingAvg>("peer_review_delivery_rating_avg"),
      json::field<&R::PeerReviewBehaviourRatingAvg>("peer_review_behaviour_rating_avg"),
      json::field<&R::PeerReviewPerformanceRatingAvg>("peer_review_performance_rating_avg"),
      json::field<&R::PeerReviewDeliveryRatingStddev>("peer_review_delivery_rating_stddev"),
      json::field<&R::PeerReviewBehaviourRatingStddev>("peer_review_behaviour_rating_stddev"),
      json::field<&R::PeerReviewPerformanceRatingStddev>("peer_review_performance_rating_stddev"),
      json::field<&R::UpwardReviewCount>("upward_review_count"),
      json::field<&R::UpwardReviewDeliveryRatingAvg>("upward_review_delivery_rating_avg"),
      json::field<&R::UpwardReviewBehaviourRatingAvg>("upward_review_behaviour_rating_avg"),
      json::field<&R::UpwardReviewPerformanceRatingAvg>("upward_review_performance_rating_avg"),
      json::field<&R::UpwardReviewDeliveryRatingStddev>("upward_review_delivery_rating_stddev"),
      json::field<&R::UpwardReviewBehaviourRatingStddev>("upward_review_behaviour_rating_stddev"),
      json::field<&R::UpwardReviewPerformanceRatingStddev>(
          "upward_review_performance_rating_stddev"));
  return f;
}

// ---- operations ----------------------------------------------------------------

Result<APIResponse<ReviewCycle>> ReviewsOperations::CreateReviewCycle(
    std::string_view organizationID, const CreateReviewCycleParams& params) const {
  // This is the shape of every operation below. post receives the answer type as its template
  // argument, along with the path template and the placeholder name, which is the :organization_id
  // segment without its colon. It also receives the caller's organizationID and params, and its
  // Result is returned as is. Each path starts with v1/o/:organization_id/reviews/ and ends in the
  // action's name.
  return self(*this).post<APIResponse<ReviewCycle>>(
      "v1/o/:organization_id/reviews/create-review-cycle", "organization_id", organizationID,
      params);
}

Result<APIResponse<ReviewCycle>> ReviewsOperations::GetReviewCycle(
    std::string_view organizationID, const GetReviewCycleParams& params) const {
  // Even reads such as this one call post. The action is chosen by the last path segment, and the
  // cycle is chosen by ReviewCycleID in params.
  return self(*this).post<APIResponse<ReviewCycle>>(
      "v1/o/:organization_id/reviews/get-review-cycle", "organization_id", organizationID, params);
}

Result<APIResponse<ReviewCycle>> ReviewsOperations::PublishReviewCycle(
    std::string_view organizationID, const PublishReviewCycleParams& params) const {
  // Publish, pause, resume, open sharing, complete and cancel differ only in their last path
  // segment and their params type. All six answer with a ReviewCycle.
  return self(*this).post<APIResponse<ReviewCycle>>(
      "v1/o/:organization_id/reviews/publish-review-cycle", "organization_id", organizationID,
      params);
}

Result<APIResponse<ReviewCycle>> ReviewsOperations::PauseReviewCycle(
    std::string_view organizationID, const PauseReviewCycleParams& params) const {
  return self(*this).post<APIResponse<ReviewCycle>>(
      "v1/o/:organization_id/reviews/pause-review-cycle", "organization_id", organizationID,
      params);
}

Result<APIResponse<ReviewCycle>> ReviewsOperations::ResumeReviewCycle(
    std::string_view organizationID, const ResumeReviewCycleParams& params) const {
  return self(*this).post<APIResponse<ReviewCycle>>(
      "v1/o/:organization_id/reviews/resume-review-cycle", "organization_id", organizationID,
      params);
}

Result<APIResponse<ReviewCycle>> ReviewsOperations::OpenReviewCycleSharing(
    std::string_view organizationID, const OpenReviewCycleSharingParams& params) const {
  return self(*this).post<APIResponse<ReviewCycle>>(
      "v1/o/:organization_id/reviews/open-review-cycle-sharing", "organization_id", organizationID,
      params);
}

Result<APIResponse<ReviewCycle>> ReviewsOperations::CompleteReviewCycle(
    std::string_view organizationID, const CompleteReviewCycleParams& params) const {
  return self(*this).post<APIResponse<ReviewCycle>>(
      "v1/o/:organization_id/reviews/complete-review-cycle", "organization_id", organizationID,
      params);
}

Result<APIResponse<ReviewCycle>> ReviewsOperations::CancelReviewCycle(
    std::string_view organizationID, const CancelReviewCycleParams& params) const {
  return self(*this).post<APIResponse<ReviewCycle>>(
      "v1/o/:organization_id/reviews/cancel-review-cycle", "organization_id", organizationID,
      params);
}

Result<APIListResponse<Review>> ReviewsOperations::ListReviewsForReviewCycle(
    std::string_view organizationID, const ListReviewsForReviewCycleParams& params) const {
  // List calls name APIListResponse instead of APIResponse. Paging options ride inside params,
  // through the embedded ListParams wherever the params table has one.
  return self(*this).post<APIListResponse<Review>>(
      "v1/o/:organization_id/reviews/list-reviews-for-review-cycle", "organization_id",
      organizationID, params);
}

Result<APIListResponse<Review>> ReviewsOperations::ListReviewsForReviewer(
    std::string_view organizationID, const ListReviewsForReviewerParams& params) const {
  // The reviewer comes from reviewer_member_id in params, since the path carries only the
  // organization.
  return self(*this).post<APIListResponse<Review>>(
      "v1/o/:organization_id/reviews/list-reviews-for-reviewer", "organization_id", organizationID,
      params);
}

Result<APIListResponse<Review>> ReviewsOperations::ListManagerReviewsForMember(
    std::string_view organizationID, const ListManagerReviewsForMemberParams& params) const {
  // Answers with a list, although its params table holds only member_id and embeds no list
  // options.
  return self(*this).post<APIListResponse<Review>>(
      "v1/o/:organization_id/reviews/list-manager-reviews-for-member", "organization_id",
      organizationID, params);
}

Result<APIResponse<Review>> ReviewsOperations::GetReview(std::string_view organizationID,
                                                         const GetReviewParams& params) const {
  // GetReviewParams' include_answer shares its name with Review's omitEmpty answer key. When the
  // flag is dropped as empty, the object sent holds only review_id.
  return self(*this).post<APIResponse<Review>>("v1/o/:organization_id/reviews/get-review",
                                               "organization_id", organizationID, params);
}

Result<APIResponse<Review>> ReviewsOperations::UpdateReviewAnswer(
    std::string_view organizationID, const UpdateReviewAnswerParams& params) const {
  // Answers with a Review rather than a ReviewAnswer. The answer parts travel in params, and each
  // part is dropped when empty.
  return self(*this).post<APIResponse<Review>>("v1/o/:organization_id/reviews/update-review-answer",
                                               "organization_id", organizationID, params);
}

Result<APIResponse<Review>> ReviewsOperations::MarkReviewReady(
    std::string_view organizationID, const MarkReviewReadyParams& params) const {
  // Mark ready, share, sign and decline each act on one review through their own path segment, and
  // each answers with a Review.
  return self(*this).post<APIResponse<Review>>("v1/o/:organization_id/reviews/mark-review-ready",
                                               "organization_id", organizationID, params);
}

Result<APIResponse<Review>> ReviewsOperations::ShareReview(std::string_view organizationID,
                                                           const ShareReviewParams& params) const {
  return self(*this).post<APIResponse<Review>>("v1/o/:organization_id/reviews/share-review",
                                               "organization_id", organizationID, params);
}

Result<APIResponse<Review>> ReviewsOperations::SignReview(std::string_view organizationID,
                                                          const SignReviewParams& params) const {
  return self(*this).post<APIResponse<Review>>("v1/o/:organization_id/reviews/sign-review",
                                               "organization_id", organizationID, params);
}

Result<APIResponse<Review>> ReviewsOperations::DeclineReview(
    std::string_view organizationID, const DeclineReviewParams& params) const {
  return self(*this).post<APIResponse<Review>>("v1/o/:organization_id/reviews/decline-review",
                                               "organization_id", organizationID, params);
}

Result<APIListResponse<Reviewee>> ReviewsOperations::ListReviewees(
    std::string_view organizationID, const ListRevieweesParams& params) const {
  // Answers with Reviewee rows. The include flags in params are named after the reviews and review
  // answers that a Reviewee may nest under its omitEmpty reviews key.
  return self(*this).post<APIListResponse<Reviewee>>("v1/o/:organization_id/reviews/list-reviewees",
                                                     "organization_id", organizationID, params);
}

Result<APIListResponse<ReviewTask>> ReviewsOperations::ListReviewTasks(
    std::string_view organizationID, const ListReviewTasksParams& params) const {
  // The three task listings share ReviewTask as the row type and differ only in their params. They
  // select by cycle, by member and cycle, or by manager and cycle with an optional recurse.
  return self(*this).post<APIListResponse<ReviewTask>>(
      "v1/o/:organization_id/reviews/list-review-tasks", "organization_id", organizationID, params);
}

Result<APIListResponse<ReviewTask>> ReviewsOperations::ListReviewTasksForMember(
    std::string_view organizationID, const ListReviewTasksForMemberParams& params) const {
  return self(*this).post<APIListResponse<ReviewTask>>(
      "v1/o/:organization_id/reviews/list-review-tasks-for-member", "organization_id",
      organizationID, params);
}

Result<APIListResponse<ReviewTask>> ReviewsOperations::ListReviewTasksForReportingLine(
    std::string_view organizationID, const ListReviewTasksForReportingLineParams& params) const {
  return self(*this).post<APIListResponse<ReviewTask>>(
      "v1/o/:organization_id/reviews/list-review-tasks-for-reporting-line", "organization_id",
      organizationID, params);
}

Result<APIListResponse<Competency>> ReviewsOperations::ListCompetencies(
    std::string_view organizationID, const ListCompetenciesParams& params) const {
  // Answers with Competency rows, each holding an id and a name.
  return self(*this).post<APIListResponse<Competency>>(
      "v1/o/:organization_id/reviews/list-competencies", "organization_id", organizationID, params);
}

Result<APIResponse<ReviewCycleSummary>> ReviewsOperations::GetReviewCycleSummary(
    std::string_view organizationID, const GetReviewCycleSummaryParams& params) const {
  // Fetches a single ReviewCycleSummary by its own summary ID.
  return self(*this).post<APIResponse<ReviewCycleSummary>>(
      "v1/o/:organization_id/reviews/get-review-cycle-summary", "organization_id", organizationID,
      params);
}

Result<APIListResponse<ReviewCycleSummary>> ReviewsOperations::ListReviewCycleSummaries(
    std::string_view organizationID, const ListReviewCycleSummariesParams& params) const {
  // The list counterpart of the call above, with the same ReviewCycleSummary rows.
  return self(*this).post<APIListResponse<ReviewCycleSummary>>(
      "v1/o/:organization_id/reviews/list-review-cycle-summaries", "organization_id",
      organizationID, params);
}

Result<APIListResponse<RevieweeResultsSummary>> ReviewsOperations::ListRevieweeResultsSummaries(
    std::string_view organizationID, const ListRevieweeResultsSummariesParams& params) const {
  // Answers with RevieweeResultsSummary rows, one flat record per reviewee.
  return self(*this).post<APIListResponse<RevieweeResultsSummary>>(
      "v1/o/:organization_id/reviews/list-reviewee-results-summaries", "organization_id",
      organizationID, params);
}

}  // namespace kt::api
