// The engagement commands as a user meets them: the real kt binary against the
// fake platform, checking the requests sent and the bytes printed.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/style.h"
#include "support/golden.h"
#include "support/group_e2e.h"

namespace kt::testing {

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// One survey closed with both dates and questions, one open without dates.
constexpr char kSurveys[] = R"({"data":[
  {"id":"s1","organization_id":"org-1","open_date":"2025-01-01","close_date":"2025-01-15",
   "is_open":false,"inserted_at":"2024-12-30T09:00:00Z","updated_at":"2024-12-31T09:00:00Z",
   "questions":[{"id":"q1","title":"Do you enjoy your work?","description":null,"theme":"joy",
                 "order":1,"archived_at":null,"inserted_at":"","updated_at":""}]},
  {"id":"s2","organization_id":"org-1","open_date":"","close_date":"","is_open":true,
   "inserted_at":"","updated_at":""}]})";

// The one survey the fake platform returns to get-survey and launch-survey. It is open, dated and
// has an empty questions list, so every launch case below prints the same summary.
constexpr char kLaunched[] = R"({"data":{"id":"s3","organization_id":"org-1",
  "open_date":"2025-02-01","close_date":"2025-02-08","is_open":true,
  "inserted_at":"2025-02-01T08:00:00Z","updated_at":"2025-02-01T08:00:00Z","questions":[]}})";

// Each test scripts the fake platform's reply for an operation with answer(), optionally with an
// HTTP status. It runs the kt binary through kt.run and then inspects what was sent through
// apiRequests() or bodies().
class EngagementTest : public GroupE2ETest {
 protected:
  EngagementTest() : GroupE2ETest("engagement") {}
};

// ---- upcoming-status -------------------------------------------------------------

TEST_F(EngagementTest, UpcomingStatusShowsTheNextScheduledSurvey) {
  answer("get-upcoming-survey-status", R"({"data":{"is_enabled":true,
    "next_launch_date":"2025-04-01","period_months":3,"open_duration_days":14}})");
  const auto r = kt.run({"engagement", "upcoming-status"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The cadence and duration come from the numbers in the reply: period_months 3 prints as "every
  // 3 month(s)", and open_duration_days 14 prints as "14 day(s)".
  EXPECT_EQ(r.out,
            "\n  Upcoming Survey\n  " + tableRule(17) + "\n" + kvLine("Scheduling Enabled", "Yes") +
                kvLine("Next Launch Date", "2025-04-01") + kvLine("Cadence", "every 3 month(s)") +
                kvLine("Open Duration", "14 day(s)") + "\n");
  // The operation takes no body at all.
  const auto requests = apiRequests();
  // Exactly one request is sent. It is a POST to the organization-scoped operation path, with
  // org-1 as the organization segment.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/api/v1/o/org-1/engagement/get-upcoming-survey-status");
  EXPECT_EQ(requests[0].body, "");
}

TEST_F(EngagementTest, UpcomingStatusWhenNoSurveyIsScheduled) {
  // Scheduling is off and the launch date is null. The table shows "No" and "-", and it adds a
  // line after the table saying surveys must be created manually.
  answer("get-upcoming-survey-status", R"({"data":{"is_enabled":false,
    "next_launch_date":null,"period_months":6,"open_duration_days":10}})");
  const auto r = kt.run({"engagement", "upcoming-status"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "\n  Upcoming Survey\n  " + tableRule(17) + "\n" +
                       kvLine("Scheduling Enabled", "No") + kvLine("Next Launch Date", "-") +
                       kvLine("Cadence", "every 6 month(s)") +
                       kvLine("Open Duration", "10 day(s)") +
                       "\n"
                       "  Automatic survey scheduling is off — surveys must be created manually.\n"
                       "\n");

  // The JSON form keeps the null as null rather than "-", and it prints the fields in the reply's
  // order.
  const auto js = kt.run({"engagement", "upcoming-status", "--output", "json"});
  ASSERT_EQ(js.exitCode, 0) << js.err;
  EXPECT_EQ(js.out, R"({
  "is_enabled": false,
  "next_launch_date": null,
  "period_months": 6,
  "open_duration_days": 10
}
)");
}

