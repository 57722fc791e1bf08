#pragma once
// Display records of the domain data commands print: domains and invitations,
// reviews and review cycles, OKRs, tasks, accomplishments, insights and
// engagement surveys. They are filled from the API records through their JSON
// form; their keys, key order and omission rules are what --output json shows.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json_record.h"
#include "identity/identity.h"

namespace kt::identity {

// ---- organization data ------------------------------------------------------

struct Domain {
  std::string ID;
  std::string OrganizationID;
  std::string DomainName;  // "domain" (a member cannot share the record's name)
  std::string Status;
  std::string VerifiedAt;
  std::string InsertedAt;
  std::string UpdatedAt;
  static const json::Fields& jsonFields();

  std::string StatusOrDash() const;
};

struct Invitation {
  std::string ID;
  std::string Email;
  std::string RecipientEmail;
  std::optional<std::vector<std::string>> Roles;
  std::string Status;
  static const json::Fields& jsonFields();

  // Takes the recipient e-mail as the e-mail when the e-mail is empty.
  void Normalize();
};

// ---- reviews ----------------------------------------------------------------

struct Competency {
  std::string ID;
  std::string Name;
  static const json::Fields& jsonFields();
};

// A competency chosen in a review answer, as a strength or an area of growth.
struct AnswerCompetency {
  std::string ID;
  std::string CompetencyID;
  std::optional<identity::Competency> Competency;
  static const json::Fields& jsonFields();

  std::string CompetencyName() const;
};

struct ReviewAnswer {
  std::string ID;
  std::string ReviewID;
  std::string Accomplishments;
  std::string Opportunities;
  std::string Strengths;
  std::optional<std::int64_t> DeliveryRating;
  std::optional<std::int64_t> BehaviourRating;
  std::optional<std::int64_t> PerformanceRating;
  std::vector<AnswerCompetency> StrengthCompetencies;
  std::vector<AnswerCompetency> GrowthCompetencies;
  std::string InsertedAt;
  std::string UpdatedAt;
  static const json::Fields& jsonFields();
};

struct Reviewee;

struct Review {
  std::string ID;
  std::string RevieweeID;
  std::string ReviewerMemberID;
  std::int64_t ReviewType = 0;
  std::int64_t Status = 0;
  std::string InsertedAt;
  std::string UpdatedAt;
  std::optional<ReviewAnswer> Answer;
  std::shared_ptr<identity::Reviewee> Reviewee;
  static const json::Fields& jsonFields();

  std::string TypeLabel() const;
  std::string StatusLabel() const;
};

// A member under review in one cycle.
struct Reviewee {
  std::string ID;
  std::string MemberID;
  std::string ReviewCycleID;
  std::string InsertedAt;
  std::string UpdatedAt;
  std::vector<Review> Reviews;
  static const json::Fields& jsonFields();
};

struct ReviewCycle {
  std::string ID;
  std::string OrganizationID;
  std::int64_t ReviewCycleType = 0;
  std::string ReviewPeriodStartDate;
  std::string ReviewPeriodEndDate;
  std::string DueDateLaunch;
  std::string DueDateIndividualReviews;
  std::string DueDateManagerReviews;
  std::string DueDateCalibration;
  std::string DueDateSharing;
  std::string DueDateSigning;
  bool AddPeerReviewsSameManager = false;
  bool AddUpwardReviews = false;
  std::int64_t Status = 0;
  std::string InsertedAt;
  std::string UpdatedAt;
  static const json::Fields& jsonFields();

  std::string TypeLabel() const;
  std::string StatusLabel() const;
};

// A review cycle with its counts; the cycle's keys stand at the top level.
struct ReviewCycleSummary {
  identity::ReviewCycle ReviewCycle;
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
  std::optional<StringFloat> AvgPerformanceRating;
  std::optional<StringFloat> AvgDeliveryRating;
  std::optional<StringFloat> AvgBehaviourRating;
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

