// The hris commands as a user meets them: the real kt binary against the fake
// platform, checking the requests sent and the bytes printed.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hris_fixture.h"
#include "output/io.h"
#include "output/style.h"
#include "output/table.h"
#include "support/golden.h"

namespace kt::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Runs the real kt binary's hris commands against the fake platform and checks both what kt sends
// and what it prints. Each test first sets the platform's reply for an operation, runs kt with the
// hris words in front of its arguments, and then reads back the recorded request bodies. Expected
// output is built with the same heading, key-line and table helpers the commands use, so layout
// changes stay in one place. Replies set on the fixture persist across calls within a test, so
// later calls in a test reuse the last reply set for that operation.
class HrisTest : public HrisFixture {
 protected:
  // Puts hris in front of every argument list, so each test names only the subcommand and its
  // flags.
  KtResult hris(const std::vector<std::string>& args) const { return run({"hris"}, args); }
};

// ---- status ----------------------------------------------------------------------

TEST_F(HrisTest, StatusShowsTheConnectionAndSendsNoBody) {
  // A connected source with a degraded status and an error code prints every field; a non-empty
  // connection_error_code adds the Error Code line.
  answer("get-hris-sync-integration-status", R"({"data":{"provider":"bamboo_hr",
    "capabilities":["status"],"connected":true,"connected_at":"2024-03-01T09:00:00Z",
    "connection_status":"degraded","connection_error_code":"token_expired"}})");
  const auto r = hris({"status"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, sectionHeading("HRIS Integration") + kvLine("Provider", "bamboo_hr") +
                       kvLine("Connected", "Yes") + kvLine("Connected At", "2024-03-01T09:00:00Z") +
                       kvLine("Connection Status", "degraded") +
                       kvLine("Error Code", "token_expired") + "\n");
  // Status takes no arguments: exactly one request is recorded, a POST whose body is empty rather
  // than an empty JSON object.
  const auto sent = requestsTo("get-hris-sync-integration-status");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].body, "");
}

TEST_F(HrisTest, StatusWithoutASourceSaysMembersAreManagedManually) {
  // Null fields print as "-", and connected false both prints "No" and adds the line saying
  // members are managed manually.
  answer("get-hris-sync-integration-status", R"({"data":{"provider":null,"capabilities":[],
    "connected":false,"connected_at":null,"connection_status":null,
    "connection_error_code":""}})");
  const auto r = hris({"status"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // An empty error code prints no line.
  EXPECT_EQ(r.out, sectionHeading("HRIS Integration") + kvLine("Provider", "-") +
                       kvLine("Connected", "No") + kvLine("Connected At", "-") +
                       kvLine("Connection Status", "-") + "\n" +
                       "  No HRIS source is connected — members are managed manually.\n\n");

  // JSON is the platform's record, capabilities included.
  const auto js = hris({"status", "--output", "json"});
  // The JSON output is the data record re-indented by two spaces, so it keeps the capabilities key
  // that the table leaves out.
  EXPECT_EQ(js.out, R"({
  "provider": null,
  "capabilities": [],
  "connected": false,
  "connected_at": null,
  "connection_status": null,
  "connection_error_code": ""
}
)");
}

