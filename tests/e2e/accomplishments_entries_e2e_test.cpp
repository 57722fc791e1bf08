// The accomplishment entry commands as a user meets them: the real kt binary
// against the fake platform, checking the requests sent and the bytes printed.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "accomplishments_fixture.h"
#include "output/style.h"
#include "output/table.h"
#include "support/golden.h"

namespace kt::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Entries as the platform sends them: enriched, never enriched, and enriched
// without a quality score yet.
constexpr char kEnriched[] = R"({"id":"e1","organization_id":"org-1","member_id":"m-me",
  "title":"Billing migration","content":"Moved billing to the new queue.","category":"execute",
  "entry_date":"2026-02-10","inserted_at":"2026-02-10T09:00:00Z",
  "updated_at":"2026-02-11T10:30:00Z",
  "meta":{"id":"mt1","organization_id":"org-1","entry_id":"e1","entry_quality":4,
          "entry_word_count":5,"matched_activities":[],"matched_responsibilities":null,
          "matched_technical_competencies":[],"matched_measures_of_success":[],
          "enrichment_status":2,"enrichment_job_title":null,"enriched_at":null}})";
// No meta and empty strings: the list shows dashes for date, title and category with "pending",
// and get shows a dash for each empty field and no enrichment lines.
constexpr char kBare[] = R"({"id":"e2","organization_id":"org-1","member_id":"m-me",
  "title":"","content":"Helped onboard two people.","category":"","entry_date":"",
  "inserted_at":"","updated_at":""})";
// Meta with null quality and word count and enrichment_status 1: listed as pending, and get shows
// dashes for both enrichment values.
constexpr char kQueued[] = R"({"id":"e3","organization_id":"org-1","member_id":"m-me",
  "title":"Talk","content":"Gave a talk.","category":"share","entry_date":"2026-03-01",
  "inserted_at":"2026-03-01T00:00:00Z","updated_at":"2026-03-01T00:00:00Z",
  "meta":{"id":"mt3","entry_id":"e3","entry_quality":null,"entry_word_count":null,
          "enrichment_status":1}})";

std::string listOf(std::initializer_list<std::string_view> entries) {
  // Wraps the given entry objects in a single-page reply with no pagination; the doubled braces
  // are fmt's escape for a literal brace.
  return fmt::format(R"({{"data":[{}]}})", fmt::join(entries, ","));
}

// ---- list ---------------------------------------------------------------------

