/*
 * Declares the request parameter structs, the record types and the operation set for review
 * cycles, reviews, reviewees, review tasks, competencies and their summaries. Each call on
 * ReviewsOperations takes an organization ID and one params struct, and returns a Result wrapping
 * either an APIResponse of one record or an APIListResponse of many. Every struct here supplies
 * its field table through a static jsonFields(), the one hook all these types share with the json
 * layer. The record types point at each other in a loop: a cycle holds reviewees, a reviewee
 * points back at its cycle and holds reviews, and a review points at its reviewee and its answer.
 * Forward declarations and pointer members let that nest be declared in one header.
 */
#pragma once
// Reviews: review cycles and their lifecycle, reviews with their answers and
// actions, reviewees, review tasks, competencies and the review summaries.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/common.h"
#include "api/entities.h"

namespace kt::api {

// Holds only the cycle ID. The six cycle actions below are aliases of this one type, so a field
// added here is added to every one of them, and the compiler accepts any of them where another is
// expected.
struct GetReviewCycleParams {
  std::string ReviewCycleID{};
  static const json::Fields& jsonFields();
};
using PublishReviewCycleParams = GetReviewCycleParams;
using PauseReviewCycleParams = GetReviewCycleParams;
using ResumeReviewCycleParams = GetReviewCycleParams;
using OpenReviewCycleSharingParams = GetReviewCycleParams;
using CompleteReviewCycleParams = GetReviewCycleParams;
using CancelReviewCycleParams = GetReviewCycleParams;

// The single-review actions use the same pattern: Share, Sign and Decline are this exact type, so
// each carries only the review ID and they stay interchangeable at compile time.
struct MarkReviewReadyParams {
  std::string ReviewID{};
  static const json::Fields& jsonFields();
};
using ShareReviewParams = MarkReviewReadyParams;
using SignReviewParams = MarkReviewReadyParams;
using DeclineReviewParams = MarkReviewReadyParams;

// A list answer without list parameters: the member alone.
struct ListManagerReviewsForMemberParams {
  std::string MemberID{};
  static const json::Fields& jsonFields();
};

struct CreateReviewCycleParams {
  bool AddPeerReviewsSameManager = false;
  bool AddUpwardReviews = false;
  // Dates are plain strings that default to empty, so nothing in this struct checks their format
  // or their order. ReviewCycleType is a bare integer that stays 0 unless set.
  std::string DueDateIndividualReviews{};
  std::string DueDateLaunch{};
  std::string DueDateManagerReviews{};
  std::string DueDateSharing{};
  std::string DueDateSigning{};
  std::int64_t ReviewCycleType = 0;
  std::string ReviewPeriodEndDate{};
  std::string ReviewPeriodStartDate{};
  // In ReviewCycle this date is optional, but here an unset calibration date is just the empty
  // string, so on the request side absent and empty cannot be told apart.
  std::string DueDateCalibration{};
  static const json::Fields& jsonFields();
};

struct GetReviewParams {
  std::string ReviewID{};
  bool IncludeAnswer = false;
  static const json::Fields& jsonFields();
};

// The competency lists pass through unchanged, each element an object of any keys.
struct UpdateReviewAnswerParams {
  // Ratings default to 0 and text fields to empty strings, so a params object with only ReviewID
  // set still holds a value for every field. No field here is optional, so none can be marked as
  // left out.
  std::string ReviewID{};
  std::string Accomplishments{};
  std::int64_t BehaviourRating = 0;
  std::string ClosingRemarks{};
  std::string DeliveryMisses{};
  std::int64_t DeliveryRating = 0;
  std::vector<json::Object> GrowthCompetencies{};
  std::string Opportunities{};
  std::int64_t PerformanceRating = 0;
  std::vector<json::Object> StrengthCompetencies{};
  std::string Strengths{};
  static const json::Fields& jsonFields();
};

using ListCompetenciesParams = ListOnlyParams;

struct ListReviewTasksParams {
  // Qualified as api::ListParams because the member shares the type's name. Once the member is
  // declared, the unqualified name inside the class would change meaning, which C++ does not
  // allow. The same qualification recurs on each such member below.
  api::ListParams ListParams{};
  std::string ReviewCycleID{};
  static const json::Fields& jsonFields();
};
// The reviewee results of one cycle are asked for with the same keys.
using ListRevieweeResultsSummariesParams = ListReviewTasksParams;

struct ListReviewTasksForMemberParams {
  api::ListParams ListParams{};
  std::string MemberID{};
  std::string ReviewCycleID{};
  static const json::Fields& jsonFields();
};

struct ListReviewTasksForReportingLineParams {
  api::ListParams ListParams{};
  std::string ManagerMemberID{};
  std::string ReviewCycleID{};
  bool Recurse = false;
  static const json::Fields& jsonFields();
};

struct ListRevieweesParams {
  api::ListParams ListParams{};
  std::string ReviewCycleID{};
  bool IncludeReviewAnswers = false;
  bool IncludeReviews = false;
  static const json::Fields& jsonFields();
};

struct ListReviewsForReviewCycleParams {
  api::ListParams ListParams{};
  std::string ReviewCycleID{};
  bool IncludeAnswers = false;
  bool IncludeReviewee = false;
  static const json::Fields& jsonFields();
};

struct ListReviewsForReviewerParams {
  api::ListParams ListParams{};
  std::string ReviewCycleID{};
  std::string ReviewerMemberID{};
  bool IncludeAnswer = false;
  static const json::Fields& jsonFields();
};

struct GetReviewCycleSummaryParams {
  std::string ReviewCycleSummaryID{};
  static const json::Fields& jsonFields();
};
using ListReviewCycleSummariesParams = ListOnlyParams;

// ---- records ------------------------------------------------------------------
// A cycle holds its reviewees, a reviewee its cycle and its reviews, a review
// its reviewee and its answer: nested single records are held by reference, to
// whatever depth the platform sends.

struct Reviewee;
struct Review;
// Vectors of these types, declared further down, take no {} initializer: it
// would need the vector's constructor while the element type is incomplete.

struct Competency {
  std::string ID{};
  std::string Name{};
  static const json::Fields& jsonFields();
};

// A link between an answer and a competency.
struct ReviewAnswerStrengthCompetency {
  // Growth links reuse this exact type through the alias below, so any field added for one kind of
  // link appears on both.
  std::string ID{};
  std::string OrganizationID{};
  std::string ReviewAnswerID{};
  std::string CompetencyID{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  // Held by value in a std::optional, which works because Competency is complete above. It stays
  // empty when no nested competency is held.
  std::optional<api::Competency> Competency{};
  static const json::Fields& jsonFields();
};
using ReviewAnswerGrowthCompetency = ReviewAnswerStrengthCompetency;

struct ReviewAnswer {
  std::string ID{};
  std::string OrganizationID{};
  std::string ReviewID{};
  // The text fields and ratings are optional, so an answer can tell an unset value apart from an
  // empty string or a rating of 0. ID, ReviewID and the timestamps are plain strings defaulting to
  // empty.
  std::optional<std::string> Accomplishments{};
  std::optional<std::string> DeliveryMisses{};
  std::optional<std::string> Opportunities{};
  std::optional<std::string> Strengths{};
  std::optional<std::string> ClosingRemarks{};
  std::optional<std::int64_t> DeliveryRating{};
  std::optional<std::int64_t> BehaviourRating{};
  std::optional<std::int64_t> PerformanceRating{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  // Held by value with a {} initializer, which is allowed here because the link type is already
  // complete.
  std::vector<ReviewAnswerStrengthCompetency> StrengthCompetencies{};
  std::vector<ReviewAnswerGrowthCompetency> GrowthCompetencies{};
  static const json::Fields& jsonFields();
};

// Carries the same dates and flags as CreateReviewCycleParams, plus Status and timestamps.
// DueDateCalibration is the only date that is optional.
struct ReviewCycle {
  std::string ID{};
  std::string OrganizationID{};
  std::int64_t ReviewCycleType = 0;
  std::string ReviewPeriodStartDate{};
  std::string ReviewPeriodEndDate{};
  std::string DueDateLaunch{};
  std::string DueDateIndividualReviews{};
  std::string DueDateManagerReviews{};
  std::optional<std::string> DueDateCalibration{};
  std::string DueDateSharing{};
  std::string DueDateSigning{};
  bool AddPeerReviewsSameManager = false;
  bool AddUpwardReviews = false;
  std::int64_t Status = 0;
  std::string InsertedAt{};
  std::string UpdatedAt{};
  std::vector<Reviewee> Reviewees;
  static const json::Fields& jsonFields();
};

struct Reviewee {
  std::string ID{};
  std::string OrganizationID{};
  std::string ReviewCycleID{};
  std::string MemberID{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  // A shared_ptr, so copying a Reviewee shares the cycle object rather than duplicating it. An
  // empty pointer means no cycle is attached, so code that follows it must check for null first.
  std::shared_ptr<api::ReviewCycle> ReviewCycle{};
  std::vector<Review> Reviews;
  static const json::Fields& jsonFields();
};

struct Review {
  std::string ID{};
  std::string OrganizationID{};
  std::string RevieweeID{};
  std::string ReviewerMemberID{};
  std::int64_t ReviewType = 0;
  std::int64_t Status = 0;
  std::optional<std::int64_t> SharingPreference{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  // Answer and Reviewee are shared_ptrs, so copies of a Review point to the same answer and
  // reviewee, and a change made through one copy shows through all of them. Either pointer may be
  // null.
  std::shared_ptr<ReviewAnswer> Answer{};
  std::shared_ptr<api::Reviewee> Reviewee{};
  static const json::Fields& jsonFields();
};

// One piece of work in a review cycle that falls to one member, its owner.
struct ReviewTask {
  // Five fields are optional: RevieweeID, ReviewType, ReviewStatus, BlockedReason and DueDate. The
  // member IDs and the phase, type and status codes are plain values with empty or 0 defaults, and
  // IsOverdue defaults to false.
  std::string ID{};
  std::string OrganizationID{};
  std::string ReviewCycleID{};
  std::string ReviewID{};
  std::optional<std::string> RevieweeID{};
  std::optional<std::int64_t> ReviewType{};
  std::optional<std::int64_t> ReviewStatus{};
  std::int64_t TaskType = 0;
  std::int64_t Status = 0;
  std::optional<std::int64_t> BlockedReason{};
  std::int64_t CyclePhase = 0;
  std::optional<std::string> DueDate{};
  bool IsOverdue = false;
  std::string OwnerMemberID{};
  std::string ReviewerMemberID{};
  std::string RevieweeMemberID{};
  static const json::Fields& jsonFields();
};

// ---- summaries --------------------------------------------------------------
// Averages and standard deviations may arrive as numbers or as strings holding one.

// A review cycle (without its reviewees) with its counters and rating statistics.
struct ReviewCycleSummary {
  // The first sixteen fields match ReviewCycle's scalar fields one for one and in the same order.
  // A field added to ReviewCycle is not picked up here on its own.
  std::string ID{};
  std::string OrganizationID{};
  std::int64_t ReviewCycleType = 0;
  std::string ReviewPeriodStartDate{};
  std::string ReviewPeriodEndDate{};
  std::string DueDateLaunch{};
  std::string DueDateIndividualReviews{};
  std::string DueDateManagerReviews{};
  std::optional<std::string> DueDateCalibration{};
  std::string DueDateSharing{};
  std::string DueDateSigning{};
  bool AddPeerReviewsSameManager = false;
  bool AddUpwardReviews = false;
  std::int64_t Status = 0;
  std::string InsertedAt{};
  std::string UpdatedAt{};
  // Counters are plain int64 values defaulting to 0, so a zero count and a count never set look
  // the same.
  std::int64_t RevieweeCount = 0;
  std::int64_t TotalReviews = 0;
  std::int64_t SelfReviews = 0;
  std::int64_t PeerReviews = 0;
  std::int64_t UpwardReviews = 0;
  std::int64_t ManagerReviews = 0;
  std::int64_t ReviewsCreated = 0;
  std::int64_t ReviewsStarted = 0;
  std::int64_t ReviewsReady = 0;
  std::int64_t ReviewsShared = 0;
  std::int64_t ReviewsSigned = 0;
  std::int64_t ReviewsDeclined = 0;
  std::int64_t ReviewsCancelled = 0;
  std::int64_t ReviewsWithAnswers = 0;
  // The three averages are optional while every counter is not, so an average can stay empty
  // instead of reading as 0.
  std::optional<StringFloat> AvgPerformanceRating{};
  std::optional<StringFloat> AvgDeliveryRating{};
  std::optional<StringFloat> AvgBehaviourRating{};
  // Fifteen counters, five per rating kind, kept as separate fields rather than an array, so code
  // that walks them has to name each one.
  std::int64_t PerformanceRating1Count = 0;
  std::int64_t PerformanceRating2Count = 0;
  std::int64_t PerformanceRating3Count = 0;
  std::int64_t PerformanceRating4Count = 0;
  std::int64_t PerformanceRating5Count = 0;
  std::int64_t DeliveryRating1Count = 0;
  std::int64_t DeliveryRating2Count = 0;
  std::int64_t DeliveryRating3Count = 0;
  std::int64_t DeliveryRating4Count = 0;
  std::int64_t DeliveryRating5Count = 0;
  std::int64_t BehaviourRating1Count = 0;
  std::int64_t BehaviourRating2Count = 0;
  std::int64_t BehaviourRating3Count = 0;
  std::int64_t BehaviourRating4Count = 0;
  std::int64_t BehaviourRating5Count = 0;
  static const json::Fields& jsonFields();
};

// The results of one reviewee in one cycle, flattened; reviewee_id identifies it.
struct RevieweeResultsSummary {
  // Only the four IDs and the two review counts are plain values. Every other field is optional,
  // so each one can be absent independently of the rest.
  std::string RevieweeID{};
  std::string OrganizationID{};
  std::string MemberID{};
  std::optional<std::string> AccountID{};
  std::string ReviewCycleID{};
  std::optional<std::string> MemberFullName{};
  std::optional<std::string> MemberPreferredName{};
  std::optional<std::int64_t> MemberStatus{};
  std::optional<std::string> CurrentJobTitle{};
  std::optional<std::string> CurrentJobGrade{};
  std::optional<std::int64_t> CurrentJobLevel{};
  std::optional<std::string> CurrentJobLevelName{};
  std::optional<std::string> CurrentJobRole{};
  std::optional<std::string> CurrentJobFamily{};
  std::optional<std::string> CurrentJobGroup{};
  std::optional<std::string> CurrentEmploymentType{};
  std::optional<std::string> OrganizationUnitID{};
  std::optional<std::string> OrganizationUnitName{};
  std::optional<std::string> ManagerMemberID{};
  std::optional<std::string> ManagerAccountID{};
  std::optional<std::string> ManagerMemberFullName{};
  std::optional<std::string> ManagerMemberPreferredName{};
  std::optional<std::int64_t> ManagerMemberStatus{};
  std::optional<std::string> ManagerReviewMemberID{};
  std::optional<std::string> ManagerReviewAccountID{};
  std::optional<std::string> ManagerReviewMemberFullName{};
  std::optional<std::string> ManagerReviewMemberPreferredName{};
  std::optional<std::int64_t> ManagerReviewMemberStatus{};
  std::optional<std::int64_t> ManagerReviewStatus{};
  std::optional<std::int64_t> ManagerReviewDeliveryRating{};
  std::optional<std::int64_t> ManagerReviewDeliveryRating9box{};
  std::optional<std::int64_t> ManagerReviewBehaviourRating{};
  std::optional<std::int64_t> ManagerReviewBehaviourRating9box{};
  std::optional<std::int64_t> ManagerReviewPerformanceRating{};
  std::optional<std::int64_t> SelfReviewStatus{};
  std::optional<std::int64_t> SelfReviewDeliveryRating{};
  std::optional<std::int64_t> SelfReviewDeliveryRating9box{};
  std::optional<std::int64_t> SelfReviewBehaviourRating{};
  std::optional<std::int64_t> SelfReviewBehaviourRating9box{};
  std::optional<std::int64_t> SelfReviewPerformanceRating{};
  // The count defaults to 0 while its averages and deviations are optional StringFloat values, so
  // a count of 0 next to empty statistics is a consistent state. The upward block below follows
  // the same layout.
  std::int64_t PeerReviewCount = 0;
  std::optional<StringFloat> PeerReviewDeliveryRatingAvg{};
  std::optional<StringFloat> PeerReviewBehaviourRatingAvg{};
  std::optional<StringFloat> PeerReviewPerformanceRatingAvg{};
  std::optional<StringFloat> PeerReviewDeliveryRatingStddev{};
  std::optional<StringFloat> PeerReviewBehaviourRatingStddev{};
  std::optional<StringFloat> PeerReviewPerformanceRatingStddev{};
  std::int64_t UpwardReviewCount = 0;
  std::optional<StringFloat> UpwardReviewDeliveryRatingAvg{};
  std::optional<StringFloat> UpwardReviewBehaviourRatingAvg{};
  std::optional<StringFloat> UpwardReviewPerformanceRatingAvg{};
  std::optional<StringFloat> UpwardReviewDeliveryRatingStddev{};
  std::optional<StringFloat> UpwardReviewBehaviourRatingStddev{};
  std::optional<StringFloat> UpwardReviewPerformanceRatingStddev{};
  static const json::Fields& jsonFields();
};

// Every method is const and takes the organization ID as a string_view plus one params struct by
// const reference. Single-record calls return Result<APIResponse<T>>, and list calls return
// Result<APIListResponse<T>>.
class ReviewsOperations {
 public:
  Result<APIResponse<ReviewCycle>> CreateReviewCycle(std::string_view organizationID,
                                                     const CreateReviewCycleParams& params) const;
  Result<APIResponse<ReviewCycle>> GetReviewCycle(std::string_view organizationID,
                                                  const GetReviewCycleParams& params) const;
  // Publish through Cancel all return the updated ReviewCycle and take params that are one aliased
  // type, so the compiler will not catch a params object built for one action being passed to
  // another.
  Result<APIResponse<ReviewCycle>> PublishReviewCycle(std::string_view organizationID,
                                                      const PublishReviewCycleParams& params) const;
  Result<APIResponse<ReviewCycle>> PauseReviewCycle(std::string_view organizationID,
                                                    const PauseReviewCycleParams& params) const;
  Result<APIResponse<ReviewCycle>> ResumeReviewCycle(std::string_view organizationID,
                                                     const ResumeReviewCycleParams& params) const;
  Result<APIResponse<ReviewCycle>> OpenReviewCycleSharing(
      std::string_view organizationID, const OpenReviewCycleSharingParams& params) const;
  Result<APIResponse<ReviewCycle>> CompleteReviewCycle(
      std::string_view organizationID, const CompleteReviewCycleParams& params) const;
  Result<APIResponse<ReviewCycle>> CancelReviewCycle(std::string_view organizationID,
                                                     const CancelReviewCycleParams& params) const;
  Result<APIListResponse<Review>> ListReviewsForReviewCycle(
      std::string_view organizationID, const ListReviewsForReviewCycleParams& params) const;
  Result<APIListResponse<Review>> ListReviewsForReviewer(
      std::string_view organizationID, const ListReviewsForReviewerParams& params) const;
  // Returns a list response although its params carry no ListParams, so the caller has no paging
  // fields to set for this list.
  Result<APIListResponse<Review>> ListManagerReviewsForMember(
      std::string_view organizationID, const ListManagerReviewsForMemberParams& params) const;
  Result<APIResponse<Review>> GetReview(std::string_view organizationID,
                                        const GetReviewParams& params) const;
  // Returns the whole Review rather than a ReviewAnswer alone. The answer sits behind
  // Review::Answer, which may be null.
  Result<APIResponse<Review>> UpdateReviewAnswer(std::string_view organizationID,
                                                 const UpdateReviewAnswerParams& params) const;
  Result<APIResponse<Review>> MarkReviewReady(std::string_view organizationID,
                                              const MarkReviewReadyParams& params) const;
  Result<APIResponse<Review>> ShareReview(std::string_view organizationID,
                                          const ShareReviewParams& params) const;
  Result<APIResponse<Review>> SignReview(std::string_view organizationID,
                                         const SignReviewParams& params) const;
  Result<APIResponse<Review>> DeclineReview(std::string_view organizationID,
                                            const DeclineReviewParams& params) const;
  // Reviewee records can carry nested Reviews and a ReviewCycle pointer. The params'
  // IncludeReviews and IncludeReviewAnswers flags are the only fields here tied to that nesting.
  Result<APIListResponse<Reviewee>> ListReviewees(std::string_view organizationID,
                                                  const ListRevieweesParams& params) const;
  Result<APIListResponse<ReviewTask>> ListReviewTasks(std::string_view organizationID,
                                                      const ListReviewTasksParams& params) const;
  Result<APIListResponse<ReviewTask>> ListReviewTasksForMember(
      std::string_view organizationID, const ListReviewTasksForMemberParams& params) const;
  Result<APIListResponse<ReviewTask>> ListReviewTasksForReportingLine(
      std::string_view organizationID, const ListReviewTasksForReportingLineParams& params) const;
  // Takes ListOnlyParams, the same type ListReviewCycleSummaries takes, so both lists are
  // requested with one shape.
  Result<APIListResponse<Competency>> ListCompetencies(std::string_view organizationID,
                                                       const ListCompetenciesParams& params) const;
  Result<APIResponse<ReviewCycleSummary>> GetReviewCycleSummary(
      std::string_view organizationID, const GetReviewCycleSummaryParams& params) const;
  Result<APIListResponse<ReviewCycleSummary>> ListReviewCycleSummaries(
      std::string_view organizationID, const ListReviewCycleSummariesParams& params) const;
  // Takes the same params type as ListReviewTasks, so a ReviewCycleID and ListParams built for
  // listing tasks can be passed here unchanged.
  Result<APIListResponse<RevieweeResultsSummary>> ListRevieweeResultsSummaries(
      std::string_view organizationID, const ListRevieweeResultsSummariesParams& params) const;
};

}  // namespace kt::api