TEST_F(EngagementTest, UpcomingStatusFailureNamesTheSchedule) {
  // A 403 from the platform ends with exit code 3. The error names what was being fetched, then
  // the status and the raw reply body.
  answer("get-upcoming-survey-status", R"({"error":"no"})", 403);
  const auto r = kt.run({"engagement", "upcoming-status"});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.err,
            "  ✗ fetching upcoming survey status: kestrine api error: status 403: "
            "{\"error\":\"no\"}\n");
}

// ---- surveys list and get ------------------------------------------------------------

TEST_F(EngagementTest, SurveysListShowsStatusAndDatesOfEachSurvey) {
  answer("list-surveys", kSurveys);
  // A leading minus on the sort key becomes a "desc" direction for close_date. The body also
  // carries page 1 and a page size of 100.
  const auto r = kt.run({"engagement", "surveys", "list", "--sort", "-close_date"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bodies("list-surveys"),
              ElementsAre(R"({"order_by":["close_date"],"order_directions":["desc"],)"
                          R"("page":1,"page_size":100})"));
  // The platform's survey has no title or response count; without dates the
  // status is unknown.
  EXPECT_EQ(r.out,
            "\n"
            "  ID   TITLE   STATUS   OPEN         CLOSE        RESPONSES   \n"
            "  " +
                tableRule(60) +
                "\n"
                "  s1   -       closed   2025-01-01   2025-01-15   0           \n"
                "  s2   -       -        -            -            0           \n"
                "  2 survey(s)\n"
                "\n");
}

// The converted record leaves out the questions, and it drops empty-string fields. s2's blank
// dates and timestamps therefore vanish, while is_open stays.
TEST_F(EngagementTest, SurveysListJSONAndMatchUseTheConvertedRecords) {
  answer("list-surveys", kSurveys);
  const auto js = kt.run({"engagement", "surveys", "list", "--output", "json"});
  ASSERT_EQ(js.exitCode, 0) << js.err;
  EXPECT_EQ(js.out, R"([
  {
    "id": "s1",
    "organization_id": "org-1",
    "open_date": "2025-01-01",
    "close_date": "2025-01-15",
    "is_open": false,
    "inserted_at": "2024-12-30T09:00:00Z",
    "updated_at": "2024-12-31T09:00:00Z"
  },
  {
    "id": "s2",
    "organization_id": "org-1",
    "is_open": true
  }
]
)");

  // Only the questions hold this text, and they are not part of the record shown.
  const auto question = kt.run({"engagement", "surveys", "list", "--match", "enjoy"});
  // "enjoy" appears only in s1's question title. No converted record matches, so the command still
  // exits 0 but prints the empty-result warning instead of a table.
  EXPECT_EQ(question.exitCode, 0) << question.err;
  EXPECT_EQ(question.out, "  ⚠ No engagement surveys found.\n");
  // Matching the close date keeps s1 and drops s2, whose dates are empty.
  const auto dated =
      kt.run({"engagement", "surveys", "list", "--match", "2025-01-15", "--output", "json"});
  EXPECT_THAT(dated.out, StartsWith("[\n  {\n    \"id\": \"s1\","));
  EXPECT_THAT(dated.out, ::testing::Not(HasSubstr("s2")));

  // Under JSON, an empty list prints as "[]" rather than the warning.
  answer("list-surveys", R"({"data":[]})");
  EXPECT_EQ(kt.run({"engagement", "surveys", "list", "--output", "json"}).out, "[]\n");
}