  // Ready + shared + signed reviews.
  std::int64_t CompletedCount() const;
  // The completed share of all reviews in whole percent (cut toward zero),
  // kept within 0 to 100; 0 when there are no reviews.
  std::int64_t ProgressPercent() const;
};

// One reviewee's results in a cycle.
struct RevieweeResultsSummary {
  std::string RevieweeID;
  std::string MemberID;
  std::string ReviewCycleID;
  std::string MemberFullName;
  std::string MemberPreferredName;
  std::string CurrentJobTitle;
  std::string CurrentJobGrade;
  std::string OrganizationUnitName;
  std::string ManagerMemberID;
  std::string ManagerMemberFullName;
  std::optional<std::int64_t> ManagerReviewStatus;
  std::optional<std::int64_t> ManagerReviewDeliveryRating;
  std::optional<std::int64_t> ManagerReviewBehaviourRating;
  std::optional<std::int64_t> ManagerReviewPerformanceRating;
  std::optional<std::int64_t> ManagerReviewDeliveryRating9box;
  std::optional<std::int64_t> ManagerReviewBehaviourRating9box;
  std::optional<std::int64_t> SelfReviewStatus;
  std::optional<std::int64_t> SelfReviewDeliveryRating;
  std::optional<std::int64_t> SelfReviewBehaviourRating;
  std::optional<std::int64_t> SelfReviewPerformanceRating;
  std::int64_t PeerReviewCount = 0;
  std::optional<double> PeerReviewDeliveryRatingAvg;
  std::optional<double> PeerReviewBehaviourRatingAvg;
  std::int64_t UpwardReviewCount = 0;
  std::optional<double> UpwardReviewDeliveryRatingAvg;
  std::optional<double> UpwardReviewBehaviourRatingAvg;
  static const json::Fields& jsonFields();

  // The preferred name, else the full name, else "-".
  std::string DisplayName() const;
  // The nine-box cell of the manager's two nine-box ratings, "-" unless both are set.
  std::string NineBoxLabel() const;
};

// ---- OKRs -------------------------------------------------------------------

struct OKRCycle {
  std::string ID;
  std::string OrganizationID;
  std::string Title;
  std::string StartDate;
  std::string EndDate;
  std::int64_t Status = 0;
  std::string InsertedAt;
  std::string UpdatedAt;
  static const json::Fields& jsonFields();

  // The title, else one made from the start and end dates.
  std::string DisplayTitle() const;
  std::string StatusLabel() const;
};

struct OKRTheme {
  std::string ID;
  std::string CycleID;
  std::string OrganizationID;
  std::string Title;
  std::string Description;
  std::int64_t Position = 0;
  std::int64_t Status = 0;
  std::string InsertedAt;
  std::string UpdatedAt;
  static const json::Fields& jsonFields();

  std::string StatusLabel() const;
};

struct KeyResult {
  std::string ID;
  std::string OKRID;
  std::string Title;
  std::string ResultType;
  std::optional<StringFloat> TargetValue;
  std::optional<StringFloat> CurrentValue;
  std::optional<StringFloat> StartValue;
  std::string Unit;
  std::int64_t Status = 0;
  std::string InsertedAt;
  std::string UpdatedAt;
  static const json::Fields& jsonFields();

  // "current / target unit" in whole numbers, "-" unless both values are set.
  std::string ProgressLabel() const;
};

// An objective.
struct OKR {
  std::string ID;
  std::string CycleID;
  std::string ThemeID;
  std::string OrganizationID;
  std::string Statement;
  std::string OwnerMemberID;
  std::optional<std::int64_t> Confidence;
  std::int64_t Status = 0;
  std::vector<KeyResult> KeyResults;
  std::vector<Member> Collaborators;
  std::string InsertedAt;
  std::string UpdatedAt;
  static const json::Fields& jsonFields();