TEST_F(AccomplishmentsTest, ListShowsTheCallersEntriesFromEveryPage) {
  // Two replies handed out in order: the first page names page_next 2, so the command asks again,
  // and the second page, without page_next, ends the listing with three entries in page order.
  platform.onSequence(
      "POST", apiPath("list-entries-for-member"),
      {Reply::json(fmt::format(R"({{"data":[{},{}],"pagination":{{"page":1,"page_size":100,
        "page_count":2,"page_next":2,"item_count":3}}}})",
                               kEnriched, kBare)),
       Reply::json(fmt::format(R"({{"data":[{}],"pagination":{{"page":2,"page_size":100,
        "page_count":2,"item_count":3}}}})",
                               kQueued))});
  const auto r = kt.run({"accomplishments", "list"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Both requests carry the caller's own member, m-me, and differ only in the page number.
  EXPECT_THAT(bodies("list-entries-for-member"),
              ElementsAre(R"({"page":1,"page_size":100,"member_id":"m-me"})",
                          R"({"page":2,"page_size":100,"member_id":"m-me"})"));
  auto table = output::NewTable({"ID", "DATE", "TITLE", "CATEGORY", "ENRICHED"});
  table.AddRow({"e1", "2026-02-10", "Billing migration", "execute", "enriched"});
  // kEnriched (enrichment_status 2) is the only row shown as enriched; e2 without meta and e3 with
  // status 1 both read pending.
  table.AddRow({"e2", "-", "-", "-", "pending"});
  table.AddRow({"e3", "2026-03-01", "Talk", "share", "pending"});
  // The table sits between blank lines, followed by the count of rows shown.
  EXPECT_EQ(r.out, "\n" + table.Render(output::ColorProfile::Plain) + "  3 entry(ies)\n\n");
}

TEST_F(AccomplishmentsTest, ListOfAnotherMemberSendsSortAndFilters) {
  answer("list-entries-for-member", listOf({kQueued}));
  // "acc" is the group's alias. The leading minus on --sort turns into direction desc, and
  // entry_date_from and entry_date_to turn into >= and <= filters on entry_date, sent after the
  // category filter in the order given.
  const auto r =
      kt.run({"acc", "list", "m7", "--sort", "-entry_date", "--filter", "category=execute",
              "--filter", "entry_date_from=2026-01-01", "--filter", "entry_date_to=2026-03-31"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bodies("list-entries-for-member"),
              ElementsAre(R"({"filters":[{"field":"category","op":"==","value":"execute"},)"
                          R"({"field":"entry_date","op":"\u003e=","value":"2026-01-01"},)"
                          R"({"field":"entry_date","op":"\u003c=","value":"2026-03-31"}],)"
                          R"("order_by":["entry_date"],"order_directions":["desc"],)"
                          R"("page":1,"page_size":100,"member_id":"m7"})"));
  // One entry in the reply gives a count of 1.
  EXPECT_THAT(r.out, HasSubstr("  1 entry(ies)\n\n"));
  // A member named by the argument needs no look-up beyond the organization's.
  EXPECT_EQ(platform.requests().size() - apiRequests().size(), 1u);
}

TEST_F(AccomplishmentsTest, ListTakesTheMemberFromAMemberFilter) {
  answer("list-entries-for-member", listOf({kQueued}));
  // The body expected whenever the member filter is taken over: no filters key, only m5 as
  // member_id.
  const std::string m5 = R"({"page":1,"page_size":100,"member_id":"m5"})";
  struct Case {
    std::vector<std::string> args;  // after "accomplishments list"
    std::string body;
  } cases[] = {
      {{"--filter", "member_id=m5"}, m5},
      {{"--filter", "member_id:== m5 "}, m5},
      {{"m5", "--filter", "member_id=m5", "--filter", "member_id:==m5"}, m5},
      // An empty argument is no member, so no conflict.
      {{"", "--filter", "member_id=m5"}, m5},
      // Another operator is the platform's to apply.
      {{"--filter", "member_id:!=m5"},
       R"({"filters":[{"field":"member_id","op":"!=","value":"m5"}],)"
       R"("page":1,"page_size":100,"member_id":"m-me"})"},
  };
  // The reply set by answer() serves every case; each run adds one body, and only the latest is
  // compared.
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(c.args, " ")));
    std::vector<std::string> args = {"accomplishments", "list"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = kt.run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Guards back() against an empty list when a run sent nothing.
    ASSERT_FALSE(bodies("list-entries-for-member").empty());
    EXPECT_EQ(bodies("list-entries-for-member").back(), c.body);
  }
}

TEST_F(AccomplishmentsTest, ListRefusesMemberFiltersItCannotApplyBeforeListing) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--filter", "member_id=  "}, "invalid --filter member_id=...: member_id cannot be blank"},
      {{"--filter", "member_id:=="}, "invalid --filter member_id:==...: member_id cannot be blank"},
      {{"--filter", "member_id=m5", "--filter", "member_id=m6"},
       R"(conflicting member_id filters: "m5" and "m6")"},
      {{"m6", "--filter", "member_id=m5"},
       R"(member_id filter "m5" conflicts with positional member-id "m6")"},
  };
  // Each case fails with exit 1 and one error line, and nothing is written to standard output.
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(c.args, " ")));
    std::vector<std::string> args = {"accomplishments", "list"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = kt.run(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "  ✗ " + c.error + "\n");
    EXPECT_EQ(r.out, "");
  }
  // None of the refused cases reached the listing request.
  EXPECT_THAT(bodies("list-entries-for-member"), IsEmpty());
}

