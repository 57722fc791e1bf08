/*
 * Declares the engagement request records, the survey record graph and EngagementOperations, one
 * of Client's bases. Survey is forward-declared because SurveyResponse links back to its survey
 * through a shared_ptr, while Survey holds its responses by value. SurveyResponseAnswer likewise
 * holds its question through a shared_ptr, so a missing link is a null pointer rather than an
 * empty record.
 */
#pragma once
// Engagement surveys and the automatic survey schedule.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/common.h"

namespace kt::api {

struct GetSurveyParams {
  std::string SurveyID{};
  // Defaults to false, so a record built without it asks for the survey alone.
  bool IncludeResponses = false;
  static const json::Fields& jsonFields();
};

struct LaunchSurveyParams {
  // Defaults to 0, the value that omitEmpty leaves out of the body.
  std::int64_t OpenDurationDays = 0;
  static const json::Fields& jsonFields();
};

using ListSurveysParams = ListOnlyParams;

// ---- records ------------------------------------------------------------------
// A survey holds its questions and responses, a response its answers and its
// survey, an answer its question.

struct Survey;

struct SurveyQuestion {
  std::string ID{};
  std::string Title{};
  std::optional<std::string> Description{};
  std::string Theme{};
  std::int64_t Order = 0;
  std::optional<std::string> ArchivedAt{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  static const json::Fields& jsonFields();
};

struct SurveyResponseAnswer {
  std::string ID{};
  std::string OrganizationID{};
  std::string SurveyResponseID{};
  std::string SurveyQuestionID{};
  // Optional, so an unanswered question stays apart from an answer of 0.
  std::optional<std::int64_t> Answer{};
  std::optional<std::string> Comment{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  // A null pointer when the answer was read without its question.
  std::shared_ptr<api::SurveyQuestion> SurveyQuestion{};
  static const json::Fields& jsonFields();
};

struct SurveyResponse {
  std::string ID{};
  std::string SurveyID{};
  std::string OrganizationID{};
  std::string MemberID{};
  std::optional<std::string> ManagerMemberID{};
  std::optional<std::string> OrganizationUnitID{};
  std::optional<std::string> JobProfileID{};
  std::optional<std::string> SubmittedAt{};
  // A plain bool beside the optional SubmittedAt, so a false flag and a missing timestamp can both
  // appear.
  bool IsSubmitted = false;
  std::string InsertedAt{};
  std::string UpdatedAt{};
  std::vector<SurveyResponseAnswer> Answers{};
  // A shared_ptr because Survey is still incomplete here; null when the response came without its
  // survey.
  std::shared_ptr<api::Survey> Survey{};
  static const json::Fields& jsonFields();
};

struct Survey {
  std::string ID{};
  std::string OrganizationID{};
  std::string OpenDate{};
  std::string CloseDate{};
  bool IsOpen = false;
  std::string InsertedAt{};
  std::string UpdatedAt{};
  std::vector<SurveyQuestion> Questions{};
  // Held by value, which works because SurveyResponse is complete at this point.
  std::vector<SurveyResponse> Responses{};
  static const json::Fields& jsonFields();
};

struct UpcomingSurveyStatus {
  bool IsEnabled = false;
  // nullopt when the answer gives no next launch date.
  std::optional<std::string> NextLaunchDate{};
  std::int64_t PeriodMonths = 0;
  std::int64_t OpenDurationDays = 0;
  static const json::Fields& jsonFields();
};

class EngagementOperations {
 public:
  Result<APIListResponse<Survey>> ListSurveys(std::string_view organizationID,
                                              const ListSurveysParams& params) const;
  Result<APIResponse<Survey>> GetSurvey(std::string_view organizationID,
                                        const GetSurveyParams& params) const;
  Result<APIResponse<Survey>> LaunchSurvey(std::string_view organizationID,
                                           const LaunchSurveyParams& params) const;
  // Takes only the organization ID, so the request goes out with no body.
  Result<APIResponse<UpcomingSurveyStatus>> GetUpcomingSurveyStatus(
      std::string_view organizationID) const;
};

}  // namespace kt::api