TEST_F(EngagementTest, SurveysGetPrintsTheDetail) {
  answer("get-survey", kLaunched);
  const auto r = kt.run({"engagement", "surveys", "get", "s3"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bodies("get-survey"), ElementsAre(R"({"survey_id":"s3"})"));
  // The title prints as "-" and both counts as 0 because the reply has none of them. The status
  // "open" comes from is_open being true.
  EXPECT_EQ(r.out, "\n" + entryLine("title", "-") + entryLine("id", "s3") +
                       entryLine("status", "open") + entryLine("open_date", "2025-02-01") +
                       entryLine("close_date", "2025-02-08") + entryLine("response_count", "0") +
                       entryLine("member_count", "0") +
                       entryLine("created", "2025-02-01T08:00:00Z") +
                       entryLine("updated", "2025-02-01T08:00:00Z") + "\n");

  // The JSON here is the converted record. The reply's empty questions array does not appear,
  // unlike the launch output, which prints the record as returned.
  const auto js = kt.run({"engagement", "surveys", "get", "s3", "--output", "json"});
  ASSERT_EQ(js.exitCode, 0) << js.err;
  EXPECT_EQ(js.out, R"({
  "id": "s3",
  "organization_id": "org-1",
  "open_date": "2025-02-01",
  "close_date": "2025-02-08",
  "is_open": true,
  "inserted_at": "2025-02-01T08:00:00Z",
  "updated_at": "2025-02-01T08:00:00Z"
}
)");

  answer("get-survey", R"({"error":"gone"})", 404);
  const auto missing = kt.run({"engagement", "surveys", "get", "s9"});
  // A 404 ends with exit code 4, where a 403 ends with 3.
  EXPECT_EQ(missing.exitCode, 4);
  EXPECT_EQ(missing.err,
            "  ✗ fetching survey: kestrine api error: status 404: {\"error\":\"gone\"}\n");

  // A missing argument is refused with exit code 1, and the message gives the expected and
  // received argument counts.
  const auto none = kt.run({"engagement", "surveys", "get"});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.err, "  ✗ accepts 1 arg(s), received 0\n");
}

// ---- surveys create -----------------------------------------------------------------

TEST_F(EngagementTest, LaunchSendsTheDurationOnlyWhenItIsSet) {
  answer("launch-survey", kLaunched);
  struct Case {
    std::vector<std::string> flags;
    std::string body;
    // Most cases print nothing on stderr; only the zero duration warns.
    std::string err = "";
  } cases[] = {
      // Nothing given: the platform's default duration.
      {{}, "{}"},
      {{"--open-duration-days", "7"}, R"({"open_duration_days":7})"},
      // A 0 is left out, so the platform's default applies.
      {{"--open-duration-days", "0"},
       "{}",
       "  ⚠ ignoring --open-duration-days: an empty value cannot be sent\n"},
      // --data wins whole over the flag; keys the request has no place for are dropped.
      {{"--open-duration-days", "3", "--data", R"({"open_duration_days":7,"title":"Pulse"})"},
       R"({"open_duration_days":7})"},
      {{"--data", R"({"title":"Pulse"})"}, "{}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(c.flags, " ")));
    std::vector<std::string> args = {"engagement", "surveys", "create"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    // The fake platform keeps every body it received across the loop. Counting first and then
    // checking for one more proves that each run sent exactly one launch request.
    const auto before = bodies("launch-survey").size();
    const auto r = kt.run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, c.err);
    // Every run gets the same reply, so the summary is identical whatever flags were given. Title
    // is "-" since the survey has none.
    EXPECT_EQ(r.out, "  ✓ Engagement survey launched\n" + kvLine("ID", "s3") +
                         kvLine("Title", "-") + kvLine("Status", "open") +
                         kvLine("Open", "2025-02-01") + kvLine("Close", "2025-02-08") + "\n");
    ASSERT_EQ(bodies("launch-survey").size(), before + 1);
    EXPECT_EQ(bodies("launch-survey").back(), c.body);
  }
}

// This reply carries a question, so the launch output can show questions that the list and get
// forms leave out.
TEST_F(EngagementTest, LaunchUnderJSONPrintsTheSurveyAsReturned) {
  answer("launch-survey", R"({"data":{"id":"s3","organization_id":"org-1",
    "open_date":"2025-02-01","close_date":"2025-02-08","is_open":true,
    "inserted_at":"2025-02-01T08:00:00Z","updated_at":"2025-02-01T08:00:00Z",
    "questions":[{"id":"q1","title":"Happy?","description":null,"theme":"joy","order":1,
                  "archived_at":null,"inserted_at":"","updated_at":""}]}})");
  const auto r = kt.run({"engagement", "surveys", "create", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The platform's record, questions included, not the survey as listed.
  EXPECT_EQ(r.out, R"({
  "id": "s3",
  "organization_id": "org-1",
  "open_date": "2025-02-01",
  "close_date": "2025-02-08",
  "is_open": true,
  "inserted_at": "2025-02-01T08:00:00Z",
  "updated_at": "2025-02-01T08:00:00Z",
  "questions": [
    {
      "id": "q1",
      "title": "Happy?",
      "description": null,
      "theme": "joy",
      "order": 1,
      "archived_at": null,
      "inserted_at": "",
      "updated_at": ""
    }
  ]
}
)");
}

