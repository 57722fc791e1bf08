// The audit commands as a user meets them: the real kt binary against the
// fake platform, the filter records sent and the bytes printed.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/json_value.h"
#include "core/json_writer.h"
#include "output/table.h"
#include "support/golden.h"
#include "support/group_e2e.h"
#include "support/kt_runner.h"
#include "support/org_views.h"
#include "support/test_platform.h"

namespace kt::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Endpoint paths the audit commands post to; tests compare the request bodies recorded for each
// path, and the member list is the lookup behind actor names.
const std::string kNotices = orgPath("audit", "list-audit-notices-for-organization");
const std::string kEvents = orgPath("audit", "list-audit-events-for-organization");
const std::string kMembers = orgPath("organizations", "list-members");

// The members behind the actor names: Pat has a name, a2 has an account with
// none, a3 no account at all.
constexpr char kActors[] = R"({"data":[
  {"id":"m1","status":1,"account_id":"a1","account":{"id":"a1","email":"","full_name":"Pat Example"}},
  {"id":"m2","status":0,"account_id":"a2","account":{"id":"a2","email":"","full_name":""}},
  {"id":"m3","status":0,"account_id":"a3"}]})";

// Builds one notice object; the four values go in unescaped, so callers pass only text without
// quotes or backslashes.
std::string notice(std::string_view id, std::string_view when, std::string_view account,
                   std::string_view message) {
  // Doubled braces are literal braces in fmt; each single pair takes the next argument, in the
  // order id, time, account, message.
  return fmt::format(R"({{"id":"{}","occurred_at":"{}","account_id":"{}","message":"{}"}})", id,
                     when, account, message);
}

// Pages of n notices each, numbered from 0 across the pages.
std::vector<std::string> noticePages(std::vector<int> sizes) {
  std::vector<std::string> pages;
  // n counts across all pages, so sizes {2, 1} give the pages [n0,n1] and [n2]; every notice
  // shares one time, account a1 and message.
  int n = 0;
  for (int size : sizes) {
    std::vector<std::string> rows;
    for (int i = 0; i < size; ++i, ++n) {
      rows.push_back(notice(fmt::format("n{}", n), "2026-08-04T10:00:00Z", "a1", "did it"));
    }
    // Each page is a bare JSON array of its rows; a size of 0 gives "[]".
    pages.push_back(fmt::format("[{}]", fmt::join(rows, ",")));
  }
  return pages;
}

// The "filters" of a request body, compact (with "<" and ">" escaped as the
// body sends them), or "none".
std::string filtersOf(const std::string& body) {
  auto doc = core::json::parse(body);
  // An unparsable or non-object body returns a text that names the body, so a failed comparison
  // shows what was actually sent.
  if (!doc || !doc->isObject()) return "not an object: " + body;
  const auto* filters = doc->get("filters");
  // A body without the key yields "none" rather than an empty array, which is what the plain list
  // case expects.
  return filters == nullptr ? "none" : *core::json::write(*filters);
}

class AuditTest : public GroupE2ETest {
 protected:
  AuditTest() : GroupE2ETest("audit") {}

  void SetUp() override {
    GroupE2ETest::SetUp();
    // Every test starts with the member list answering so actor names can be resolved; the
    // member-list failure test registers a 403 for the same route afterwards to replace it.
    platform.on("POST", kMembers, Reply::json(kActors));
  }
  void pages(const std::string& path, std::vector<std::string> pages) {
    // The lambda copies the page list, so it stays valid after this call returns; each request is
    // answered by pagedReply with that request and the full list.
    platform.onRequest("POST", path,
                       [pages](const RecordedRequest& req) { return pagedReply(req, pages); });
  }
};

// ---- list -------------------------------------------------------------------------

