// The members commands as a user meets them: the real kt binary against the
// fake platform, checking the requests sent and the bytes printed.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/json_value.h"
#include "output/style.h"
#include "output/table.h"
#include "support/golden.h"
#include "support/group_e2e.h"

namespace kt::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace json = core::json;

// A member with an account, as the platform answers a change.
std::string memberReply(std::string_view id, int status = 0) {
  // Builds the reply text with fmt::format, where doubled braces print as literal braces and the
  // two {} slots take the ID and the status. For example, memberReply("m1", 1) gives member m1
  // with status 1 and the account name Pat Example, which is why the change tests expect lines
  // like "Pat Example (m1) ...".
  return fmt::format(
      R"({{"data":{{"id":"{}","status":{},"roles":["member"],"account_id":"a1",
      "employee_identifier":null,"account":{{"id":"a1","email":"pat@example.com",
      "full_name":"Pat Example"}}}}}})",
      id, status);
}

// Each test runs the members commands and then checks the request bodies recorded for one
// operation through bodies(). bodies() keeps earlier runs' bodies within a test, so several tests
// note the count before a run and look only at the bodies added after it.
class MembersTest : public GroupE2ETest {
 protected:
  // The base takes the group name "organizations". echoStatus builds its path with orgPath and
  // names the same group explicitly.
  MembersTest() : GroupE2ETest("organizations") {}

  // One change command: what it runs, the request it must send and the line it prints.
  struct Change {
    // expectChanges puts "members" in front itself, so a Change holds only the subcommand, its
    // member argument and its flags.
    std::vector<std::string> args;  // after "members"
    // This names the operation whose recorded bodies are checked. Only the newest body is
    // compared, so several changes in one list may share an operation.
    std::string operation;
    // This is compared as a whole string, so key order and spacing must match the request exactly.
    std::string body;
    // This is the whole of standard output: the two leading spaces, the tick, the text and the
    // trailing newline.
    std::string line;
  };
  // Runs the changes in order. A failing exit code, or an operation with no recorded body, stops
  // the remaining changes, because each later check reads the last body and would otherwise
  // compare the wrong request.
  void expectChanges(const std::vector<Change>& changes) {
    for (const auto& c : changes) {
      // Labels failures with the change's words joined by spaces, for example "update-roles m1
      // --role manager".
      SCOPED_TRACE(fmt::format("{}", fmt::join(c.args, " ")));
      std::vector<std::string> args = {"members"};
      args.insert(args.end(), c.args.begin(), c.args.end());
      const auto r = kt.run(args);
      ASSERT_EQ(r.exitCode, 0) << r.err;
      EXPECT_EQ(r.out, c.line);
      // This guards the back() call below, since back() on an empty vector is undefined.
      ASSERT_FALSE(bodies(c.operation).empty());
      // The body from this change's run is the last one recorded for the operation, so comparing
      // back() checks just this change.
      EXPECT_EQ(bodies(c.operation).back(), c.body);
    }
  }
};

// ---- list ---------------------------------------------------------------------

constexpr char kPat[] = R"({"id":"m1","status":0,"roles":["Manager","people ops"],
  "account_id":"a1","account":{"id":"a1","email":"pat@example.com","full_name":"Pat Example"},
  "organization_unit_id":"u1","organization_unit":{"id":"u1","name":"Engineering"},
  "manager_member_id":null,
  "jobs":[{"id":"j1","title":"Engineer","start_date":"2022-01-01",
           "job_profile":{"id":"p1","job_group":"IC","family":"Eng","role":"Engineer",
                          "level":"3","level_name":"Senior","grade":"P3"}},
          {"id":"j2","title":"Staff Engineer","start_date":"2024-01-01"}]})";
// This member has no account. In the list table its name, roles and job title show as "-", while
// the unit Sales and the manager ID m1 still come through.
constexpr char kNoName[] = R"({"id":"m2","status":0,"roles":[],"account_id":"a2",
  "manager_member_id":"m1","organization_unit":{"id":"u2","name":"Sales"}})";
// This member has an account but no organization unit, so any unit narrowing in
// ListNarrowsToTheOrgUnitOnTheClient drops it.
constexpr char kNoUnit[] = R"({"id":"m3","status":0,"roles":["member"],"account_id":"a3",
  "account":{"id":"a3","email":"lee@example.com","full_name":"Lee Unit-less"}})";