TEST_F(EngagementTest, LaunchRefusalsAndFailures) {
  // "null" parses as JSON but is refused as invalid --data, with exit code 1.
  const auto bad = kt.run({"engagement", "surveys", "create", "--data", "null"});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_THAT(bad.err, StartsWith("  ✗ invalid --data JSON: "));
  // A string where the duration needs a number fails while the body is mapped, also with exit code
  // 1.
  const auto text =
      kt.run({"engagement", "surveys", "create", "--data", R"({"open_duration_days":"seven"})"});
  EXPECT_EQ(text.exitCode, 1);
  EXPECT_THAT(text.err, StartsWith("  ✗ mapping request body: "));
  // Neither refusal reaches the platform.
  EXPECT_THAT(apiRequests(), IsEmpty());

  // The platform's refusal reaches stderr with exit code 3, and no success line is printed.
  answer("launch-survey", R"({"error":"people_operations role required"})", 403);
  const auto refused = kt.run({"engagement", "surveys", "create"});
  EXPECT_EQ(refused.exitCode, 3);
  EXPECT_EQ(refused.err,
            "  ✗ creating survey: kestrine api error: status 403: "
            "{\"error\":\"people_operations role required\"}\n");
  EXPECT_THAT(refused.out, ::testing::Not(HasSubstr("launched")));
}

// ---- help and guide -----------------------------------------------------------------

const std::string kHelpPage = readGolden("e2e/golden/engagement_help.txt");

const std::string kGuide = readGolden("e2e/golden/engagement_guide.txt");

TEST_F(EngagementTest, TheGroupAndItsSurveysPrintTheEngagementPage) {
  // The bare group, the bare surveys group, an unknown word under surveys, both help flags and
  // "help engagement" must all print the same golden page.
  expectPage({{"engagement"},
              {"engagement", "surveys"},
              {"engagement", "surveys", "stray"},
              {"engagement", "--help"},
              {"engagement", "-h"},
              {"help", "engagement"}},
             kHelpPage);

  // Colour is forced through the environment. The section title is then compared with SectionStyle
  // rendered at the ANSI16 profile, so the expected bytes follow the style definitions rather than
  // fixed escape codes.
  kt.setEnv("CLICOLOR_FORCE", "1");
  const auto coloured = kt.run({"engagement", "guide"});
  const auto section = [](std::string_view title) {
    return output::SectionStyle.render(title, output::ColorProfile::ANSI16);
  };
  EXPECT_THAT(coloured.out, HasSubstr("\n\n" + section("SURVEY LIFECYCLE") + "\n\n"));
  EXPECT_THAT(coloured.out,
              HasSubstr(output::BoldStyle.render("  Survey", output::ColorProfile::ANSI16)));
}

// Asked with --help, surveys prints its generated usage, not the engagement page that the bare
// "engagement surveys" printed above.
TEST_F(EngagementTest, SurveysHelpAndSubcommandHelpStayGenerated) {
  const auto surveys = kt.run({"engagement", "surveys", "--help"});
  EXPECT_EQ(surveys.exitCode, 0);
  EXPECT_THAT(surveys.out,
              StartsWith("Manage engagement surveys\n\nUsage:\n  kt engagement surveys [flags]\n"));

  const auto create = kt.run({"engagement", "surveys", "create", "-h"});
  EXPECT_EQ(create.exitCode, 0);
  // The create help states the required role and lists the duration flag as an int.
  EXPECT_THAT(create.out, HasSubstr("Requires: people_operations role."));
  EXPECT_THAT(create.out, HasSubstr("--open-duration-days int"));
}

TEST_F(EngagementTest, TheGuideNeedsNoSessionAndHasNoJSONForm) {
  // With the session cookie removed, the guide still prints. Asking for JSON gives the same text
  // page, since the guide has no JSON form.
  kt.setEnv("KESTRINE_SESSION_COOKIE", std::nullopt);
  expectPage({{"engagement", "guide"}, {"engagement", "guide", "--output", "json"}}, kGuide);
}

}  // namespace
}  // namespace kt::testing