  std::string StatusLabel() const;
  std::string ConfidenceLabel() const;
};

// One key result's new value in a check-in.
struct KeyResultUpdate {
  std::string KeyResultID;
  std::optional<StringFloat> Value;
  std::string Note;
  static const json::Fields& jsonFields();
};

// A check-in. Written in the layout of its members; read by a rule of its own
// that also takes the author as member_id and the updates as an object of
// key-result ID → value.
struct OKRCheckIn {
  std::string ID;
  std::string OKRID;
  std::string AuthorMemberID;
  std::optional<std::int64_t> Confidence;
  std::string Note;
  std::int64_t Status = 0;
  std::vector<KeyResultUpdate> KeyResultUpdates;
  std::string InsertedAt;
  std::string UpdatedAt;

  static void readJSON(const json::Node& v, OKRCheckIn& out, json::ReadContext& ctx);
  static void writeJSON(const OKRCheckIn& c, json::Sink& w);

  std::string ConfidenceLabel() const;
};

// ---- tasks ------------------------------------------------------------------

struct TaskBoard {
  std::string ID;
  std::string OrganizationID;
  std::string MemberID;
  std::string Title;
  std::string InsertedAt;
  std::string UpdatedAt;
  static const json::Fields& jsonFields();
};

struct Task {
  std::string ID;
  std::string BoardID;
  std::string Title;
  std::string Description;
  std::int64_t ScheduledPriority = 0;
  std::int64_t Status = 0;
  std::string DueDate;
  std::string InsertedAt;
  std::string UpdatedAt;
  static const json::Fields& jsonFields();

  std::string TitleOrDash() const;
  std::string PriorityLabel() const;
  std::string StatusLabel() const;
};

// ---- accomplishments and insights -------------------------------------------

// The enrichment data of an accomplishment entry.
struct EntryMeta {
  std::string ID;
  std::string EntryID;
  std::optional<std::int64_t> EntryQuality;
  std::string EntrySentiment;
  std::string EntryIntent;
  std::optional<std::int64_t> EntryWordCount;
  std::string WorkType;
  std::string WorkRole;
  std::string WorkNovelty;
  std::string WorkComplexity;
  std::string WorkImpact;
  std::vector<std::string> CharacterTraits;
  std::vector<std::string> CompetencyMatches;
  std::string JobTitleAlignment;
  static const json::Fields& jsonFields();

  std::string WordCountLabel() const;
};

struct AccomplishmentEntry {
  std::string ID;
  std::string OrganizationID;
  std::string MemberID;
  std::string Title;
  std::string Content;
  std::string Category;
  std::string EntryDate;
  std::string InsertedAt;
  std::string UpdatedAt;
  std::optional<EntryMeta> Meta;
  static const json::Fields& jsonFields();

  std::string TitleOrDash() const;
  std::string CategoryOrDash() const;
  std::string EntryDateOrDash() const;
  // "enriched" once the entry's meta carries a quality score, else "pending".
  std::string EnrichmentStatus() const;
  std::string QualityLabel() const;
};

// A chart of accomplishment insights.
struct InsightsChartData {
  std::optional<std::vector<std::string>> Labels;
  std::optional<std::map<std::string, std::vector<double>>> Series;
  std::map<std::string, double> Totals;
  static const json::Fields& jsonFields();
};

// The AI analysis of a member's accomplishments over a date range.
struct InsightsAIAnalysis {
  std::string Accomplishments;
  std::string Impact;
  std::string Strengths;
  std::string DemonstratedGrowth;
  static const json::Fields& jsonFields();
};

// ---- engagement -------------------------------------------------------------

struct EngagementSurvey {
  std::string ID;
  std::string OrganizationID;
  std::string OpenDate;
  std::string CloseDate;
  bool IsOpen = false;
  std::string Title;
  std::string Status;
  std::string StartDate;
  std::string EndDate;
  std::int64_t ResponseCount = 0;
  std::int64_t MemberCount = 0;
  std::string InsertedAt;
  std::string UpdatedAt;
  static const json::Fields& jsonFields();

  std::string TitleOrDash() const;
  // The status, else "-" without dates, else "open" or "closed".
  std::string StatusOrDash() const;
  std::string StartDateOrDash() const;
  std::string EndDateOrDash() const;
};

}  // namespace kt::identity