// The first page names page_next 2 and the second has no page_next. The two recorded bodies, and
// no more, show that the listing stops after page two.
TEST_F(MembersTest, ListFetchesEveryPageAndPrintsOneRowPerMember) {
  // The two replies are given in order, the first for the first list request and the second for
  // the next.
  platform.onSequence(
      "POST", apiPath("list-members"),
      {Reply::json(fmt::format(R"({{"data":[{}],"pagination":{{"page":1,"page_size":100,
        "page_count":2,"page_next":2,"item_count":2}}}})",
                               kPat)),
       Reply::json(fmt::format(R"({{"data":[{}],"pagination":{{"page":2,"page_size":100,
        "page_count":2,"item_count":2}}}})",
                               kNoName))});
  const auto r = kt.run({"members", "list"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The two bodies differ only in page. The page size of 100 and both include flags go out on
  // every page.
  EXPECT_THAT(bodies("list-members"),
              ElementsAre(R"({"page":1,"page_size":100,"include_jobs":true,)"
                          R"("include_organization_unit":true})",
                          R"({"page":2,"page_size":100,"include_jobs":true,)"
                          R"("include_organization_unit":true})"));

  // Builds the expected table with output::NewTable and renders it with the Plain profile, so the
  // column widths need not be written out by hand.
  auto table = output::NewTable({"ID", "NAME", "ROLES", "JOB TITLE", "ORG UNIT", "MANAGER"});
  // The job title is Staff Engineer, not Engineer, because of kPat's two jobs the one starting
  // 2024-01-01 is shown. The roles come out canonical: "Manager" as manager and "people ops" as
  // people_operations.
  table.AddRow(
      {"m1", "Pat Example", "manager, people_operations", "Staff Engineer", "Engineering", "-"});
  // kNoName has no account and an empty roles list, so name, roles and job title are "-". Its
  // manager shows as the raw ID m1.
  table.AddRow({"m2", "-", "-", "-", "Sales", "m1"});
  // The expected output is a blank line, the rendered table, the count line and a closing blank
  // line.
  EXPECT_EQ(r.out, "\n" + table.Render(output::ColorProfile::Plain) + "  2 member(s)\n\n");
}

// A filter written field=value gets op ==, and field:op=value keeps the op given. The value of an
// in filter is split on commas, trimmed and made canonical. A leading minus on --sort becomes
// order_by inserted_at with direction desc. The unreadable "bogus" filter only warns on standard
// error and is left out of the body.
TEST_F(MembersTest, ListSendsSortAndFiltersAndWarnsAboutUnreadableFilters) {
  answer("list-members", fmt::format(R"({{"data":[{}]}})", kNoUnit));
  const auto r = kt.run({"members", "list", "--sort", "-inserted_at", "--filter", "status=0",
                         "--filter", "roles:in=Manager, people ops", "--filter", "bogus"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "  ⚠ ignoring --filter \"bogus\": expected field=value or field:op=value\n");
  EXPECT_THAT(bodies("list-members"),
              ElementsAre(R"({"filters":[{"field":"status","op":"==","value":"0"},)"
                          R"({"field":"roles","op":"in","value":["manager","people_operations"]}],)"
                          R"("order_by":["inserted_at"],"order_directions":["desc"],)"
                          R"("page":1,"page_size":100,"include_jobs":true,)"
                          R"("include_organization_unit":true})"));
  EXPECT_THAT(r.out, HasSubstr("Lee Unit-less"));
  EXPECT_THAT(r.out, HasSubstr("  1 member(s)\n\n"));
}

// The IDs of a JSON list of members.
std::vector<std::string> idsOf(const std::string& text) {
  // Collects the id of each element of a printed JSON list. If the text is not a JSON list, it
  // records a failure and returns no IDs, so the comparison that follows fails as well.
  std::vector<std::string> ids;
  auto doc = json::parse(text);
  if (!doc || !doc->isArray()) {
    ADD_FAILURE() << "not a JSON list: " << text;
    return ids;
  }
  for (const auto& m : doc->asArray()) ids.push_back(m.get("id")->asString());
  return ids;
}

// All three members come back on one page: kPat is in unit u1, kNoName in u2 and kNoUnit in no
// unit. Each case checks which IDs survive the narrowing on the client and which body was sent.
TEST_F(MembersTest, ListNarrowsToTheOrgUnitOnTheClient) {
  answer("list-members", fmt::format(R"({{"data":[{},{},{}]}})", kPat, kNoName, kNoUnit));
  // This is the body when no filter reaches the platform. Unit filters never appear in it.
  const std::string base = R"({"page":1,"page_size":100,"include_jobs":true,)"
                           R"("include_organization_unit":true})";
  struct Case {
    std::vector<std::string> flags;
    std::vector<std::string> ids;
    std::string body;  // the list request
  } cases[] = {
      // The same ID twice is no conflict; the unit entry is not sent.
      {{"--unit-id", "u1", "--filter", "unit_id=u1"}, {"m1"}, base},
      {{"--filter", "organization_unit_id:==u2"}, {"m2"}, base},
      {{"--unit-id", "  u2  "}, {"m2"}, base},
      {{"--unit-id", "   "}, {"m1", "m2", "m3"}, base},
      // Another filter goes to the platform, the unit narrows on the client.
      {{"--unit", "u1", "--filter", "status=0"},
       {"m1"},
       R"({"filters":[{"field":"status","op":"==","value":"0"}],"page":1,"page_size":100,)"
       R"("include_jobs":true,"include_organization_unit":true})"},
      // ilike is not an org-unit operator here: it stays a server-side filter.
      {{"--filter", "unit_id:ilike=u%"},
       {"m1", "m2", "m3"},
       R"({"filters":[{"field":"unit_id","op":"ilike","value":"u%"}],"page":1,"page_size":100,)"
       R"("include_jobs":true,"include_organization_unit":true})"},
      // The unit narrows first, then --match.
      {{"--unit-id", "u1", "--match", "sales"}, {}, base},
  };
  // Each run must add exactly one list request. The "  u2  " case shows the flag value is trimmed,
  // and the blank "   " case shows that a blank --unit-id narrows nothing.
  for (const auto& c : cases) {
    std::vector<std::string> args = {"members", "list", "--output", "json"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const auto before = bodies("list-members").size();
    const auto r = kt.run(args);
    SCOPED_TRACE(fmt::format("{}", fmt::join(c.flags, " ")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(idsOf(r.out), c.ids);
    ASSERT_EQ(bodies("list-members").size(), before + 1);
    EXPECT_EQ(bodies("list-members").back(), c.body);
  }
}

// Every case must fail before listing. The cases are unit IDs that clash across different
// spellings of the field, operators other than equality, and a blank filter value. The blank
// filter value is refused, whereas a blank --unit-id flag was accepted above.
TEST_F(MembersTest, ListRefusesOrgUnitFiltersItCannotApplyBeforeListing) {
  struct Case {
    std::vector<std::string> flags;
    std::string error;
  } cases[] = {
      {{"--unit", "u1", "--filter", "organization_unit.id:==u2"},
       R"(conflicting org-unit filters: "u1" and "u2")"},
      {{"--filter", "unit_id=u1", "--filter", "org_unit_id=u3"},
       R"(conflicting org-unit filters: "u1" and "u3")"},
      {{"--filter", "org_unit_id:!=u1"},
       "members org-unit filters only support equality; use --unit-id <unit-id>"},
      {{"--filter", "unit_id:in=u1,u2"},
       "members org-unit filters only support equality; use --unit-id <unit-id>"},
      {{"--filter", "unit_id=   "}, "members org-unit filter value cannot be blank"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"members", "list"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const auto r = kt.run(args);
    SCOPED_TRACE(fmt::format("{}", fmt::join(c.flags, " ")));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "  ✗ " + c.error + "\n");
    EXPECT_EQ(r.out, "");
  }
  // This is checked once after all the cases: any case that had listed would have left a body
  // here.
  EXPECT_THAT(bodies("list-members"), IsEmpty());
}

// One empty answer serves both runs. The table form prints a warning on standard output and still
// exits 0. The JSON form prints an empty list rather than nothing.
TEST_F(MembersTest, ListWithNothingToShowWarnsOrPrintsAnEmptyJSONList) {
  answer("list-members", R"({"data":[],"pagination":{"page":1,"page_size":100}})");
  const auto table = kt.run({"members", "list"});
  EXPECT_EQ(table.exitCode, 0);
  EXPECT_EQ(table.out, "  ⚠ No members found.\n");
  const auto js = kt.run({"members", "list", "--output", "json"});
  EXPECT_EQ(js.exitCode, 0);
  EXPECT_EQ(js.out, "[]\n");
}

// A 500 answer ends with exit code 1. The error line carries the "fetching members" context, the
// status and the raw reply body.
TEST_F(MembersTest, ListFailureNamesTheListing) {
  answer("list-members", R"({"error":"boom"})", 500);
  const auto r = kt.run({"members", "list"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "  ✗ fetching members: kestrine api error: status 500: {\"error\":\"boom\"}\n");
  EXPECT_EQ(r.out, "");
}

// No answer is registered for list-members. The organization is refused before any list request,
// and org-2 is not written into the configuration file.
TEST_F(MembersTest, AnOrganizationOutsideTheMembershipsIsRefused) {
  const auto r = kt.run({"members", "list", "--organization", "org-2"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "  ✗ organization org-2 not found in your memberships\n");
  EXPECT_THAT(bodies("list-members"), IsEmpty());
  EXPECT_THAT(kt.readConfig(), ::testing::Not(HasSubstr("org-2")));
}

// ---- get, get-for-account, reporting-line --------------------------------------

TEST_F(MembersTest, GetPrintsTheMemberWithJobsUnitAndManager) {
  // There are three jobs. j1 and j2 share the latest start date, and j1 has an empty title and
  // level "0". j2 has level "4", and j3 has the level "junior", which is no number.
  answer("get-member", R"({"data":{"id":"m1","status":1,"roles":["member","Manager"],
    "account_id":"a1","account":{"id":"a1","email":"pat@example.com","full_name":"Pat Example"},
    "employee_identifier":"E-7","join_date":"2021-04-01","leave_date":null,
    "manager_member_id":"m9","organization_unit":{"id":"u1","name":"Engineering"},
    "jobs":[{"id":"j1","title":"","start_date":"2024-01-01","employment_type":"full_time",
             "job_profile":{"id":"p1","job_group":"IC","family":"Engineering","role":"Engineer",
                            "level":"0","level_name":"","grade":"P2"}},
            {"id":"j2","title":"Staff Engineer","start_date":"2024-01-01","employment_type":null,
             "job_profile":{"id":"p2","job_group":"","family":"","role":"Staff","level":"4",
                            "level_name":"Staff","grade":""}},
            {"id":"j3","title":"Intern","start_date":"2019-06-01",
             "job_profile":{"id":"p3","job_group":"","family":"","role":"Intern",
                            "level":"junior","level_name":"","grade":""}}]}})");
  const auto r = kt.run({"members", "get", "m1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // get sends the member ID with the same two include flags that list sends.
  EXPECT_THAT(
      bodies("get-member"),
      ElementsAre(R"({"member_id":"m1","include_jobs":true,"include_organization_unit":true})"));
  // Two jobs share the latest start date: the first is the current one. A level
  // of 0, or one that is no number, prints no Level line. The platform's
  // job_group has no place in the job profile shown, so no Job Group line.
  EXPECT_EQ(r.out,
            "\n" + kvLine("Name", "Pat Example") + kvLine("ID", "m1") + kvLine("Account ID", "a1") +
                kvLine("Email", "pat@example.com") + kvLine("Status", "1 (Disabled)") +
                kvLine("Roles", "member, manager") + kvLine("Join Date", "2021-04-01") +
                kvLine("Leave Date", "-") + kvLine("Employee ID", "E-7") + "\n" +
                kvLine("Jobs", "") + kvLine("  - (current)", "") + kvLine("    Job ID", "j1") +
                kvLine("    Employment Type", "full_time") +
                kvLine("    Start Date", "2024-01-01") + kvLine("    Family", "Engineering") +
                kvLine("    Grade", "P2") + kvLine("  Staff Engineer", "") +
                kvLine("    Job ID", "j2") + kvLine("    Start Date", "2024-01-01") +
                kvLine("    Level", "4") + kvLine("    Level Name", "Staff") +
                kvLine("  Intern", "") + kvLine("    Job ID", "j3") +
                kvLine("    Start Date", "2019-06-01") + "\n" + kvLine("Organization", "") +
                kvLine("  Org Unit", "Engineering") + kvLine("  Org Unit ID", "u1") + "\n" +
                kvLine("Manager", "") + kvLine("  ID", "m9") + "\n");
}

// Status 7 has no name, so it prints as "7 (Unknown)". The missing account and the null roles
// print as dashes, and with no jobs, unit or manager those sections are left out entirely.
TEST_F(MembersTest, GetOfAMemberWithoutAccountOrJobsShowsDashes) {
  answer("get-member", R"({"data":{"id":"m2","status":7,"roles":null,"account_id":"a2",
    "organization_id":"org-1","manager_member_id":null}})");
  const auto r = kt.run({"members", "get", "m2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "\n" + kvLine("Name", "-") + kvLine("ID", "m2") +
                       kvLine("Status", "7 (Unknown)") + kvLine("Roles", "-") +
                       kvLine("Join Date", "-") + kvLine("Leave Date", "-") + "\n");

  // JSON is the display record, not the platform's.
  const auto js = kt.run({"members", "get", "m2", "--output", "json"});
  ASSERT_EQ(js.exitCode, 0) << js.err;
  // This output keeps roles null and adds an organization object of empty values that the reply
  // never carried.
  EXPECT_EQ(js.out, R"({
  "id": "m2",
  "status": 7,
  "roles": null,
  "organization_id": "org-1",
  "organization": {
    "id": "",
    "name": "",
    "purpose": 0
  }
}
)");
}

// Each refusal maps to its own exit code: 401 to 2, 403 to 3, 404 to 4 and 429 to 5. The error
// line goes to standard error, while advice, when there is any, goes to standard output.
TEST_F(MembersTest, GetRefusalsEndWithTheirExitCodeAndAdvice) {
  struct Case {
    int status;
    int exitCode;
    std::string advice;
  } cases[] = {
      {401, 2,
       "  Check 'kt auth whoami' for your current identity and impersonation state. If auth is "
       "stale, run 'kt auth login'.\n"},
      {403, 3, "  Check your roles with 'kt auth whoami'.\n"},
      {404, 4, ""},
      {429, 5, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    answer("get-member", R"({"error":"no"})", c.status);
    const auto r = kt.run({"members", "get", "m1"});
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(
        r.err,
        fmt::format("  ✗ fetching member: kestrine api error: status {}: {{\"error\":\"no\"}}\n",
                    c.status));
    EXPECT_EQ(r.out, c.advice);
  }
}

// The argument count is checked before anything else runs, so not even the session request is
// made.
TEST_F(MembersTest, GetTakesExactlyOneMemberID) {
  const auto r = kt.run({"members", "get"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "  ✗ accepts 1 arg(s), received 0\n");
  EXPECT_THAT(platform.requests(), IsEmpty());
}

// get-for-account sends only the account ID and prints a short Member card, whose job title is
// kPat's later job. A 404 here exits 4 as get does, but under its own "fetching member for
// account" context.
TEST_F(MembersTest, GetForAccountLooksTheMemberUpByAccount) {
  answer("get-member-by-account-id", fmt::format(R"({{"data":{}}})", kPat));
  const auto r = kt.run({"members", "get-for-account", "a1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bodies("get-member-by-account-id"), ElementsAre(R"({"account_id":"a1"})"));
  EXPECT_EQ(r.out, "\n  Member\n  ────────\n" + kvLine("Name", "Pat Example") +
                       kvLine("Member ID", "m1") + kvLine("Status", "0 (Active)") +
                       kvLine("Roles", "manager, people_operations") +
                       kvLine("Job Title", "Staff Engineer") + "\n");

  answer("get-member-by-account-id", R"({"error":"missing"})", 404);
  const auto missing = kt.run({"members", "get-for-account", "a9"});
  EXPECT_EQ(missing.exitCode, 4);
  EXPECT_THAT(missing.err, StartsWith("  ✗ fetching member for account: kestrine api error: "
                                      "status 404"));
}

// The reply is read from the top down, and each following entry is indented two more spaces behind
// a ">" marker. The last entry, m1, has no account and no jobs, so its name and its title both
// print as "-".
TEST_F(MembersTest, ReportingLineIndentsEachLevelUnderTheOneBefore) {
  answer("all-members-for-reporting-line", R"({"data":[
    {"id":"c","status":0,"account_id":"ac","employee_identifier":null,
     "account":{"id":"ac","email":"ada@example.com","full_name":"Ada Chief"},
     "jobs":[{"id":"jc","title":"CEO","start_date":"2019-01-01"}]},
    {"id":"v","status":0,"account_id":"av",
     "account":{"id":"av","email":"vic@example.com","full_name":"Vic Vee"},
     "jobs":[{"id":"jv","title":"VP","start_date":"2020-01-01"}]},
    {"id":"m1","status":0,"account_id":"a1"}]})");
  const auto r = kt.run({"members", "reporting-line", "m1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The member argument goes out under the key manager_member_id.
  EXPECT_THAT(bodies("all-members-for-reporting-line"),
              ElementsAre(R"({"manager_member_id":"m1"})"));
  EXPECT_EQ(r.out,
            "\n  Reporting Line\n  ────────────────\n"
            "  Ada Chief (CEO)\n"
            "    > Vic Vee (VP)\n"
            "      > - (-)\n"
            "\n");

  // JSON is the platform's records as they are, before any conversion.
  const auto js = kt.run({"members", "reporting-line", "m1", "--output", "json"});
  ASSERT_EQ(js.exitCode, 0) << js.err;
  // The JSON form keeps employee_identifier null as it was sent. Unlike get, it adds no
  // organization object.
  EXPECT_THAT(js.out, StartsWith("[\n  {\n    \"id\": \"c\",\n    \"status\": 0,\n"
                                 "    \"employee_identifier\": null,\n"));
  EXPECT_THAT(js.out, ::testing::Not(HasSubstr("\"organization\"")));
}

// A line of a single member prints only that top entry with no marker. An empty line prints a
// warning and still exits 0.
TEST_F(MembersTest, ReportingLineOfOneMemberOrNoneAtAll) {
  answer("all-members-for-reporting-line", R"({"data":[{"id":"m1","status":0,"account_id":"a1",
    "account":{"id":"a1","email":"","full_name":"Solo Top"}}]})");
  EXPECT_EQ(kt.run({"members", "reporting-line", "m1"}).out,
            "\n  Reporting Line\n  ────────────────\n  Solo Top (-)\n\n");

  answer("all-members-for-reporting-line", R"({"data":[]})");
  const auto none = kt.run({"members", "reporting-line", "m1"});
  EXPECT_EQ(none.exitCode, 0);
  EXPECT_EQ(none.out, "  ⚠ No reporting line data returned.\n\n");
}

// The ESC byte inside the name prints as "?", so the rest of the sequence reaches the terminal as
// plain text.
TEST_F(MembersTest, NamesFromTheDataCannotDriveTheTerminal) {
  answer("all-members-for-reporting-line", R"({"data":[{"id":"m1","status":0,"account_id":"a1",
    "account":{"id":"a1","email":"","full_name":"Evil\u001b[2JName"}}]})");
  EXPECT_EQ(kt.run({"members", "reporting-line", "m1"}).out,
            "\n  Reporting Line\n  ────────────────\n  Evil?[2JName (-)\n\n");
}

// ---- create and status -------------------------------------------------------------

TEST_F(MembersTest, CreateSendsCanonicalRolesAndNamesTheNewMember) {
  // Role flags are made canonical and keep the order they were given in. The name in the success
  // line comes from the reply, not from the request.
  answer("create-member", memberReply("m-new"));
  const auto r = kt.run(
      {"members", "create", "--account-id", "a1", "--role", "people ops", "--role", "Manager"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "  ✓ Pat Example (m-new) created\n");

  // --data wins whole over the field flags; its roles are made canonical too.
  const auto data =
      kt.run({"members", "create", "--account-id", "a1", "--data",
              R"({"account_id":"a9","roles":["People_Ops"],"join_date":"2024-01-02"})"});
  ASSERT_EQ(data.exitCode, 0) << data.err;
  // Only --account-id: status 0 goes along, no roles.
  ASSERT_EQ(kt.run({"members", "create", "--account-id", "a2"}).exitCode, 0);
  // The second body shows status 0 added after account_id and roles moved to the end, after
  // join_date. The --account-id a1 given by flag is gone.
  EXPECT_THAT(
      bodies("create-member"),
      ElementsAre(R"({"account_id":"a1","status":0,"roles":["people_operations","manager"]})",
                  R"({"account_id":"a9","status":0,"join_date":"2024-01-02",)"
                  R"("roles":["people_operations"]})",
                  R"({"account_id":"a2","status":0})"));
}

// With no account name in the reply, the success line names only the new ID.
TEST_F(MembersTest, CreateSuccessLineNamesTheIDWhenTheReplyHasNoName) {
  answer("create-member", R"({"data":{"id":"m-new","status":0,"account_id":"a1"}})");
  const auto r = kt.run({"members", "create", "--account-id", "a1"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "  ✓ m-new created\n");
}

// Each mutation with neither a field flag nor --data is refused with the same message. A --data of
// null is reported as invalid data JSON. The final loop proves that only the session path was ever
// requested.
TEST_F(MembersTest, MutationsWithoutFieldsOrDataSendNothing) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"members", "create"},
           {"members", "update-status", "m1"},
           {"members", "update-roles", "m1"},
           {"members", "update-manager", "m1"},
           {"members", "update-employment", "m1"},
           {"members", "add-job", "m1"},
       }) {
    SCOPED_TRACE(args[1]);
    const auto r = kt.run(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "  ✗ no fields provided — use field flags or --data <json>\n");
  }
  const auto bad = kt.run({"members", "create", "--data", "null"});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_THAT(bad.err, StartsWith("  ✗ invalid --data JSON: "));
  for (const auto& r : platform.requests()) EXPECT_EQ(r.path, "/api/session/");
}

// Answers update-member-status with the status that was asked for.
void echoStatus(FakePlatform& platform) {
  // Answers with a member whose status is the status literal that was sent, so the success word
  // follows the request. For example, status 1 in the body gives a reply with status 1, which
  // prints as disabled.
  platform.onRequest(
      "POST", orgPath("organizations", "update-member-status"), [](const RecordedRequest& req) {
        auto body = json::parse(req.body);
        // A body that does not parse, or has no status, falls back to "0".
        const auto status =
            body && body->get("status") ? body->get("status")->asNumber().literal() : "0";
        return Reply::json(memberReply("m1", std::stoi(status)));
      });
}

// disable sends status 1 and enable sends status 0, and the echoed status picks the word. Both
// refuse --data and --status as unknown flags before sending; the count of two bodies at the end
// proves no refused run reached the platform.
TEST_F(MembersTest, DisableAndEnableSendTheirStatus) {
  echoStatus(platform);
  const auto off = kt.run({"members", "disable", "m1"});
  ASSERT_EQ(off.exitCode, 0) << off.err;
  EXPECT_EQ(off.out, "  ✓ Pat Example (m1) disabled\n");
  const auto on = kt.run({"members", "enable", "m1"});
  ASSERT_EQ(on.exitCode, 0) << on.err;
  EXPECT_EQ(on.out, "  ✓ Pat Example (m1) enabled\n");
  EXPECT_THAT(bodies("update-member-status"),
              ElementsAre(R"({"member_id":"m1","status":1})", R"({"member_id":"m1","status":0})"));

  // They declare no flags of their own.
  for (const auto& flag : {"--data", "--status"}) {
    const auto r = kt.run({"members", "disable", "m1", flag, "0"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, fmt::format("  ✗ unknown flag: {}\n", flag));
  }
  EXPECT_EQ(bodies("update-member-status").size(), 2u);
}

// Status 5 has no word of its own, so the line says "status updated". With --data, the argument m1
// replaces the data's member_id zz, while other keys such as hris_sync_suppressed pass through as
// given.
TEST_F(MembersTest, UpdateStatusWordFollowsTheStatusAnswered) {
  echoStatus(platform);
  const auto five = kt.run({"members", "update-status", "m1", "--status", "5"});
  ASSERT_EQ(five.exitCode, 0) << five.err;
  EXPECT_EQ(five.out, "  ✓ Pat Example (m1) status updated\n");

  // The argument names the member, whatever the body says.
  const auto data = kt.run({"members", "update-status", "m1", "--data",
                            R"({"member_id":"zz","status":1,"hris_sync_suppressed":true})"});
  ASSERT_EQ(data.exitCode, 0) << data.err;
  EXPECT_EQ(data.out, "  ✓ Pat Example (m1) disabled\n");
  EXPECT_THAT(bodies("update-member-status"),
              ElementsAre(R"({"member_id":"m1","status":5})",
                          R"({"member_id":"m1","status":1,"hris_sync_suppressed":true})"));

  // From here the answer is fixed and carries no account name, so the line names m1 alone.
  answer("update-member-status", R"({"data":{"id":"m1","status":1,"account_id":"a1"}})");
  EXPECT_EQ(kt.run({"members", "update-status", "m1", "--status", "1"}).out, "  ✓ m1 disabled\n");

  // Under --output json: the platform's record.
  const auto js = kt.run({"members", "disable", "m1", "--output", "json"});
  EXPECT_THAT(js.out, StartsWith("{\n  \"id\": \"m1\",\n  \"status\": 1,\n"
                                 "  \"employee_identifier\": null,\n"));
}

// ---- roles, manager, unit, employment --------------------------------------------

TEST_F(MembersTest, UpdateCommandsSendOnlyWhatWasGiven) {
  // Registers the same Pat Example reply for all three operations up front, so every success line
  // below reads "Pat Example (m1)".
  for (const auto* op :
       {"update-member-roles", "update-member-manager", "update-member-employment-details"}) {
    answer(op, memberReply("m1"));
  }
  // A --data with an empty roles list sends roles null rather than []. The employment flags map to
  // join_date, employee_identifier and leave_date, and only the flags given are sent.
  expectChanges({
      {{"update-roles", "m1", "--role", "manager", "--role", "people ops"},
       "update-member-roles",
       R"({"member_id":"m1","roles":["manager","people_operations"]})",
       "  ✓ Pat Example (m1) roles updated\n"},
      {{"update-roles", "m1", "--data", R"({"roles":[]})"},
       "update-member-roles",
       R"({"member_id":"m1","roles":null})",
       "  ✓ Pat Example (m1) roles updated\n"},
      // An empty manager is left out: the member ID alone goes.
      {{"update-manager", "m1", "--manager-member-id", ""},
       "update-member-manager",
       R"({"member_id":"m1"})",
       "  ✓ Pat Example (m1) manager updated\n"},
      {{"update-manager", "m1", "--manager-member-id", "m9"},
       "update-member-manager",
       R"({"member_id":"m1","manager_member_id":"m9"})",
       "  ✓ Pat Example (m1) manager updated\n"},
      {{"update-employment", "m1", "--join-date", "2024-01-01"},
       "update-member-employment-details",
       R"({"member_id":"m1","join_date":"2024-01-01"})",
       "  ✓ Pat Example (m1) employment details updated\n"},
      {{"update-employment", "m1", "--employee-id", "E-1", "--leave-date", "2025-01-31"},
       "update-member-employment-details",
       R"({"member_id":"m1","employee_identifier":"E-1","leave_date":"2025-01-31"})",
       "  ✓ Pat Example (m1) employment details updated\n"},
  });
}

// roles in --data must be a list of texts. A single text, or a list holding a number, ends with
// exit 1 and no update-member-roles request.
TEST_F(MembersTest, UpdateRolesRefusesRolesThatAreNotAListOfTexts) {
  for (const auto& [data, error] : std::vector<std::pair<std::string, std::string>>{
           {R"({"roles":"manager"})", "invalid roles value: expected array"},
           {R"({"roles":["manager",3]})", "invalid roles value: expected strings"}}) {
    const auto r = kt.run({"members", "update-roles", "m1", "--data", data});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "  ✗ " + error + "\n");
  }
  EXPECT_THAT(bodies("update-member-roles"), IsEmpty());
}

// With no account name in the reply, the line falls back to the member argument m1.
TEST_F(MembersTest, SuccessLineFallsBackToTheArgumentWhenTheReplyHasNoName) {
  answer("update-member-manager", R"({"data":{"id":"m1","status":0,"account_id":"a1"}})");
  const auto r = kt.run({"members", "update-manager", "m1", "--manager-member-id", "m9"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "  ✓ m1 manager updated\n");
}

// The unit flag has two spellings, --unit-id and --unit, and both fill organization_unit_id. A
// body holding member_id alone means the unit is cleared.
TEST_F(MembersTest, UpdateUnitAssignsOrClears) {
  answer("update-member-organizational-unit", memberReply("m1"));
  const std::string op = "update-member-organizational-unit";
  expectChanges({
      {{"update-unit", "m1", "--unit-id", "u1"},
       op,
       R"({"member_id":"m1","organization_unit_id":"u1"})",
       "  ✓ Pat Example (m1) moved to unit u1\n"},
      {{"update-unit", "m1", "--unit", "u2"},
       op,
       R"({"member_id":"m1","organization_unit_id":"u2"})",
       "  ✓ Pat Example (m1) moved to unit u2\n"},
      // The last of the two names wins.
      {{"update-unit", "m1", "--unit-id", "u1", "--unit", "u3"},
       op,
       R"({"member_id":"m1","organization_unit_id":"u3"})",
       "  ✓ Pat Example (m1) moved to unit u3\n"},
      {{"update-unit", "m1", "--clear"},
       op,
       R"({"member_id":"m1"})",
       "  ✓ Pat Example (m1) org unit cleared\n"},
      // An empty unit ID names no unit, so it does not clash with --clear.
      {{"update-unit", "m1", "--unit-id", "", "--clear"},
       op,
       R"({"member_id":"m1"})",
       "  ✓ Pat Example (m1) org unit cleared\n"},
      // With --data its unit counts; the flags only take part in the clash check.
      {{"update-unit", "m1", "--data", R"({"organization_unit_id":"u4","member_id":"zz"})",
        "--unit-id", "u1"},
       op,
       R"({"member_id":"m1","organization_unit_id":"u4"})",
       "  ✓ Pat Example (m1) moved to unit u4\n"},
      {{"update-unit", "m1", "--data", "{}"},
       op,
       R"({"member_id":"m1"})",
       "  ✓ Pat Example (m1) org unit cleared\n"},
  });
}

// The clash and missing-unit errors come first. A --data holding a unit does not rescue --unit
// combined with --clear, and an empty --unit-id on its own counts as no unit given. A list given
// as --data is refused as invalid data, and none of these runs sends a request.
TEST_F(MembersTest, UpdateUnitRefusalsComeBeforeAnyChange) {
  struct Case {
    std::vector<std::string> flags;
    std::string error;
  } cases[] = {
      {{"--unit-id", "u1", "--clear"}, "--unit-id and --clear are mutually exclusive"},
      {{"--unit", "u1", "--clear", "--data", R"({"organization_unit_id":"u4"})"},
       "--unit-id and --clear are mutually exclusive"},
      {{}, "provide --unit-id <id> to assign a unit, or --clear to remove it"},
      {{"--unit-id", ""}, "provide --unit-id <id> to assign a unit, or --clear to remove it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(c.flags, " ")));
    std::vector<std::string> args = {"members", "update-unit", "m1"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const auto r = kt.run(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "  ✗ " + c.error + "\n");
  }
  const auto bad = kt.run({"members", "update-unit", "m1", "--data", "[1]"});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_THAT(bad.err, StartsWith("  ✗ invalid --data JSON: "));
  EXPECT_THAT(bodies("update-member-organizational-unit"), IsEmpty());
}

// ---- jobs ------------------------------------------------------------------------

TEST_F(MembersTest, JobCommandsSendTheJobFields) {
  // Registers the same reply for all three job operations so every change prints "Pat Example
  // (m1)".
  for (const auto* op : {"add-member-job", "update-member-job", "remove-member-job"}) {
    answer(op, memberReply("m1"));
  }
  // update-job sends only the flags given beside member_id and member_job_id. remove-job sends the
  // job ID and nothing else.
  expectChanges({
      // Title and start date always go along, empty when not given.
      {{"add-job", "m1", "--title", "Engineer"},
       "add-member-job",
       R"({"member_id":"m1","start_date":"","title":"Engineer"})",
       "  ✓ Pat Example (m1) job added\n"},
      {{"add-job", "m1", "--title", "Engineer", "--start-date", "2024-02-01", "--employment-type",
        "contractor", "--job-profile-id", "p1"},
       "add-member-job",
       R"({"member_id":"m1","start_date":"2024-02-01","title":"Engineer",)"
       R"("employment_type":"contractor","job_profile_id":"p1"})",
       "  ✓ Pat Example (m1) job added\n"},
      {{"update-job", "m1", "--member-job-id", "j1"},
       "update-member-job",
       R"({"member_id":"m1","member_job_id":"j1"})",
       "  ✓ Pat Example (m1) job updated\n"},
      {{"update-job", "m1", "--member-job-id", "j1", "--title", "Lead"},
       "update-member-job",
       R"({"member_id":"m1","member_job_id":"j1","title":"Lead"})",
       "  ✓ Pat Example (m1) job updated\n"},
      {{"remove-job", "m1", "--member-job-id", "j1"},
       "remove-member-job",
       R"({"member_id":"m1","member_job_id":"j1"})",
       "  ✓ Pat Example (m1) job removed\n"},
      // --data without a job ID passes the check and sends an empty one.
      {{"remove-job", "m1", "--data", "{}"},
       "remove-member-job",
       R"({"member_id":"m1","member_job_id":""})",
       "  ✓ Pat Example (m1) job removed\n"},
  });
}

// Without --member-job-id, update-job and remove-job are refused before any request, even when
// another field such as --title is given.
TEST_F(MembersTest, UpdateAndRemoveJobNeedTheJobID) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"members", "remove-job", "m1"},
           {"members", "update-job", "m1", "--title", "Lead"},
       }) {
    SCOPED_TRACE(args[1]);
    const auto r = kt.run(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "  ✗ --member-job-id is required\n");
  }
  EXPECT_THAT(bodies("remove-member-job"), IsEmpty());
  EXPECT_THAT(bodies("update-member-job"), IsEmpty());
}