// For every command, a 403 ends with exit code 3, a ✗ line naming the command's action and the
// platform's body, and a roles hint on standard output.
TEST_F(HrisTest, AFailedCallNamesTheCommandAndKeepsTheExitCodeOfTheStatus) {
  struct Case {
    std::vector<std::string> args;
    std::string operation;
    std::string phrase;
  } cases[] = {
      {{"status"}, "get-hris-sync-integration-status", "fetching HRIS status"},
      {{"runs"}, "list-hris-sync-runs", "fetching HRIS sync runs"},
      {{"run", "r1"}, "get-hris-sync-run", "fetching HRIS sync run"},
      {{"changes"}, "list-hris-sync-changes", "fetching HRIS sync changes"},
      {{"member", "m1"}, "get-member-hris-sync-state", "fetching HRIS state for member"},
      {{"start"}, "start-hris-sync", "starting HRIS sync"},
      {{"test-connection"}, "test-bamboo-hr-connection", "testing BambooHR connection"},
      {{"suppress", "m1"},
       "update-member-hris-sync-suppression",
       "updating HRIS status suppression"},
      {{"connect-bamboo", "--subdomain", "acme"},
       "initiate-bamboo-hr-oauth",
       "initiating BambooHR OAuth"},
      {{"disconnect-csv"}, "delete-members-csv-source", "disconnecting CSV source"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    // Setting the 403 reply for each operation replaces whatever reply that operation had before,
    // so the cases do not depend on one another.
    answer(c.operation, R"({"error":"nope"})", 403);
    const auto r = hris(c.args);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err,
              "  ✗ " + c.phrase + ": kestrine api error: status 403: {\"error\":\"nope\"}\n");
    EXPECT_EQ(r.out, "  Check your roles with 'kt auth whoami'.\n");
  }
}

// ---- runs ------------------------------------------------------------------------

constexpr char kFailedRun[] = R"({"id":"r2","organization_id":"org-1","source_type":"bamboo_hr",
  "status":50,"started_at":"2024-05-02T08:00:00Z","completed_at":"2024-05-02T08:01:00Z",
  "error_code":"auth_failed","audit_log":null,"inserted_at":"2024-05-02T07:59:00Z",
  "warning_count":0,"error_count":1})";
// The edge cases of a run record: an unknown status code, a null start, an empty completion time,
// a null error code and no audit_log key at all.
constexpr char kOddRun[] = R"({"id":"r1","organization_id":"org-1","source_type":"csv",
  "status":60,"started_at":null,"completed_at":"","error_code":null,
  "inserted_at":"2024-05-01T07:59:00Z","warning_count":2,"error_count":0})";

TEST_F(HrisTest, RunsFetchesEveryPageAndPrintsOneRowPerRun) {
  // The first page has page_next 2, so kt asks for page 2; the second page has no page_next, which
  // ends the paging after two requests.
  platform.onSequence("POST", apiPath("list-hris-sync-runs"),
                      {Reply::json(fmt::format(R"({{"data":[{}],"pagination":{{"page":1,
                         "page_size":100,"page_count":2,"page_next":2,"item_count":2}}}})",
                                               kFailedRun)),
                       Reply::json(fmt::format(R"({{"data":[{}],"pagination":{{"page":2,
                         "page_size":100,"page_count":2,"item_count":2}}}})",
                                               kOddRun))});
  // A leading minus on the sort field becomes order_directions desc for inserted_at, and each
  // page's body repeats the sort with its own page number.
  const auto r = hris({"runs", "--sort", "-inserted_at"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Without --metrics the key is left out.
  EXPECT_THAT(bodies("list-hris-sync-runs"),
              ElementsAre(R"({"order_by":["inserted_at"],"order_directions":["desc"],)"
                          R"("page":1,"page_size":100})",
                          R"({"order_by":["inserted_at"],"order_directions":["desc"],)"
                          R"("page":2,"page_size":100})"));
  // Rows keep the order they arrived in, r2 then r1. Status 50 prints as Failed, status 60 as
  // "Unknown (60)", and the null and empty times both print as "-".
  EXPECT_EQ(r.out, "\n" +
                       plainTable({"ID", "SOURCE", "STATUS", "STARTED", "COMPLETED", "ERROR"},
                                  {{"r2", "bamboo_hr", "Failed", "2024-05-02T08:00:00Z",
                                    "2024-05-02T08:01:00Z", "auth_failed"},
                                   {"r1", "csv", "Unknown (60)", "-", "-", "-"}}) +
                       "  2 sync run(s)\n\n");
}

// With --metrics, include_audit_metrics:true is added to the body after the paging keys.
TEST_F(HrisTest, RunsAsksForMetricsAndPrintsCardsOrTheRecordsAsJSON) {
  answer("list-hris-sync-runs", fmt::format(R"({{"data":[{}]}})", kOddRun));
  const auto cards = hris({"runs", "--metrics", "--output", "card"});
  ASSERT_EQ(cards.exitCode, 0) << cards.err;
  EXPECT_THAT(bodies("list-hris-sync-runs"),
              ElementsAre(R"({"page":1,"page_size":100,"include_audit_metrics":true})"));
  // The expected cards are printed by the same table code into a buffered writer, so this test
  // does not hard-code the card layout.
  auto t = output::NewTable({"ID", "SOURCE", "STATUS", "STARTED", "COMPLETED", "ERROR"});
  t.AddRow({"r1", "csv", "Unknown (60)", "-", "-", "-"});
  // The cards as the table prints them for output that is no terminal.
  auto io = output::IO::buffered();
  t.PrintCards(*io);
  EXPECT_EQ(cards.out, "\n" + io->outText() + "  1 sync run(s)\n\n");
  EXPECT_THAT(cards.out, HasSubstr("Unknown (60)"));

  // The JSON is the decoded record written back out: audit_log, which kOddRun does not have,
  // appears as null, and the keys come in one fixed order.
  const auto js = hris({"runs", "--output", "json"});
  ASSERT_EQ(js.exitCode, 0) << js.err;
  EXPECT_EQ(js.out, R"([
  {
    "id": "r1",
    "organization_id": "org-1",
    "source_type": "csv",
    "status": 60,
    "started_at": null,
    "completed_at": "",
    "error_code": null,
    "audit_log": null,
    "inserted_at": "2024-05-01T07:59:00Z",
    "warning_count": 2,
    "error_count": 0
  }
]
)");
}