TEST_F(AccomplishmentsTest, ListNeedsTheCallersMemberOnlyWithoutAMemberFilter) {
  // The identity fetch fails; the organization is known from the command line.
  platform.on("GET", "/api/session/", Reply::json(R"({"error":"down"})", 500));
  answer("list-entries-for-member", listOf({kQueued}));

  // Without a member filter the caller's member is looked up through /api/session/, which answers
  // 500 here, so the run ends with exit 1 before any listing.
  const auto own = kt.run({"accomplishments", "list", "--organization", "org-1"});
  EXPECT_EQ(own.exitCode, 1);
  EXPECT_THAT(own.err, StartsWith("  ✗ resolving current member: "));
  EXPECT_THAT(bodies("list-entries-for-member"), IsEmpty());

  // An equality filter on member_id replaces the look-up, so the same failing session does not
  // stop this run.
  const auto filtered =
      kt.run({"accomplishments", "list", "--organization", "org-1", "--filter", "member_id=m5"});
  ASSERT_EQ(filtered.exitCode, 0) << filtered.err;
  EXPECT_THAT(bodies("list-entries-for-member"),
              ElementsAre(R"({"page":1,"page_size":100,"member_id":"m5"})"));
}

TEST_F(AccomplishmentsTest, ListAsJSONWritesDisplayRecordsAfterMatch) {
  answer("list-entries-for-member", listOf({kEnriched, kQueued}));
  // --match TALK keeps only e3, whose title is "Talk", so the match ignores case; kEnriched has no
  // "talk" in its title or content.
  const auto r = kt.run({"accomplishments", "list", "--output", "json", "--match", "TALK"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The display record: the platform's meta keys it has no place for are gone.
  EXPECT_EQ(r.out, R"([
  {
    "id": "e3",
    "organization_id": "org-1",
    "member_id": "m-me",
    "title": "Talk",
    "content": "Gave a talk.",
    "category": "share",
    "entry_date": "2026-03-01",
    "inserted_at": "2026-03-01T00:00:00Z",
    "updated_at": "2026-03-01T00:00:00Z",
    "meta": {
      "id": "mt3",
      "entry_id": "e3"
    }
  }
]
)");
}

TEST_F(AccomplishmentsTest, ListWithNothingToShowWarnsOrPrintsAnEmptyJSONList) {
  answer("list-entries-for-member", R"({"data":[]})");
  const auto table = kt.run({"accomplishments", "list"});
  EXPECT_EQ(table.exitCode, 0);
  // The table form prints only a warning and still exits 0; the JSON form prints an empty array.
  EXPECT_EQ(table.out, "  ⚠ No accomplishment entries found.\n");
  const auto js = kt.run({"accomplishments", "list", "--output", "json"});
  EXPECT_EQ(js.exitCode, 0);
  EXPECT_EQ(js.out, "[]\n");
}

TEST_F(AccomplishmentsTest, ListFailureNamesTheListing) {
  answer("list-entries-for-member", R"({"error":"nope"})", 403);
  const auto r = kt.run({"accomplishments", "list"});
  // A 403 from the platform ends with exit code 3, with the step named before the platform's
  // status and body.
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.err,
            "  ✗ fetching accomplishment entries: kestrine api error: status 403: "
            "{\"error\":\"nope\"}\n");
}

// ---- get ------------------------------------------------------------------------