// Under --output json a job change prints the platform's reply, keeping employment_type null
// instead of dropping it.
TEST_F(MembersTest, JobChangesPrintThePlatformRecordAsJSON) {
  answer("add-member-job", R"({"data":{"id":"m1","status":0,"roles":["member"],"account_id":"a1",
    "jobs":[{"id":"j1","title":"Engineer","start_date":"2024-02-01","employment_type":null}]}})");
  const auto r = kt.run({"members", "add-job", "m1", "--title", "Engineer", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("\"jobs\": [\n    {\n      \"id\": \"j1\",\n"));
  EXPECT_THAT(r.out, HasSubstr("\"employment_type\": null,"));
}

// ---- help ------------------------------------------------------------------------

const std::string kHelpPage = readGolden("e2e/golden/members_help.txt");

// Every way of reaching the group without a runnable subcommand prints the same golden page. This
// includes an unknown subcommand and a lone --output flag.
TEST_F(MembersTest, TheGroupPrintsItsOwnHelpPage) {
  expectPage({{"members"},
              {"members", "--help"},
              {"members", "-h"},
              {"members", "no-such-command"},
              {"members", "--output", "json"},
              {"help", "members"}},
             kHelpPage);

  // Headings are violet and footers grey when colours are on.
  kt.setEnv("CLICOLOR_FORCE", "1");
  const auto coloured = kt.run({"members"});
  // Builds each expected heading with output::SectionStyle under the ANSI16 profile, so the escape
  // codes need not be written out.
  const auto section = [](std::string_view title) {
    return output::SectionStyle.render(title, output::ColorProfile::ANSI16);
  };
  EXPECT_THAT(coloured.out, StartsWith("\n" + section("MEMBERS") + "\n  A member is"));
  EXPECT_THAT(coloured.out, HasSubstr("\n\n" + section("ACTIONS") + "\n\n  create "));
  EXPECT_THAT(coloured.out, HasSubstr("\x1b[90m  Run 'kt members <command> -h'"));
}