TEST_F(HrisTest, AListThatMatchEmptiesWarnsOrPrintsAnEmptyJSONList) {
  // r2 carries auth_failed as its error code, and r1 has no such text.
  answer("list-hris-sync-runs", fmt::format(R"({{"data":[{},{}]}})", kFailedRun, kOddRun));
  answer("list-hris-sync-changes",
         R"({"data":[{"id":"c1","sync_run_id":"r1","stage_name":"members","action":"update",
           "status":"ok","inserted_at":"2024-05-01T08:00:00Z"}]})");
  // The pattern auth_FAILED still keeps r2, so matching ignores case, and r1 is filtered out.
  const auto kept = hris({"runs", "--match", "auth_FAILED", "--output", "json"});
  EXPECT_THAT(kept.out, HasSubstr("\"id\": \"r2\""));
  EXPECT_THAT(kept.out, ::testing::Not(HasSubstr("\"id\": \"r1\"")));
  for (const auto& [command, warning] : std::vector<std::pair<std::string, std::string>>{
           {"runs", "No HRIS sync runs found."}, {"changes", "No HRIS sync changes found."}}) {
    SCOPED_TRACE(command);
    // When the pattern matches nothing, the table format prints only a warning line and exits 0,
    // and the JSON format prints an empty array.
    const auto r = hris({command, "--match", "nothing-like-this"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "  ⚠ " + warning + "\n");
    EXPECT_EQ(hris({command, "--match", "nothing-like-this", "--output", "json"}).out, "[]\n");
  }
  // "(" is not a valid pattern, so kt fails with exit code 1 before printing any list.
  const auto bad = hris({"runs", "--match", "("});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_THAT(bad.err, StartsWith("  ✗ invalid --match pattern: "));
}

// ---- run -------------------------------------------------------------------------