TEST_F(AccomplishmentsTest, GetShowsTheEntryWithItsContentAndEnrichment) {
  // Content longer than one line with a blank line between paragraphs, and meta with quality 7 and
  // word count 20.
  answer("get-entry", R"({"data":{"id":"e1","organization_id":"org-1","member_id":"m-me",
    "title":"Billing migration","category":"execute","entry_date":"2026-02-10",
    "inserted_at":"2026-02-10T09:00:00Z","updated_at":"2026-02-11T10:30:00Z",
    "content":"Moved the billing service to the new queue, which took three weeks of careful planning and two rehearsals.\n\nNo downtime.",
    "meta":{"id":"mt1","entry_id":"e1","entry_quality":7,"entry_word_count":20,
            "enrichment_status":2}}})");
  const auto r = kt.run({"accomplishments", "get", "e1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bodies("get-entry"), ElementsAre(R"({"entry_id":"e1"})"));
  // Continuation lines of the content are indented by 31 spaces.
  const std::string indent(31, ' ');
  // The first paragraph wraps after "weeks of"; the blank line between paragraphs keeps its
  // indent, and a blank line then parts the content from the enrichment lines, where quality 7
  // reads "7 (Excellent)".
  EXPECT_EQ(r.out,
            "\n" + entryLine("title", "Billing migration") + entryLine("id", "e1") +
                entryLine("member_id", "m-me") + entryLine("category", "execute") +
                entryLine("entry_date", "2026-02-10") +
                entryLine("created", "2026-02-10T09:00:00Z") +
                entryLine("updated", "2026-02-11T10:30:00Z") +
                entryLine("content",
                          "Moved the billing service to the new queue, which took three weeks of") +
                indent + "careful planning and two rehearsals.\n" + indent + "\n" + indent +
                "No downtime.\n" + "\n" + entryLine("enrichment.quality", "7 (Excellent)") +
                entryLine("enrichment.word_count", "20") + "\n");
}

TEST_F(AccomplishmentsTest, GetOfAnEntryWithoutEnrichmentShowsDashes) {
  answer("get-entry", fmt::format(R"({{"data":{}}})", kBare));
  const auto bare = kt.run({"accomplishments", "get", "e2"});
  ASSERT_EQ(bare.exitCode, 0) << bare.err;
  // Every empty string in kBare shows as a dash, and with no meta nothing follows the content but
  // a blank line.
  EXPECT_EQ(bare.out, "\n" + entryLine("title", "-") + entryLine("id", "e2") +
                          entryLine("member_id", "m-me") + entryLine("category", "-") +
                          entryLine("entry_date", "-") + entryLine("created", "-") +
                          entryLine("updated", "-") +
                          entryLine("content", "Helped onboard two people.") + "\n");

  // Meta without a score yet: the quality is a dash; a negative score keeps its sign.
  answer("get-entry", fmt::format(R"({{"data":{}}})", kQueued));
  EXPECT_THAT(kt.run({"accomplishments", "get", "e3"}).out,
              HasSubstr("\n\n" + entryLine("enrichment.quality", "-") +
                        entryLine("enrichment.word_count", "-") + "\n"));
  // Meta with nothing but a score is enough for the quality line; -2 reads "Poor", as 3 reads
  // "Adequate" and 7 "Excellent" elsewhere in these tests.
  answer("get-entry", R"({"data":{"id":"e4","content":"x","meta":{"entry_quality":-2}}})");
  EXPECT_THAT(kt.run({"accomplishments", "get", "e4"}).out,
              HasSubstr(entryLine("enrichment.quality", "-2 (Poor)")));
}

TEST_F(AccomplishmentsTest, GetAsJSONWritesTheDisplayRecord) {
  answer("get-entry", fmt::format(R"({{"data":{}}})", kBare));
  const auto r = kt.run({"accomplishments", "get", "e2", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Get's JSON drops empty strings: kBare's title, category and dates do not appear, nor does a
  // meta key.
  EXPECT_EQ(r.out, R"({
  "id": "e2",
  "organization_id": "org-1",
  "member_id": "m-me",
  "content": "Helped onboard two people."
}
)");
}

TEST_F(AccomplishmentsTest, GetFailuresEndWithTheirExitCode) {
  answer("get-entry", R"({"error":"missing"})", 404);
  const auto r = kt.run({"accomplishments", "get", "e9"});
  // A 404 ends with exit code 4, and nothing is written to standard output.
  EXPECT_EQ(r.exitCode, 4);
  EXPECT_EQ(r.err, "  ✗ fetching entry: kestrine api error: status 404: {\"error\":\"missing\"}\n");
  EXPECT_EQ(r.out, "");

  // A missing entry ID is an argument error with exit 1.
  const auto none = kt.run({"accomplishments", "get"});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.err, "  ✗ accepts 1 arg(s), received 0\n");
  // Only the first run sent a get-entry request; the argument error stopped before any.
  EXPECT_EQ(bodies("get-entry").size(), 1u);
}

// ---- create ---------------------------------------------------------------------

std::string entryReply(std::string_view id, std::string_view title) {
  // A reply for create and the changes whose meta has several keys set to null and lacks others,
  // such as its organization_id, so the JSON output tests can see how nulls and missing keys are
  // written.
  return fmt::format(R"({{"data":{{"id":"{}","organization_id":"org-1","member_id":"m-me",
    "title":"{}","content":"c","category":"","entry_date":"2026-02-10","inserted_at":"",
    "updated_at":"","meta":{{"id":"mt","entry_id":"{}","entry_quality":null,
    "entry_word_count":null,"matched_activities":null,"enrichment_status":0,
    "enrichment_job_title":null,"enriched_at":null}}}}}})",
                     id, title, id);
}