TEST_F(AuditTest, ListShowsWhenWhoAndWhatWithTheActorsByName) {
  // Four notices, one per way an actor is shown: a member with a name gets the name, an empty
  // account ID prints as system, and both a member whose account has no name and an account
  // missing from the member list print the account ID.
  pages(kNotices, {fmt::format("[{},{},{},{}]",
                               notice("n1", "2026-08-04T10:00:00Z", "a1", "Pat archived a goal"),
                               notice("n2", "2026-08-04T09:00:00Z", "", "Nightly sync ran"),
                               notice("n3", "2026-08-03T08:00:00Z", "a2", "Someone signed in"),
                               notice("n4", "2026-08-03T07:00:00Z", "a7", "A stranger acted"))});
  // The expected table is rendered with the same table code in the plain profile, so column widths
  // and padding match exactly.
  auto table = output::NewTable({"WHEN", "WHO", "WHAT"});
  table.AddRow({"2026-08-04T10:00:00Z", "Pat Example", "Pat archived a goal"});
  table.AddRow({"2026-08-04T09:00:00Z", "system", "Nightly sync ran"});
  table.AddRow({"2026-08-03T08:00:00Z", "a2", "Someone signed in"});
  table.AddRow({"2026-08-03T07:00:00Z", "a7", "A stranger acted"});

  const auto r = kt.run({"audit", "list"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Table output sits between a leading blank line and a footer giving the row count, followed by
  // a blank line.
  EXPECT_EQ(r.out, "\n" + table.Render(output::ColorProfile::Plain) + "  4 notice(s)\n\n");
  // The notices fit on one page, so a single request for page 1 at the default size is sent.
  EXPECT_THAT(bodiesTo(platform, kNotices), ElementsAre(R"({"page":1,"page_size":100})"));
  // The actor names come from every member, disabled ones included.
  EXPECT_THAT(bodiesTo(platform, kMembers),
              ElementsAre(R"({"page":1,"page_size":100,"include_disabled":true})"));

  // Cards carry the same footer; --match keeps the rows whose JSON matches.
  const auto cards = kt.run({"audit", "list", "--output", "card", "--match", "ARCHIVED"});
  // The pattern ARCHIVED matches the lowercase message, so this match does not depend on case.
  ASSERT_EQ(cards.exitCode, 0) << cards.err;
  // Cards start with two newlines, print one key-value line per column and end with the same count
  // footer after a blank line.
  EXPECT_EQ(cards.out, "\n\n" + kvLine("WHEN", "2026-08-04T10:00:00Z") +
                           kvLine("WHO", "Pat Example") + kvLine("WHAT", "Pat archived a goal") +
                           "\n  1 notice(s)\n\n");
}

TEST_F(AuditTest, ListAsJSONWritesTheNoticesAsSentAndLooksUpNoNames) {
  // A message holding <, > and & checks how JSON output escapes them.
  pages(kNotices, {fmt::format("[{}]", notice("n1", "2026-08-04T10:00:00Z", "", "a <b> & c"))});
  const auto r = kt.run({"audit", "list", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, R"([
  {
    "id": "n1",
    "occurred_at": "2026-08-04T10:00:00Z",
    "account_id": "",
    "message": "a \u003cb\u003e \u0026 c"
  }
]
)");
  // JSON shows account IDs as sent, so no member list is fetched.
  EXPECT_THAT(bodiesTo(platform, kMembers), IsEmpty());
}

TEST_F(AuditTest, EachFlagBecomesAFilterRecordAfterTheGlobalFilters) {
  pages(kNotices, {"[]"});
  pages(kEvents, {"[]"});
  // Each case pairs a command line with the compact filters its single request must carry, or
  // none; spaces around --account-id are trimmed, as the second case shows.
  struct Case {
    std::vector<std::string> args;
    std::string filters;
  } cases[] = {
      {{"audit", "list"}, "none"},
      {{"audit", "list", "--account-id", "  a1 "},
       R"([{"field":"account_id","op":"==","value":"a1"}])"},
      // A bare date covers its whole day; no time zone is added.
      {{"audit", "list", "--since", "2026-08-04", "--until", "2026-08-04"},
       R"([{"field":"event_timestamp","op":"\u003e=","value":"2026-08-04T00:00:00"},)"
       R"({"field":"event_timestamp","op":"\u003c=","value":"2026-08-04T23:59:59"}])"},
      // Anything else goes out as typed, also a date without leading zeros.
      {{"audit", "list", "--since", "2026-08-04T10:30:00+02:00", "--until", "2026-8-4"},
       R"([{"field":"event_timestamp","op":"\u003e=","value":"2026-08-04T10:30:00+02:00"},)"
       R"({"field":"event_timestamp","op":"\u003c=","value":"2026-8-4"}])"},
      // Values holding ":" are kept whole.
      {{"audit", "list", "--account-id", "urn:acct:7"},
       R"([{"field":"account_id","op":"==","value":"urn:acct:7"}])"},
      {{"audit", "events", "--entity-id", "review:9", "--entity-type", "review", "--event-name",
        "review_created", "--event-context", "reviews:core", "--account-id", "a1", "--since",
        "2026-08-01", "--until", "2026-08-31"},
       R"([{"field":"entity_id","op":"==","value":"review:9"},)"
       R"({"field":"entity_type","op":"==","value":"review"},)"
       R"({"field":"event_name","op":"==","value":"review_created"},)"
       R"({"field":"event_context","op":"==","value":"reviews:core"},)"
       R"({"field":"account_id","op":"==","value":"a1"},)"
       R"({"field":"event_timestamp","op":"\u003e=","value":"2026-08-01T00:00:00"},)"
       R"({"field":"event_timestamp","op":"\u003c=","value":"2026-08-31T23:59:59"}])"},
      // Blank flags add nothing; the global --filter values come first.
      {{"audit", "events", "--filter", "event_context=billing", "--entity-id", " ", "--event-name",
        "x"},
       R"([{"field":"event_context","op":"==","value":"billing"},)"
       R"({"field":"event_name","op":"==","value":"x"}])"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(c.args, " ")));
    // The second argument picks the endpoint: list posts to notices, events posts to events.
    const std::string& path = c.args[1] == "list" ? kNotices : kEvents;
    // Counting bodies before the run and requiring exactly one more proves each run sends a single
    // request; only the newest body is checked.
    const auto before = bodiesTo(platform, path).size();
    const auto r = kt.run(c.args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto bodies = bodiesTo(platform, path);
    ASSERT_EQ(bodies.size(), before + 1);
    EXPECT_EQ(filtersOf(bodies.back()), c.filters);
  }

  // --sort is sent as well.
  kt.run({"audit", "events", "--sort", "-event_timestamp", "--event-name", "x"});
  // A leading minus in --sort becomes order_directions desc with the bare field in order_by; the
  // body keys appear in alphabetical order.
  EXPECT_EQ(bodiesTo(platform, kEvents).back(),
            R"({"filters":[{"field":"event_name","op":"==","value":"x"}],)"
            R"("order_by":["event_timestamp"],"order_directions":["desc"],)"
            R"("page":1,"page_size":100})");
}

TEST_F(AuditTest, TheLimitCapsTheRowsAcrossPages) {
  // Across the cases, the page size requested is the limit when it is below 100 and 100 otherwise,
  // --limit 0 (no cap) included.
  struct Case {
    std::vector<std::string> flags;
    std::vector<int> pageSizes;  // the rows each page of the log holds
    std::vector<std::string> bodies;
    std::string footer;
  } cases[] = {
      // Pages of 50; a full first page that announces more ends the fetching.
      {{"--limit", "50"},
       {50, 50},
       {R"({"page":1,"page_size":50})"},
       "  50 notice(s) — capped at --limit 50, more exist\n\n"},
      {{"--limit", "150"},
       {100, 100, 100},
       {R"({"page":1,"page_size":100})", R"({"page":2,"page_size":100})"},
       "  150 notice(s) — capped at --limit 150, more exist\n\n"},
      // Exactly 200 rows on two pages and no further page: all, no note.
      {{},
       {100, 100},
       {R"({"page":1,"page_size":100})", R"({"page":2,"page_size":100})"},
       "  200 notice(s)\n\n"},
      // Pages of notices may hold fewer rows than asked for.
      {{"--limit", "0"},
       {100, 3, 100},
       {R"({"page":1,"page_size":100})", R"({"page":2,"page_size":100})",
        R"({"page":3,"page_size":100})"},
       "  203 notice(s)\n\n"},
      // --match applies after the cap: no row is left although more exist.
      {{"--limit", "2", "--match", "nothing-matches"}, {2, 2}, {R"({"page":1,"page_size":2})"}, ""},
  };
  // With --limit 150 and pages of 100, two pages are fetched (200 rows) and the first 150 are
  // kept, so the footer reports a cap; a short middle page under --limit 0 does not stop the
  // fetching.
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(c.flags, " ")));
    // Pages are registered anew for each case, replacing the previous handler, so each case reads
    // its own log.
    pages(kNotices, noticePages(c.pageSizes));
    const auto before = bodiesTo(platform, kNotices).size();
    std::vector<std::string> args = {"audit", "list"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const auto r = kt.run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto bodies = bodiesTo(platform, kNotices);
    // Bodies from earlier cases are dropped; the cast turns the unsigned count into an iterator
    // offset.
    bodies.erase(bodies.begin(), bodies.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_EQ(bodies, c.bodies);
    // When no row survives, the warning replaces both table and footer, even though the log held
    // more rows.
    if (c.footer.empty()) {
      EXPECT_EQ(r.out, "  ⚠ No audit notices found.\n");
    } else {
      EXPECT_THAT(r.out, EndsWith(c.footer));
    }
  }

  // The rows kept are the first ones, in order.
  pages(kNotices, noticePages({100, 100}));
  // Two full pages of 100 with --limit 150 give exactly 150 rows ending at n149, so the first rows
  // are kept in fetch order and the rest of page 2 is dropped.
  const auto js = kt.run({"audit", "list", "--limit", "150", "--output", "json"});
  auto doc = core::json::parse(js.out);
  ASSERT_TRUE(doc && doc->isArray()) << js.out;
  ASSERT_EQ(doc->asArray().size(), 150u);
  EXPECT_EQ(doc->asArray().back().get("id")->asString(), "n149");
}

TEST_F(AuditTest, FailuresAndEmptyLists) {
  // A 403 on the first page ends the command with exit code 3; the error names the step, the
  // status and the body sent back.
  platform.on("POST", kNotices, Reply::json(R"({"error":"no"})", 403));
  const auto denied = kt.run({"audit", "list"});
  EXPECT_EQ(denied.exitCode, 3);
  EXPECT_EQ(denied.err,
            "  ✗ fetching audit notices: kestrine api error: status 403: {\"error\":\"no\"}\n");

  // A later page failing drops the rows before it.
  platform.onSequence(
      "POST", kEvents,
      {Reply::json(R"({"data":[],"pagination":{"page_next":2}})"), Reply::json("", 500)});
  // The first page is empty but points to page 2, which fails with 500. The result is exit code 1
  // and no output at all, and with an empty body the message ends at the status.
  const auto failed = kt.run({"audit", "events"});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.err, "  ✗ fetching audit events: kestrine api error: status 500\n");
  EXPECT_EQ(failed.out, "");

  // An empty log prints a warning in table mode but an empty JSON array in JSON mode.
  pages(kEvents, {"[]"});
  EXPECT_EQ(kt.run({"audit", "events"}).out, "  ⚠ No audit events found.\n");
  EXPECT_EQ(kt.run({"audit", "events", "--output", "json"}).out, "[]\n");

  // An unclosed parenthesis is rejected as a --match pattern with exit code 1.
  const auto badMatch = kt.run({"audit", "events", "--match", "("});
  EXPECT_EQ(badMatch.exitCode, 1);
  EXPECT_THAT(badMatch.err, StartsWith("  ✗ invalid --match pattern: "));
}