TEST_F(HrisTest, RunShowsTheRunWithItsAuditLogOneLinePerEntry) {
  // The audit entries cover strings, booleans, integers, large and tiny floats, null, nested
  // arrays and objects, and an escape character inside a string.
  answer("get-hris-sync-run", R"({"data":{"id":"r1","organization_id":"org-1",
    "source_type":"csv","status":30,"started_at":"2024-05-01T10:00:00Z","completed_at":null,
    "error_code":"","inserted_at":"2024-05-01T09:59:00Z","warning_count":0,"error_count":0,
    "audit_log":[{"stage":"fetch","ok":true,"count":3},
                 {"rows":123456,"big":1000000,"ratio":0.5,"tiny":0.00001,"gone":null,
                  "ids":["m1",2,[false]],"detail":{"z":"last","a":{"b":1.25}}},
                 {"note":"Zoë\u001b[31m"}]}})");
  const auto r = hris({"run", "r1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // By default, run asks for both the audit log and its metrics.
  EXPECT_THAT(bodies("get-hris-sync-run"),
              ElementsAre(R"({"sync_run_id":"r1","include_audit":true,)"
                          R"("include_audit_metrics":true})"));
  // Each audit entry is one line of key=value pairs sorted by key and separated by two spaces.
  // Nested objects print with sorted keys, 1000000 prints as 1e+06, 0.00001 as 1e-05, null as
  // <nil>, and the ESC byte as "?".
  EXPECT_EQ(r.out,
            sectionHeading("Sync Run") + kvLine("ID", "r1") + kvLine("Source", "csv") +
                kvLine("Status", "Completed") + kvLine("Started At", "2024-05-01T10:00:00Z") +
                kvLine("Completed At", "-") + kvLine("Error Code", "-") +
                kvLine("Created At", "2024-05-01T09:59:00Z") + "\n" + sectionHeading("Audit Log") +
                "  count=3  ok=true  stage=fetch\n"
                "  big=1e+06  detail=map[a:map[b:1.25] z:last]  gone=<nil>  ids=[m1 2 [false]]  "
                "ratio=0.5  rows=123456  tiny=1e-05\n"
                // A control character from the data cannot drive the terminal.
                "  note=Zoë?[31m\n"
                "\n");
}

TEST_F(HrisTest, RunWithoutAuditEntriesPrintsNoAuditLog) {
  // Three shapes without entries: an empty array, a null, and no audit_log key at all (that
  // variant repeats the status key instead). None of them prints an Audit Log section.
  for (const auto* log : {R"("audit_log":[])", R"("audit_log":null)", R"("status":20)"}) {
    SCOPED_TRACE(log);
    answer("get-hris-sync-run",
           fmt::format(R"({{"data":{{"id":"r9","source_type":"bamboo_hr","status":20,
             "started_at":"2024-05-03T10:00:00Z","inserted_at":"2024-05-03T09:59:00Z",{}}}}})",
                       log));
    // Both flags turned off, so the body should carry only the run id.
    const auto r = hris({"run", "r9", "--audit=false", "--metrics=false"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, sectionHeading("Sync Run") + kvLine("ID", "r9") +
                         kvLine("Source", "bamboo_hr") + kvLine("Status", "Running") +
                         kvLine("Started At", "2024-05-03T10:00:00Z") +
                         kvLine("Completed At", "-") + kvLine("Error Code", "-") +
                         kvLine("Created At", "2024-05-03T09:59:00Z") + "\n");
  }
  // With both flags off neither key is sent.
  EXPECT_EQ(bodies("get-hris-sync-run").back(), R"({"sync_run_id":"r9"})");
  // A missing positional argument is rejected by argument checking, with exit code 1.
  const auto missing = hris({"run"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "  ✗ accepts 1 arg(s), received 0\n");
  // Three bodies, one per pass of the loop: the call without an argument failed before sending any
  // request.
  EXPECT_EQ(bodies("get-hris-sync-run").size(), 3u);
}

// run defaults metrics to true and runs defaults them to false. A run call made between two runs
// calls must not change what the second runs call sends.
TEST_F(HrisTest, RunAndRunsKeepTheirOwnMetricsDefault) {
  answer("get-hris-sync-run", R"({"data":{"id":"r1","status":30}})");
  answer("list-hris-sync-runs", R"({"data":[]})");
  ASSERT_EQ(hris({"runs"}).exitCode, 0);
  ASSERT_EQ(hris({"run", "r1", "--audit=false"}).exitCode, 0);
  ASSERT_EQ(hris({"runs"}).exitCode, 0);
  // Both runs bodies leave out include_audit_metrics. The single run body keeps the metrics key
  // and drops include_audit because of --audit=false.
  EXPECT_THAT(bodies("list-hris-sync-runs"),
              ElementsAre(R"({"page":1,"page_size":100})", R"({"page":1,"page_size":100})"));
  EXPECT_THAT(bodies("get-hris-sync-run"),
              ElementsAre(R"({"sync_run_id":"r1","include_audit_metrics":true})"));
}