TEST_F(AccomplishmentsTest, CreateSendsTheFieldsAndNamesTheNewEntry) {
  answer("create-entry", entryReply("e-new", "Billing migration"));
  const auto r = kt.run({"accomplishments", "create", "--member-id", "m-me", "--content",
                         "Moved billing", "--entry-date", "2026-02-10", "--title",
                         "Billing migration", "--category", "execute"});
  // The success line gives the reply's title with the new ID, then says enrichment was queued.
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "  ✓ Billing migration (e-new) created\n  AI enrichment has been queued.\n");

  // Content alone: the member and the date go along empty; nothing is resolved.
  ASSERT_EQ(kt.run({"accomplishments", "create", "--content", "Moved billing"}).exitCode, 0);
  // --data wins whole; skip_enrichment can only come from it.
  const auto data = kt.run({"accomplishments", "create", "--content", "ignored", "--data",
                            R"({"member_id":"m2","content":"From data","entry_date":"2026-01-05",)"
                            R"("skip_enrichment":true,"unknown":1})"});
  // The success line comes from the reply, so it still reads "Billing migration" for the --data
  // request.
  ASSERT_EQ(data.exitCode, 0) << data.err;
  EXPECT_EQ(data.out, "  ✓ Billing migration (e-new) created\n  AI enrichment has been queued.\n");
  // Flag bodies put content, entry_date and member_id first and the optional category and title
  // after; the --data body carries skip_enrichment but not the "unknown" key, and the --content
  // flag beside it is not sent.
  EXPECT_THAT(bodies("create-entry"),
              ElementsAre(R"({"content":"Moved billing","entry_date":"2026-02-10",)"
                          R"("member_id":"m-me","category":"execute","title":"Billing migration"})",
                          R"({"content":"Moved billing","entry_date":"","member_id":""})",
                          R"({"content":"From data","entry_date":"2026-01-05","member_id":"m2",)"
                          R"("skip_enrichment":true})"));
  // The member is not resolved: one identity look-up per run, the organization's.
  EXPECT_EQ(platform.requests().size() - apiRequests().size(), 3u);
}

