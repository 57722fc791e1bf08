/*
 * Binds the engagement survey records to their JSON keys and implements the four survey
 * operations. Three operations encode their params record and POST it to a path scoped by
 * organization through the client core's post; GetUpcomingSurveyStatus sends no body, through
 * postRaw. The nested records are each given as a key (a survey's questions and responses, a
 * response's answers and survey, an answer's question), which is how an answer fills the whole
 * graph. Each key table is a function-local static, built on first use and shared afterwards.
 */
#include "api/engagement.h"

#include "api/client.h"

namespace kt::api {

const json::Fields& GetSurveyParams::jsonFields() {
  using R = GetSurveyParams;
  // survey_id has no omitEmpty, so it is written even when empty; include_responses is the only
  // key that may be left out.
  static const json::Fields f =
      json::fields(json::field<&R::SurveyID>("survey_id"),
                   json::field<&R::IncludeResponses>("include_responses", json::omitEmpty));
  return f;
}

const json::Fields& LaunchSurveyParams::jsonFields() {
  using R = LaunchSurveyParams;
  // The only key carries omitEmpty, the same marking that lets a default ListParams add no keys.
  static const json::Fields f =
      json::fields(json::field<&R::OpenDurationDays>("open_duration_days", json::omitEmpty));
  return f;
}

const json::Fields& SurveyQuestion::jsonFields() {
  using R = SurveyQuestion;
  // Description and ArchivedAt are optionals with no omitEmpty, so their keys are always present
  // in the table.
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::Title>("title"),
      json::field<&R::Description>("description"), json::field<&R::Theme>("theme"),
      json::field<&R::Order>("order"), json::field<&R::ArchivedAt>("archived_at"),
      json::field<&R::InsertedAt>("inserted_at"), json::field<&R::UpdatedAt>("updated_at"));
  return f;
}

const json::Fields& SurveyResponseAnswer::jsonFields() {
  using R = SurveyResponseAnswer;
  // survey_question carries omitEmpty and is held by shared_ptr; an answer read without it keeps a
  // null pointer.
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::SurveyResponseID>("survey_response_id"),
      json::field<&R::SurveyQuestionID>("survey_question_id"), json::field<&R::Answer>("answer"),
      json::field<&R::Comment>("comment"), json::field<&R::InsertedAt>("inserted_at"),
      json::field<&R::UpdatedAt>("updated_at"),
      json::field<&R::SurveyQuestion>("survey_question", json::omitEmpty));
  return f;
}

const json::Fields& SurveyResponse::jsonFields() {
  using R = SurveyResponse;
  // answers and survey carry omitEmpty; the survey link is a shared_ptr because Survey is
  // incomplete where SurveyResponse is declared.
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::SurveyID>("survey_id"),
      json::field<&R::OrganizationID>("organization_id"), json::field<&R::MemberID>("member_id"),
      json::field<&R::ManagerMemberID>("manager_member_id"),
      json::field<&R::OrganizationUnitID>("organization_unit_id"),
      json::field<&R::JobProfileID>("job_profile_id"), json::field<&R::SubmittedAt>("submitted_at"),
      json::field<&R::IsSubmitted>("is_submitted"), json::field<&R::InsertedAt>("inserted_at"),
      json::field<&R::UpdatedAt>("updated_at"),
      json::field<&R::Answers>("answers", json::omitEmpty),
      json::field<&R::Survey>("survey", json::omitEmpty));
  return f;
}

const json::Fields& Survey::jsonFields() {
  using R = Survey;
  // questions and responses carry omitEmpty, so a survey read without them keeps empty vectors.
  static const json::Fields f =
      json::fields(json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
                   json::field<&R::OpenDate>("open_date"), json::field<&R::CloseDate>("close_date"),
                   json::field<&R::IsOpen>("is_open"), json::field<&R::InsertedAt>("inserted_at"),
                   json::field<&R::UpdatedAt>("updated_at"),
                   json::field<&R::Questions>("questions", json::omitEmpty),
                   json::field<&R::Responses>("responses", json::omitEmpty));
  return f;
}

const json::Fields& UpcomingSurveyStatus::jsonFields() {
  using R = UpcomingSurveyStatus;
  // No key carries omitEmpty; next_launch_date is the only one that may hold null.
  static const json::Fields f = json::fields(
      json::field<&R::IsEnabled>("is_enabled"), json::field<&R::NextLaunchDate>("next_launch_date"),
      json::field<&R::PeriodMonths>("period_months"),
      json::field<&R::OpenDurationDays>("open_duration_days"));
  return f;
}

// ---- operations ----------------------------------------------------------------

Result<APIListResponse<Survey>> EngagementOperations::ListSurveys(
    std::string_view organizationID, const ListSurveysParams& params) const {
  // ListSurveys sends the list-only body, which is "{}" when nothing is set.
  return self(*this).post<APIListResponse<Survey>>("v1/o/:organization_id/engagement/list-surveys",
                                                   "organization_id", organizationID, params);
}

Result<APIResponse<Survey>> EngagementOperations::GetSurvey(std::string_view organizationID,
                                                            const GetSurveyParams& params) const {
  return self(*this).post<APIResponse<Survey>>("v1/o/:organization_id/engagement/get-survey",
                                               "organization_id", organizationID, params);
}

Result<APIResponse<Survey>> EngagementOperations::LaunchSurvey(
    std::string_view organizationID, const LaunchSurveyParams& params) const {
  return self(*this).post<APIResponse<Survey>>("v1/o/:organization_id/engagement/launch-survey",
                                               "organization_id", organizationID, params);
}

Result<APIResponse<UpcomingSurveyStatus>> EngagementOperations::GetUpcomingSurveyStatus(
    std::string_view organizationID) const {
  // std::nullopt sends no body and no Content-Type, while organization_id still fills the path.
  return self(*this).postRaw<APIResponse<UpcomingSurveyStatus>>(
      "v1/o/:organization_id/engagement/get-upcoming-survey-status", "organization_id",
      organizationID, std::nullopt);
}

}  // namespace kt::api