// ---- changes ---------------------------------------------------------------------

TEST_F(HrisTest, ChangesPrintEveryCellAsReceived) {
  // The second change has an empty action, which must print as an empty cell rather than "-".
  answer("list-hris-sync-changes",
         R"({"data":[{"id":"c1","sync_run_id":"r1","stage_name":"members","action":"update",
           "status":"ok","inserted_at":"2024-05-01T08:00:00Z"},
           {"id":"c2","sync_run_id":"r1","stage_name":"jobs","action":"",
           "status":"failed","inserted_at":"2024-05-01T08:00:01Z"}]})");
  // The filter sync_run_id=r1 is sent as a filters entry with field, op "==" and value.
  const auto r = hris({"changes", "--filter", "sync_run_id=r1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bodies("list-hris-sync-changes"),
              ElementsAre(R"({"filters":[{"field":"sync_run_id","op":"==","value":"r1"}],)"
                          R"("page":1,"page_size":100})"));
  EXPECT_EQ(r.out, "\n" +
                       plainTable({"ID", "SYNC RUN", "STAGE", "ACTION", "STATUS", "RECORDED"},
                                  {{"c1", "r1", "members", "update", "ok", "2024-05-01T08:00:00Z"},
                                   {"c2", "r1", "jobs", "", "failed", "2024-05-01T08:00:01Z"}}) +
                       "  2 change(s)\n\n");
}

// ---- member ----------------------------------------------------------------------