TEST_F(AccomplishmentsTest, CreateOfAnUntitledEntryNamesItsID) {
  // Both an empty title and a dash count as untitled.
  for (const char* title : {"", "-"}) {
    SCOPED_TRACE(title);
    answer("create-entry", entryReply("e-new", title));
    const auto r = kt.run({"accomplishments", "create", "--content", "x"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "  ✓ e-new created\n  AI enrichment has been queued.\n");
  }
}

// The reply has no meta organization_id and no matched_responsibilities and similar keys.
TEST_F(AccomplishmentsTest, CreateAsJSONWritesThePlatformRecordWithItsNulls) {
  answer("create-entry", entryReply("e-new", "T"));
  const auto r = kt.run({"accomplishments", "create", "--content", "c", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Unlike get and list, the record keeps its empty strings and nulls, and meta keys absent from
  // the reply appear as "" or null.
  EXPECT_EQ(r.out, R"({
  "id": "e-new",
  "organization_id": "org-1",
  "member_id": "m-me",
  "title": "T",
  "content": "c",
  "category": "",
  "entry_date": "2026-02-10",
  "inserted_at": "",
  "updated_at": "",
  "meta": {
    "id": "mt",
    "organization_id": "",
    "entry_id": "e-new",
    "entry_quality": null,
    "entry_word_count": null,
    "matched_activities": null,
    "matched_responsibilities": null,
    "matched_technical_competencies": null,
    "matched_measures_of_success": null,
    "enrichment_status": 0,
    "enrichment_job_title": null,
    "enriched_at": null
  }
}
)");
}

TEST_F(AccomplishmentsTest, CreateWithoutFieldsOrWithAFailureSaysSo) {
  // Neither flags nor --data: exit 1 before any request.
  const auto none = kt.run({"accomplishments", "create"});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.err, "  ✗ no fields provided — use field flags or --data <json>\n");
  // --data that is not a JSON object, such as [], is refused as invalid JSON.
  const auto bad = kt.run({"accomplishments", "create", "--data", "[]"});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_THAT(bad.err, StartsWith("  ✗ invalid --data JSON: "));
  // Neither refused run reached the platform.
  EXPECT_THAT(bodies("create-entry"), IsEmpty());

  answer("create-entry", R"({"error":"bad date"})", 422);
  const auto failed = kt.run({"accomplishments", "create", "--content", "x"});
  // A 422 from the platform ends with exit code 1, unlike the 3 for a 403 and the 4 for a 404.
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.err,
            "  ✗ creating entry: kestrine api error: status 422: {\"error\":\"bad date\"}\n");
  EXPECT_EQ(failed.out, "");
}

// ---- update, delete, enrich ---------------------------------------------------------

TEST_F(AccomplishmentsTest, UpdateSendsOnlyWhatWasGivenForTheEntryNamed) {
  answer("update-entry", entryReply("e1", "Billing migration"));
  struct Case {
    std::vector<std::string> args;  // after "accomplishments update e1"
    std::string body;
  } cases[] = {
      {{"--title", "Billing migration"}, R"({"entry_id":"e1","title":"Billing migration"})"},
      {{"--content", "More", "--category", "lead", "--entry-date", "2026-02-12"},
       R"({"entry_id":"e1","category":"lead","content":"More","entry_date":"2026-02-12"})"},
      // The argument names the entry, whatever --data says.
      {{"--data", R"({"entry_id":"zz","title":"From data"})"},
       R"({"entry_id":"e1","title":"From data"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(c.args, " ")));
    std::vector<std::string> args = {"accomplishments", "update", "e1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = kt.run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The success line names the reply's title with the entry ID.
    EXPECT_EQ(r.out, "  ✓ Billing migration (e1) updated\n");
    EXPECT_EQ(bodies("update-entry").back(), c.body);
  }

  // Without a title in the reply the line names the argument.
  answer("update-entry", entryReply("e1", ""));
  // The reply without a title names the ID from the argument.
  EXPECT_EQ(kt.run({"accomplishments", "update", "e1", "--title", "x"}).out, "  ✓ e1 updated\n");
}

// Empty values are left out of the request with a warning, and the update
// still goes out with the entry's ID: an empty value can be what the user
// means, and the platform decides. --data is sent as the record reads it.
// Only an update given nothing at all fails before any request.
TEST_F(AccomplishmentsTest, UpdateWithOnlyEmptyValuesSendsTheEntryID) {
  answer("update-entry", entryReply("e1", "T"));
  // With no flags at all the update fails before any request.
  const auto none = kt.run({"accomplishments", "update", "e1"});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.err, "  ✗ no fields provided — use field flags or --data <json>\n");
  EXPECT_EQ(none.out, "");
  EXPECT_THAT(bodies("update-entry"), IsEmpty());

  const std::string emptyTitle = "  ⚠ ignoring --title: an empty value cannot be sent\n";
  struct Case {
    std::vector<std::string> args;
    std::string body;
    std::string err;
  } cases[] = {
      {{"--title", ""}, R"({"entry_id":"e1"})", emptyTitle},
      {{"--title", "", "--entry-date", ""},
       R"({"entry_id":"e1"})",
       emptyTitle + "  ⚠ ignoring --entry-date: an empty value cannot be sent\n"},
      {{"--data", "{}"}, R"({"entry_id":"e1"})", ""},
      {{"--data", R"({"title":"","entry_id":"e2","foo":1})"}, R"({"entry_id":"e1"})", ""},
      // Beside a value that is sent, the empty one is only warned about.
      {{"--title", "", "--content", "New"}, R"({"entry_id":"e1","content":"New"})", emptyTitle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(c.args, " ")));
    std::vector<std::string> args = {"accomplishments", "update", "e1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Counting the bodies before each run shows that every case sends exactly one request, even
    // one that carries only the entry_id.
    const auto before = bodies("update-entry").size();
    const auto r = kt.run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Empty flag values each give one warning line in flag order; keys in --data, empty or not,
    // pass without a warning, and entry_id and foo from --data are not sent.
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "  ✓ T (e1) updated\n");
    const auto sent = bodies("update-entry");
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back(), c.body);
  }
}