// ---- events -----------------------------------------------------------------------

constexpr char kEventRows[] = R"([
  {"id":"row-1","event_id":"ev-1","account_id":"a1","organization_id":"org-1",
   "event_name":"review_created","event_context":"reviews","event_version":2,
   "event_timestamp":"2026-08-04T10:00:00Z","entity_type":"review","entity_id":"rv-1",
   "entity":{"title":"Q3 <self> & peer","id":"rv-1","score":12345678901234567890},
   "action":{"by":{"member":"m1","roles":["manager"]}}},
  {"id":"row-2","event_id":"ev-2","account_id":"","organization_id":"org-1",
   "event_name":"sync_ran","event_context":"hris","event_version":1,
   "event_timestamp":"2026-08-04T09:00:00Z","entity_type":"","entity_id":"",
   "entity":{},"action":null}])";

TEST_F(AuditTest, EventsListTheRecordsTouchedAndTheirPayloadsOnRequest) {
  // The event table has five columns; an empty entity type and ID print as empty cells.
  pages(kEvents, {kEventRows});
  auto table = output::NewTable({"WHEN", "WHO", "EVENT", "ENTITY TYPE", "ENTITY ID"});
  table.AddRow({"2026-08-04T10:00:00Z", "Pat Example", "review_created", "review", "rv-1"});
  table.AddRow({"2026-08-04T09:00:00Z", "system", "sync_ran", "", ""});
  // Both runs below start with the same table, so it is rendered once here.
  const std::string tableText = "\n" + table.Render(output::ColorProfile::Plain);

  const auto plain = kt.run({"audit", "events"});
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(plain.out, tableText + "  2 event(s)\n\n");

  // Each row's section; the second row's empty payloads print nothing.
  const auto payload = kt.run({"audit", "events", "--payload"});
  ASSERT_EQ(payload.exitCode, 0) << payload.err;
  // With --payload each row gets a section after the table: a heading of event name and time, a
  // rule, the event ID and actor, then Entity and Action as indented JSON with sorted keys and <,
  // > and & escaped. The rule follows the heading, so names six characters apart give rules of 40
  // and 34. The second row's empty entity and null action add no section.
  EXPECT_EQ(payload.out, tableText +
                             "\n"
                             "\n  review_created · 2026-08-04T10:00:00Z\n"
                             "  " +
                             output::horizontalRule(40) + "\n" + kvLine("Event ID", "ev-1") +
                             kvLine("Who", "Pat Example") +
                             "\n"
                             "\n  Entity\n  ────────\n"
                             "  {\n"
                             "    \"id\": \"rv-1\",\n"
                             "    \"score\": 12345678901234567890,\n"
                             "    \"title\": \"Q3 \\u003cself\\u003e \\u0026 peer\"\n"
                             "  }\n"
                             "\n"
                             "\n  Action\n  ────────\n"
                             "  {\n"
                             "    \"by\": {\n"
                             "      \"member\": \"m1\",\n"
                             "      \"roles\": [\n"
                             "        \"manager\"\n"
                             "      ]\n"
                             "    }\n"
                             "  }\n"
                             "\n"
                             "\n  sync_ran · 2026-08-04T09:00:00Z\n"
                             "  " +
                             output::horizontalRule(34) + "\n" + kvLine("Event ID", "ev-2") +
                             kvLine("Who", "system") + "  2 event(s)\n\n");

  // JSON holds the rows as sent, payloads included, integers exact.
  const auto js = kt.run({"audit", "events", "--output", "json"});
  ASSERT_EQ(js.exitCode, 0) << js.err;
  EXPECT_THAT(js.out, StartsWith("[\n  {\n    \"id\": \"row-1\",\n    \"event_id\": \"ev-1\",\n"));
  // The score is above the signed 64-bit range, so matching it digit for digit shows integers pass
  // through without rounding.
  EXPECT_THAT(js.out, HasSubstr("\"score\": 12345678901234567890"));
  // A null action stays null in JSON, whereas the payload view leaves it out.
  EXPECT_THAT(js.out, HasSubstr("\"action\": null"));
}

