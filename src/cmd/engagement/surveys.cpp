// kt engagement surveys list, create and get.
#include <string>
#include <vector>

#include "api/client.h"
#include "cmd/engagement/flags.h"
#include "cmd/engagement/subcommands.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/shapes.h"
#include "identity/display.h"

namespace kt::cmd::engagement {
namespace {

// Long help of `list`. The --sort, --filter, --match and --output flags it names are not declared
// in surveysListCommand, which has no flags of its own.
constexpr std::string_view kListLong =
    R"(List all engagement surveys of the active organization with their status,
open and close dates and response count. The global --sort and --filter are
sent to the platform; --match keeps the surveys whose record matches.

EXAMPLES
       List the surveys:

          kt engagement surveys list

       Sort by open date:

          kt engagement surveys list --sort open_date

       Sort by close date, latest first:

          kt engagement surveys list --sort -close_date)";

// Long help of `create`. Its FIELDS and legacy --data form match the two flags that
// surveysCreateCommand declares: field(kOpenDurationDays) and dataFlag().
constexpr std::string_view kCreateLong =
    R"(Launch a new engagement survey for the active organization. Members answer it
anonymously while it is open.

Requires: people_operations role.

FIELDS
       --open-duration-days <days> (integer)
          How many days the survey remains open. Default: the platform's
          default duration.

EXAMPLES
       Launch a survey with the default duration:

          kt engagement surveys create

       Launch a survey that stays open for a week:

          kt engagement surveys create --open-duration-days 7

       Legacy JSON form (still supported):

          kt engagement surveys create --data '{"open_duration_days": 7}')";

constexpr std::string_view kGetLong =
    R"(Show detailed information about one engagement survey: its status, open and
close dates, response and member counts, and when it was created and last
updated.

EXAMPLES
       Show a survey:

          kt engagement surveys get <survey-id>

       Print the survey as JSON:

          kt engagement surveys get <survey-id> --output json)";

// Builds the list request from the list parameters that listParams takes from r. It hands
// listRecords the org-bound ListSurveys call and a view naming the progress and parse messages,
// the empty-list text, the table shape and the count line.
Status runEngSurveysList(RunContext& r) {
  api::ListSurveysParams request;
  request.ListParams = listParams(r);
  const ListView<identity::EngagementSurvey> view{
      .fetching = "fetching surveys",
      .parsing = "parsing surveys",
      .empty = "No engagement surveys found.",
      .headers = {"ID", "TITLE", "STATUS", "OPEN", "CLOSE", "RESPONSES"},
      .row =
          [](const identity::EngagementSurvey& s) {
            // The cells must stay in the same order as the six headers. ResponseCount becomes
            // decimal text, so 12 shows as "12". The other columns go through the OrDash
            // accessors.
            return std::vector<std::string>{s.ID,
                                            s.TitleOrDash(),
                                            s.StatusOrDash(),
                                            s.StartDateOrDash(),
                                            s.EndDateOrDash(),
                                            std::to_string(s.ResponseCount)};
          },
      .count = "{} survey(s)",
  };
  // inOrg pairs r with the client's ListSurveys method; listRecords receives that callable, not an
  // answer.
  return listRecords(r, request, inOrg(r, &api::Client::ListSurveys), view);
}

// The launch request: the empty one (the platform's default duration) unless
// --data or --open-duration-days was given.
Result<api::LaunchSurveyParams> launchRequest(const RunContext& r) {
  // An empty --data value counts the same as no --data. So `kt engagement surveys create` sends
  // the empty request, while `--open-duration-days 7` or a non-empty --data falls through to
  // r.request.
  if (r.value(kData).empty() && !r.given(kOpenDurationDays)) return api::LaunchSurveyParams{};
  // A failure to build the request is returned to runEngSurveysCreate as it stands.
  return r.request<api::LaunchSurveyParams>();
}

Status runEngSurveysCreate(RunContext& r) {
  // The request is built before any call to the platform, so a bad --data or flag value never
  // launches a survey.
  auto request = launchRequest(r);
  if (!request) return std::move(request).error();
  auto answer = r.api().LaunchSurvey(r.org, *request);
  // Only platform failures get the "creating survey" prefix; request-building errors at the line
  // above are returned unprefixed.
  if (!answer) return wrap("creating survey", std::move(answer).error());
  // Under JSON output the answer's raw Data is written as received, with no success line and no
  // conversion to EngagementSurvey.
  if (r.json()) return output::WriteJSON(r.io(), answer->Data);

  output::Success(r.io(), "Engagement survey launched");
  // A launched survey that does not convert still launched: only its details
  // are left out.
  identity::EngagementSurvey survey;
  // When transcode fails, the output is just the success line followed by the closing blank line.
  if (transcode(answer->Data, survey)) {
    output::KeyValue(r.io(), "ID", survey.ID);
    output::KeyValue(r.io(), "Title", survey.TitleOrDash());
    output::KeyValue(r.io(), "Status", survey.StatusOrDash());
    output::KeyValue(r.io(), "Open", survey.StartDateOrDash());
    output::KeyValue(r.io(), "Close", survey.EndDateOrDash());
  }
  r.io().writeOut("\n");
  return {};
}

// Prints the detail block between two blank lines. The keys are snake_case names, and absent text
// fields show through the OrDash accessors or orDash. The two counts are always printed as
// numbers.
void printSurveyDetail(const output::IO& io, const identity::EngagementSurvey& s) {
  io.writeOut("\n");
  // One entryKV value prints all nine lines.
  const entryKV kv = newEntryKV();
  kv.print(io, "title", s.TitleOrDash());
  kv.print(io, "id", s.ID);
  kv.print(io, "status", s.StatusOrDash());
  kv.print(io, "open_date", s.StartDateOrDash());
  kv.print(io, "close_date", s.EndDateOrDash());
  kv.print(io, "response_count", std::to_string(s.ResponseCount));
  kv.print(io, "member_count", std::to_string(s.MemberCount));
  kv.print(io, "created", orDash(s.InsertedAt));
  kv.print(io, "updated", orDash(s.UpdatedAt));
  io.writeOut("\n");
}

// surveysGetCommand's exactly(1) rule ensures r.arg() names the survey. The printer lambda
// captures r by reference and is handed to showRecord along with the fetch result and
// JSONForm::Display.
Status runEngSurveysGet(RunContext& r) {
  api::GetSurveyParams request;
  request.SurveyID = r.arg();
  return showRecord<identity::EngagementSurvey>(
      r, inOrg(r, &api::Client::GetSurvey)(request), "fetching survey", "parsing survey",
      JSONForm::Display,
      [&](const identity::EngagementSurvey& s) { printSurveyDetail(r.io(), s); });
}

}  // namespace

// No argument rule and no flags of its own, unlike get and create.
Subcommand surveysListCommand() {
  return {.use = "list",
          .shortText = "List engagement surveys",
          .longText = kListLong,
          .run = runEngSurveysList};
}

Subcommand surveysCreateCommand() {
  return {.use = "create",
          .shortText = "Launch an engagement survey",
          .longText = kCreateLong,
          .flags = {field(kOpenDurationDays, "how many days the survey remains open"), dataFlag()},
          .run = runEngSurveysCreate};
}

// exactly(1) is what lets runEngSurveysGet read r.arg() without checking for it.
Subcommand surveysGetCommand() {
  return {.use = "get <survey-id>",
          .shortText = "Get a survey",
          .longText = kGetLong,
          .args = exactly(1),
          .run = runEngSurveysGet};
}

}  // namespace kt::cmd::engagement