TEST_F(AccomplishmentsTest, DeleteAndEnrichSendTheEntryID) {
  // The delete reply has a title, and the enrich reply has no title but a meta with quality 3.
  answer("delete-entry", entryReply("e1", "Billing migration"));
  answer("enrich-entry", R"({"data":{"id":"e1","title":"T","content":"c",
    "meta":{"id":"mt","entry_id":"e1","entry_quality":3,"entry_word_count":12}}})");
  const auto del = kt.run({"accomplishments", "delete", "e1"});
  ASSERT_EQ(del.exitCode, 0) << del.err;
  EXPECT_EQ(del.out, "  ✓ Billing migration (e1) deleted\n");
  const auto enrich = kt.run({"accomplishments", "enrich", "e1"});
  ASSERT_EQ(enrich.exitCode, 0) << enrich.err;
  // Enrich adds the quality from the reply's meta, 3 reading "3 (Adequate)"; delete prints only
  // its line.
  EXPECT_EQ(enrich.out, "  ✓ e1 enriched\n" + kvLine("  Quality", "3 (Adequate)"));
  EXPECT_THAT(bodies("delete-entry"), ElementsAre(R"({"entry_id":"e1"})"));
  EXPECT_THAT(bodies("enrich-entry"), ElementsAre(R"({"entry_id":"e1"})"));

  // Without meta only the line; without a title the delete names the argument.
  answer("enrich-entry", R"({"data":{"id":"e1","content":"c"}})");
  EXPECT_EQ(kt.run({"accomplishments", "enrich", "e1"}).out, "  ✓ e1 enriched\n");
  answer("delete-entry", R"({"data":{"id":"e1","content":"c"}})");
  EXPECT_EQ(kt.run({"accomplishments", "delete", "e1"}).out, "  ✓ e1 deleted\n");

  // They declare no flags.
  const auto flagged = kt.run({"accomplishments", "delete", "e1", "--data", "{}"});
  // --data is not a flag of delete, so the run ends with exit 1.
  EXPECT_EQ(flagged.exitCode, 1);
  EXPECT_EQ(flagged.err, "  ✗ unknown flag: --data\n");
}

TEST_F(AccomplishmentsTest, ChangesAsJSONWriteThePlatformRecord) {
  // Every change answers with entryReply, so its JSON keeps the id first and the null
  // entry_quality, indented inside meta.
  for (const char* op : {"update-entry", "delete-entry", "enrich-entry"}) {
    answer(op, entryReply("e1", "T"));
  }
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"accomplishments", "update", "e1", "--title", "T", "--output", "json"},
           {"accomplishments", "delete", "e1", "--output", "json"},
           {"accomplishments", "enrich", "e1", "--output", "json"}}) {
    SCOPED_TRACE(args[1]);
    const auto r = kt.run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.out, StartsWith("{\n  \"id\": \"e1\",\n"));
    EXPECT_THAT(r.out, HasSubstr("    \"entry_quality\": null,\n"));
  }
}