TEST_F(AuditTest, WithoutTheMemberListEveryActorShowsAsItsAccountID) {
  // Registered after the fixture's member list, this 403 replaces it.
  platform.on("POST", kMembers, Reply::json("", 403));
  pages(kEvents, {kEventRows});
  const auto r = kt.run({"audit", "events"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // A failed name lookup is not an error: exit 0, empty stderr, each actor falls back to its
  // account ID, and an empty one still prints as system.
  EXPECT_EQ(r.err, "");
  EXPECT_THAT(r.out, HasSubstr("  2026-08-04T10:00:00Z   a1       review_created"));
  EXPECT_THAT(r.out, HasSubstr("  2026-08-04T09:00:00Z   system   sync_ran"));
}

// ---- get --------------------------------------------------------------------------

TEST_F(AuditTest, GetShowsTheEventAskedForWithItsPayloads) {
  // The answer holds another event first: the one printed is the one asked for.
  platform.on("POST", kEvents, Reply::json(fmt::format(R"({{"data":{}}})", kEventRows)));
  // The answer lists ev-1 before ev-2, so printing ev-2 shows the event is picked by ID, not by
  // position. --filter and --sort are not sent: the body carries only the event_id filter and no
  // page fields.
  const auto r = kt.run({"audit", "get", "ev-2", "--filter", "x=y", "--sort", "id"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bodiesTo(platform, kEvents),
              ElementsAre(R"({"filters":[{"field":"event_id","op":"==","value":"ev-2"}]})"));
  // The card lists every field in a fixed order; empty values keep their lines, and empty payloads
  // add no Entity or Action section.
  EXPECT_EQ(r.out, "\n  Audit Event\n  ─────────────\n" + kvLine("Event ID", "ev-2") +
                       kvLine("Row ID", "row-2") + kvLine("When", "2026-08-04T09:00:00Z") +
                       kvLine("Who", "system") + kvLine("Account ID", "") +
                       kvLine("Event", "sync_ran") + kvLine("Context", "hris") +
                       kvLine("Version", "1") + kvLine("Entity Type", "") +
                       kvLine("Entity ID", "") + "\n");

  const auto full = kt.run({"audit", "get", "ev-1"});
  ASSERT_EQ(full.exitCode, 0) << full.err;
  // With payloads present, the Entity and then the Action section follow the card.
  EXPECT_THAT(full.out,
              StartsWith("\n  Audit Event\n  ─────────────\n" + kvLine("Event ID", "ev-1") +
                         kvLine("Row ID", "row-1") + kvLine("When", "2026-08-04T10:00:00Z") +
                         kvLine("Who", "Pat Example") + kvLine("Account ID", "a1") +
                         kvLine("Event", "review_created") + kvLine("Context", "reviews") +
                         kvLine("Version", "2") + kvLine("Entity Type", "review") +
                         kvLine("Entity ID", "rv-1") + "\n\n  Entity\n"));
  EXPECT_THAT(full.out, EndsWith("\n\n  Action\n  ────────\n  {\n    \"by\": {\n"
                                 "      \"member\": \"m1\",\n      \"roles\": [\n"
                                 "        \"manager\"\n      ]\n    }\n  }\n\n"));

  const auto js = kt.run({"audit", "get", "ev-2", "--output", "json"});
  ASSERT_EQ(js.exitCode, 0) << js.err;
  // JSON prints the single matching row as an object, not an array.
  EXPECT_THAT(js.out, StartsWith("{\n  \"id\": \"row-2\",\n  \"event_id\": \"ev-2\",\n"));
  EXPECT_THAT(js.out, EndsWith("\n}\n"));
}

TEST_F(AuditTest, GetFailsWhenTheAnswerDoesNotHoldTheEvent) {
  // An event ID holding ":" goes out whole; an answer of other events is no
  // answer for it.
  platform.on("POST", kEvents, Reply::json(fmt::format(R"({{"data":{}}})", kEventRows)));
  // An ID containing a colon goes into the filter unchanged. An answer holding only other events
  // counts as not found, with exit code 1 and no output.
  const auto other = kt.run({"audit", "get", "ev:9"});
  EXPECT_EQ(other.exitCode, 1);
  EXPECT_EQ(other.err, "  ✗ no audit event with event ID ev:9 in this organization\n");
  EXPECT_EQ(other.out, "");
  EXPECT_THAT(bodiesTo(platform, kEvents),
              ElementsAre(R"({"filters":[{"field":"event_id","op":"==","value":"ev:9"}]})"));

  // An empty data list gives the same not-found error.
  platform.on("POST", kEvents, Reply::json(R"({"data":[]})"));
  EXPECT_EQ(kt.run({"audit", "get", "ev-1"}).err,
            "  ✗ no audit event with event ID ev-1 in this organization\n");

  platform.on("POST", kEvents, Reply::json(R"({"error":"missing"})", 404));
  const auto failed = kt.run({"audit", "get", "ev-1"});
  // A 404 from the endpoint maps to exit code 4, unlike the not-found cases above, which exit with
  // 1.
  EXPECT_EQ(failed.exitCode, 4);
  EXPECT_EQ(failed.err,
            "  ✗ fetching audit event: kestrine api error: status 404: {\"error\":\"missing\"}\n");

  // Leaving out the event ID fails the argument check with exit code 1.
  const auto noArg = kt.run({"audit", "get"});
  EXPECT_EQ(noArg.exitCode, 1);
  EXPECT_EQ(noArg.err, "  ✗ accepts 1 arg(s), received 0\n");
}

// ---- help -------------------------------------------------------------------------

const std::string kAuditPage = readGolden("e2e/golden/audit_help.txt");

TEST_F(AuditTest, TheGroupPrintsItsOwnHelpPage) {
  // An unknown subcommand prints the group page too, with exit code 0, and none of the five routes
  // sends a request.
  for (const auto& args : std::vector<std::vector<std::string>>{{"audit"},
                                                                {"audit", "--help"},
                                                                {"audit", "-h"},
                                                                {"help", "audit"},
                                                                {"audit", "bogus"}}) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(args, " ")));
    const auto r = kt.run(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kAuditPage);
    EXPECT_EQ(r.err, "");
  }
  EXPECT_THAT(platform.requests(), IsEmpty());

  // Headings violet, the footer grey.
  kt.setEnv("CLICOLOR_FORCE", "1");
  // With colour forced, the heading is styled as a section in the 16-colour profile and the footer
  // hint starts with an escape sequence.
  const auto coloured = kt.run({"audit"});
  EXPECT_THAT(coloured.out,
              StartsWith("\n" + output::SectionStyle.render("AUDIT", output::ColorProfile::ANSI16) +
                         "\n  The audit log"));
  EXPECT_THAT(coloured.out, HasSubstr("\x1b[90m  Run 'kt audit <command> -h'"));
}