TEST_F(HrisTest, MemberShowsTheSyncStateAndWarnsWhenTheMemberIsNotLinked) {
  // Capabilities are joined with ", ", last_run_status 40 prints as Aborted, and a suppression
  // time in the member record makes Suppressed print Yes.
  answer("get-member-hris-sync-state", R"({"data":{"member_id":"m1","sync_enabled":true,
    "provider":"csv","synced_capabilities":["status","jobs"],"linked_since":null,
    "last_run_at":"2024-05-01T10:00:00Z","last_run_status":40,
    "member":{"id":"m1","status":0,"account_id":"a1",
              "hris_sync_suppressed_at":"2024-04-01T00:00:00Z"}}})");
  const auto r = hris({"member", "m1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The member state request carries only the member id.
  EXPECT_THAT(bodies("get-member-hris-sync-state"), ElementsAre(R"({"member_id":"m1"})"));
  // The two long keys overflow the key column, which the key printer wraps.
  EXPECT_EQ(r.out, sectionHeading("HRIS Sync State") + kvLine("Member ID", "m1") +
                       kvLine("Sync Enabled", "Yes") + kvLine("Provider", "csv") +
                       kvLine("Synced Capabilities", "status, jobs") + kvLine("Linked Since", "-") +
                       kvLine("Last Run At", "2024-05-01T10:00:00Z") +
                       kvLine("Last Run Status", "Aborted") +
                       "  Status Sync           \nSuppressed:            Yes\n" +
                       kvLine("Suppressed At", "2024-04-01T00:00:00Z") + "\n" +
                       "  ⚠ This member is not linked to the HRIS source feed — their record "
                       "will not update from HRIS.\n\n");
}

// Three states with no warning line: sync off, either with or without a member record, and sync on
// with linked_since set.
TEST_F(HrisTest, MemberStateWithoutAMemberRecordOrSyncShowsNoSuppressionAndNoWarning) {
  struct Case {
    std::string data;
    std::string suppressed, at, capabilities, lastStatus;
  } cases[] = {
      // Sync off: never the warning, even without linked_since.
      {R"("sync_enabled":false,"synced_capabilities":[],"last_run_status":null)", "No", "-", "-",
       "-"},
      // An empty suppression time still means suppressed.
      {R"("sync_enabled":false,"synced_capabilities":null,"last_run_status":30,
         "member":{"id":"m2","hris_sync_suppressed_at":""})",
       "Yes", "-", "-", "Completed"},
      // Linked: no warning.
      {R"("sync_enabled":true,"linked_since":"2023-01-01","synced_capabilities":["status"],
         "last_run_status":99,"member":{"id":"m2","hris_sync_suppressed_at":null})",
       "No", "-", "status", "Unknown (99)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    // Each case's fields are spliced into a record whose provider is empty, which prints as "-".
    answer("get-member-hris-sync-state",
           fmt::format(R"({{"data":{{"member_id":"m2","provider":"",{}}}}})", c.data));
    const auto r = hris({"member", "m2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Only the third case contains linked_since, so the other two expect "-" for Linked Since.
    const std::string linked =
        c.data.find("linked_since") != std::string::npos ? "2023-01-01" : "-";
    // Sync Enabled is derived from the case text: only the third case contains true. Suppressed
    // follows whether hris_sync_suppressed_at is present, so the empty string in the second case
    // gives Yes with "-" for the time.
    EXPECT_EQ(r.out,
              sectionHeading("HRIS Sync State") + kvLine("Member ID", "m2") +
                  kvLine("Sync Enabled", c.data.find("true") != std::string::npos ? "Yes" : "No") +
                  kvLine("Provider", "-") + kvLine("Synced Capabilities", c.capabilities) +
                  kvLine("Linked Since", linked) + kvLine("Last Run At", "-") +
                  kvLine("Last Run Status", c.lastStatus) + "  Status Sync           \n" +
                  "Suppressed:            " + c.suppressed + "\n" + kvLine("Suppressed At", c.at) +
                  "\n");
  }
}

// ---- actions ---------------------------------------------------------------------

TEST_F(HrisTest, StartQueuesARunAndNamesItsStatus) {
  // Status 10 prints queued and 20 prints running; any other value prints as lower-case "unknown
  // (N)", for example 70 as "unknown (70)".
  for (const auto& [status, word] : std::vector<std::pair<int, std::string>>{
           {10, "queued"}, {20, "running"}, {70, "unknown (70)"}}) {
    SCOPED_TRACE(status);
    answer("start-hris-sync", fmt::format(R"({{"data":{{"status":{}}}}})", status));
    // The extra word is accepted and never sent: all three bodies are empty.
    const auto r = hris({"start", "ignored-word"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "  ✓ HRIS sync " + word + "\n  Follow progress with 'kt hris runs'\n");
  }
  EXPECT_THAT(bodies("start-hris-sync"), ElementsAre("", "", ""));
  // The reply for 70 is still set, so the JSON output is that data record.
  EXPECT_EQ(hris({"start", "--output", "json"}).out, "{\n  \"status\": 70\n}\n");
}

TEST_F(HrisTest, TestConnectionShowsReachabilityAndCounts) {
  // A count of 0 prints "0", while a null count prints "-"; the long Employment Status Records key
  // wraps onto two lines.
  answer("test-bamboo-hr-connection", R"({"data":{"connected":true,"api_reachable":true,
    "employee_count":0,"job_info_count":null,"employment_status_count":12,
    "error":"token expires soon"}})");
  const auto r = hris({"test-connection"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, sectionHeading("BambooHR Connection") + kvLine("Connected", "Yes") +
                       kvLine("API Reachable", "Yes") + kvLine("Employees", "0") +
                       kvLine("Job Info Records", "-") + "  Employment Status     \n" +
                       "Records:               12\n" + kvLine("Error", "token expires soon") +
                       "\n");
  EXPECT_THAT(bodies("test-bamboo-hr-connection"), ElementsAre(""));

  // When every count is null and the error is empty, the wrapped last count still ends the output
  // with "-".
  answer("test-bamboo-hr-connection", R"({"data":{"connected":false,"api_reachable":false,
    "employee_count":null,"job_info_count":null,"employment_status_count":null,"error":""}})");
  EXPECT_THAT(hris({"test-connection"}).out, ::testing::EndsWith("Records:               -\n\n"));
}