TEST_F(AccomplishmentsTest, ChangeFailuresNameTheChange) {
  // Each change maps to the operation it calls and the step its error names.
  for (const auto& [op, verb, phrase] :
       std::vector<std::tuple<std::string, std::string, std::string>>{
           {"update-entry", "update", "updating entry"},
           {"delete-entry", "delete", "deleting entry"},
           {"enrich-entry", "enrich", "enriching entry"}}) {
    SCOPED_TRACE(verb);
    answer(op, R"({"error":"gone"})", 404);
    std::vector<std::string> args = {"accomplishments", verb, "e1"};
    // Update needs a field, or it would fail before sending anything.
    if (verb == "update") args.insert(args.end(), {"--title", "x"});
    const auto r = kt.run(args);
    // A 404 from any change ends with exit code 4 and nothing on standard output.
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_EQ(r.err, "  ✗ " + phrase + ": kestrine api error: status 404: {\"error\":\"gone\"}\n");
    EXPECT_EQ(r.out, "");
  }
}

// ---- help -----------------------------------------------------------------------

const std::string kHelpPage = readGolden("e2e/golden/accomplishments_help.txt");

TEST_F(AccomplishmentsTest, TheGroupPrintsItsOwnHelpPage) {
  // Each form, including the alias, -h, an unknown subcommand followed by more words, --output
  // json without a subcommand and "help accomplishments", is checked against the same page.
  expectPage({{"accomplishments"},
              {"acc"},
              {"accomplishments", "--help"},
              {"acc", "-h"},
              {"acc", "no-such-command", "more"},
              {"accomplishments", "--output", "json"},
              {"help", "accomplishments"}},
             kHelpPage);

  // Headings are violet and footers grey when colours are on.
  kt.setEnv("CLICOLOR_FORCE", "1");
  // CLICOLOR_FORCE turns colours on although the output is captured; headings are then rendered
  // with the 16-colour ANSI profile.
  const auto coloured = kt.run({"acc"});
  const auto section = [](std::string_view title) {
    return output::SectionStyle.render(title, output::ColorProfile::ANSI16);
  };
  EXPECT_THAT(coloured.out, StartsWith("\n" + section("ACCOMPLISHMENTS") + "\n  Accomplishments"));
  EXPECT_THAT(coloured.out, HasSubstr("\n\n" + section("DATE FILTERS") + "\n\n  Use --filter"));
  EXPECT_THAT(coloured.out, HasSubstr("\x1b[90m  Alias: kt acc"));
}

TEST_F(AccomplishmentsTest, SubcommandsKeepTheGeneratedHelp) {
  // A subcommand prints its generated help rather than the group's page.
  const auto r = kt.run({"acc", "show-insights", "--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_THAT(r.out, StartsWith("Show the insights dashboard of a member's"));
  EXPECT_THAT(r.out, HasSubstr("Usage:\n  kt accomplishments show-insights [member-id] [flags]\n"));
  EXPECT_THAT(r.out, HasSubstr("--start-date string"));
  EXPECT_THAT(r.out, HasSubstr("start date (YYYY-MM-DD)"));

  const auto create = kt.run({"accomplishments", "create", "-h"});
  EXPECT_THAT(create.out, HasSubstr("FIELDS\n"));
  EXPECT_THAT(create.out, HasSubstr("short headline (auto-generated by AI if blank)"));
  const auto update = kt.run({"accomplishments", "update", "-h"});
  EXPECT_THAT(update.out, HasSubstr("updated title"));
  // None of the help runs sent a request to the platform.
  EXPECT_THAT(platform.requests(), IsEmpty());
}

}  // namespace
}  // namespace kt::testing