TEST_F(AuditTest, SubcommandsKeepTheGeneratedHelp) {
  // Subcommand help keeps the generated layout: the description first, then usage, then flags
  // aligned per command.
  const auto list = kt.run({"audit", "list", "--help"});
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_THAT(list.out, StartsWith("List the audit log of the active organization"));
  EXPECT_THAT(list.out, HasSubstr("Usage:\n  kt audit list [flags]\n"));
  EXPECT_THAT(list.out, HasSubstr("--account-id string   only notices from one account"));
  EXPECT_THAT(list.out,
              HasSubstr("--limit int           stop after roughly this many rows (0 for all) "
                        "(default 200)"));

  const auto events = kt.run({"audit", "events", "-h"});
  EXPECT_THAT(events.out, HasSubstr("--payload                print stored entity and action"));
  EXPECT_THAT(events.out, HasSubstr("--since string           only events at or after"));

  const auto get = kt.run({"audit", "get", "--help"});
  EXPECT_THAT(get.out, HasSubstr("Usage:\n  kt audit get <event-id> [flags]\n"));
}

TEST_F(AuditTest, HelpNeedsNoReadableConfigurationButTheGroupRunDoes) {
  // A directory at the configuration path leaves nothing to read: help still matches the golden
  // page, while the bare group run fails with exit code 1 and prints nothing on stdout.
  std::filesystem::create_directories(kt.configPath());
  const auto help = kt.run({"audit", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out, kAuditPage);

  const auto run = kt.run({"audit"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.err, StartsWith("  ✗ "));
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace kt::testing