// Answers the suppression update with the member asked for, named or not.
void answerSuppression(TestPlatform& platform, bool named) {
  // The named variant adds an account with a full name to the returned member; the other returns
  // the member without an account.
  const std::string account =
      named ? R"(,"account":{"id":"a1","email":"pat@example.com","full_name":"Pat Example"})" : "";
  // The reply is registered directly on the platform at the organizations path of the operation.
  platform.on("POST", orgPath("organizations", "update-member-hris-sync-suppression"),
              Reply::json(fmt::format(R"({{"data":{{"id":"m1","status":0,"account_id":"a1",
                "hris_sync_suppressed_at":"2024-05-01T00:00:00Z"{}}}}})",
                                      account)));
}

// suppress sends suppressed true and unsuppress sends false; both name the member by the account's
// full name with the id in parentheses.
TEST_F(HrisTest, SuppressAndUnsuppressSendTheirValueAndNameTheMember) {
  answerSuppression(platform, true);
  const auto on = hris({"suppress", "m1"});
  ASSERT_EQ(on.exitCode, 0) << on.err;
  EXPECT_EQ(on.out, "  ✓ Pat Example (m1) — HRIS status sync suppressed\n");
  const auto off = hris({"unsuppress", "m1"});
  ASSERT_EQ(off.exitCode, 0) << off.err;
  EXPECT_EQ(off.out, "  ✓ Pat Example (m1) — HRIS status sync resumed\n");
  EXPECT_THAT(bodies("update-member-hris-sync-suppression"),
              ElementsAre(R"({"member_id":"m1","suppressed":true})",
                          R"({"member_id":"m1","suppressed":false})"));

  // Without an account name the argument names the member.
  answerSuppression(platform, false);
  // Without an account in the reply, the id given on the command line stands alone.
  EXPECT_EQ(hris({"suppress", "m1"}).out, "  ✓ m1 — HRIS status sync suppressed\n");
  // In JSON, the returned member record is printed, starting with its id and status.
  EXPECT_THAT(hris({"unsuppress", "m1", "--output", "json"}).out,
              StartsWith("{\n  \"id\": \"m1\",\n  \"status\": 0,\n"));
}