// Subcommands keep the generated help: a description line, the usage line, typed flags such as
// "--unit-id string", and the EXAMPLES and FIELDS sections.
TEST_F(MembersTest, SubcommandsKeepTheGeneratedHelp) {
  const auto r = kt.run({"members", "list", "--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_THAT(r.out, StartsWith("List all members of the active organization"));
  EXPECT_THAT(r.out, HasSubstr("Usage:\n  kt members list [flags]\n"));
  EXPECT_THAT(r.out, HasSubstr("--unit-id string"));
  EXPECT_THAT(r.out, HasSubstr("EXAMPLES\n"));

  const auto create = kt.run({"members", "create", "-h"});
  EXPECT_THAT(create.out, HasSubstr("FIELDS\n"));
  EXPECT_THAT(create.out, HasSubstr("--role strings"));
}

TEST_F(MembersTest, HelpNeedsNoReadableConfigurationButTheGroupRunDoes) {
  // Creates a directory where the configuration file belongs, so reading the configuration fails.
  std::filesystem::create_directories(kt.configPath());
  const auto help = kt.run({"members", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out, kHelpPage);
  EXPECT_EQ(help.err, "");

  // Run without a subcommand, the group passes the pre-run step like every
  // command that runs, so the broken file is reported.
  const auto run = kt.run({"members"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.err, StartsWith("  ✗ "));
  EXPECT_EQ(run.out, "");
  // No request at all is made, because the configuration error ends the run before the session is
  // fetched.
  EXPECT_THAT(platform.requests(), IsEmpty());
}

}  // namespace
}  // namespace kt::testing