// An --organization that is not among the session's memberships fails with exit code 1 before any
// hris request is made.
TEST_F(HrisTest, AnOrganizationOutsideTheMembershipsIsRefusedBeforeAnyChange) {
  const auto r = hris({"suppress", "m1", "--organization", "org-2"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "  ✗ organization org-2 not found in your memberships\n");
  EXPECT_EQ(r.out, "");
  // Only the session was fetched, and the refused organization was not saved to the config.
  for (const auto& req : platform.requests()) EXPECT_EQ(req.path, "/api/session/");
  EXPECT_THAT(kt.readConfig(), ::testing::Not(HasSubstr("org-2")));
}

// Spaces and tabs around the subdomain are trimmed before it is sent, and the authorization URL
// prints alone on its own line.
TEST_F(HrisTest, ConnectBambooSendsTheTrimmedSubdomainAndPrintsTheURLAlone) {
  answer("initiate-bamboo-hr-oauth",
         R"({"data":{"authorization_url":"https://acme.bamboohr.com/authorize.php?x=1&y=2"}})");
  const auto r = hris({"connect-bamboo", "--subdomain", "  acme \t"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "  Open this URL to authorize BambooHR:\n"
            "https://acme.bamboohr.com/authorize.php?x=1&y=2\n\n");
  EXPECT_EQ(hris({"connect-bamboo", "--subdomain", "acme", "--output", "json"}).out,
            "{\n  \"authorization_url\": "
            "\"https://acme.bamboohr.com/authorize.php?x=1\\u0026y=2\"\n}\n");
  EXPECT_THAT(bodies("initiate-bamboo-hr-oauth"),
              ElementsAre(R"({"subdomain":"acme"})", R"({"subdomain":"acme"})"));

  // A missing subdomain and one made only of spaces both fail with the same error, and neither
  // sends a request, so the count of bodies stays at 2.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"connect-bamboo"}, {"connect-bamboo", "--subdomain", "   "}}) {
    const auto blank = hris(args);
    EXPECT_EQ(blank.exitCode, 1);
    EXPECT_EQ(blank.err, "  ✗ --subdomain is required\n");
  }
  EXPECT_EQ(bodies("initiate-bamboo-hr-oauth").size(), 2u);
}

// disconnect-csv prints its confirmation line in both table and JSON formats, and each call sends
// an empty body.
TEST_F(HrisTest, DisconnectCSVPrintsItsLineUnderEveryFormat) {
  answer("delete-members-csv-source", R"({"data":{"ok":true}})");
  for (const auto* format : {"table", "json"}) {
    SCOPED_TRACE(format);
    const auto r = hris({"disconnect-csv", "--output", format});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "  ✓ CSV member source disconnected\n");
  }
  EXPECT_THAT(bodies("delete-members-csv-source"), ElementsAre("", ""));
}

// ---- help ------------------------------------------------------------------------

const std::string kHelpPage = readGolden("e2e/golden/hris_help.txt");

// The bare group, its help flags, unknown subcommands with or without more words, and help hris
// all print the same golden page.
TEST_F(HrisTest, TheGroupPrintsItsOwnHelpPage) {
  expectPage({{"hris"},
              {"hris", "--help"},
              {"hris", "-h"},
              {"hris", "foo"},
              {"hris", "foo", "bar"},
              {"help", "hris"}},
             kHelpPage);

  // CLICOLOR_FORCE makes kt style its output even though it is captured. The expected escape
  // sequences are rendered through the same styles with the 16-colour profile.
  kt.setEnv("CLICOLOR_FORCE", "1");
  const auto coloured = kt.run({"hris"});
  const auto render = [](const output::Style& style, std::string_view text) {
    return style.render(text, output::ColorProfile::ANSI16);
  };
  EXPECT_THAT(coloured.out, StartsWith("\n" + render(output::SectionStyle, "HRIS") + "\n  HRIS"));
  EXPECT_THAT(coloured.out,
              HasSubstr(render(output::MutedStyle,
                               "  Run 'kt hris <command> -h' for detailed options and data "
                               "fields.")));
}

// Subcommands and the imports group keep the generated help, unlike the group's own golden page.
TEST_F(HrisTest, SubcommandsAndTheImportsGroupKeepTheGeneratedHelp) {
  const auto status = hris({"status", "--help"});
  EXPECT_EQ(status.exitCode, 0);
  EXPECT_THAT(status.out, StartsWith("Show whether the active organization has an HRIS source"));
  EXPECT_THAT(status.out, HasSubstr("Usage:\n  kt hris status [flags]\n"));

  const auto run = hris({"run", "-h"});
  EXPECT_THAT(run.out, HasSubstr("--audit "));
  EXPECT_THAT(run.out, HasSubstr("include the stage-by-stage audit log (default true)"));

  for (const auto& args :
       std::vector<std::vector<std::string>>{{"imports"}, {"imports", "--help"}}) {
    const auto imports = hris(args);
    EXPECT_EQ(imports.exitCode, 0);
    EXPECT_THAT(imports.out,
                StartsWith("Manage the member CSV imports of the active organization."));
    EXPECT_THAT(imports.out, HasSubstr("Usage:\n  kt hris imports [command]\n"));
    EXPECT_THAT(imports.out, HasSubstr("upload      Upload a member CSV\n"));
  }
  // Printing help never contacts the platform.
  EXPECT_THAT(platform.requests(), IsEmpty());
}

}  // namespace
}  // namespace kt::testing
