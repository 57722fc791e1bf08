// kt okrs cycles and kt okrs themes against the fake platform: the requests
// sent and the bytes printed.
#include "okrs_fixture.h"

namespace kt::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kQuarter[] = R"({"id":"c1","organization_id":"org-1","start_date":"2025-01-01",
  "end_date":"2025-03-31","archived_at":null,"inserted_at":"2024-12-01T10:00:00Z",
  "updated_at":"2024-12-02T10:00:00Z"})";
constexpr char kJanuary[] = R"({"id":"c2","organization_id":"org-1","start_date":"2025-01-01",
  "end_date":"2025-01-31","archived_at":null,"inserted_at":"","updated_at":""})";
// Not real calendar dates: the title falls back to the raw texts.
constexpr char kOddDates[] = R"({"id":"c3","organization_id":"org-1","start_date":"2025-02-30",
  "end_date":"2025-06-31","archived_at":null})";

class OKRCyclesTest : public OKRsTest {};

// The list asks for a single page of 100, and the leading "-" of --sort becomes the direction
// "desc" for start_date. Rows come out in the order the platform sent them: under a descending
// sort c3 (start "2025-02-30") would lead, yet it prints last, so nothing is re-sorted locally.
TEST_F(OKRCyclesTest, ListDerivesTitlesFromTheDatesAndPrintsOneRowPerCycle) {
  answer("list-cycles", fmt::format(R"({{"data":[{},{},{}]}})", kQuarter, kJanuary, kOddDates));
  const auto r = okrs({"cycles", "list", "--sort", "-start_date"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The sort flag is split into parallel order_by and order_directions arrays ahead of the paging
  // fields.
  EXPECT_THAT(bodies("list-cycles"),
              ElementsAre(R"({"order_by":["start_date"],"order_directions":["desc"],)"
                          R"("page":1,"page_size":100})"));
  // The expected view is built with the same table renderer, so this checks the cells and their
  // order rather than column widths.
  auto table = output::NewTable({"ID", "TITLE", "START", "END", "STATUS"});
  // Start and end in different months give a "Mon YYYY – Mon YYYY" title joined by an en dash, and
  // a record with a null archived_at shows as Active.
  table.AddRow({"c1", "Jan 2025 – Mar 2025", "2025-01-01", "2025-03-31", "Active"});
  // Start and end in the same month collapse the title to that single month.
  table.AddRow({"c2", "Jan 2025", "2025-01-01", "2025-01-31", "Active"});
  // The fallback title joins the raw start and end texts with a plain hyphen, unlike the en dash
  // of a derived range.
  table.AddRow({"c3", "2025-02-30 - 2025-06-31", "2025-02-30", "2025-06-31", "Active"});
  // listed() adds the blank lines and the count line, here "3 cycle(s)".
  EXPECT_EQ(r.out, listed(table, "3 cycle(s)"));
}

TEST_F(OKRCyclesTest, MatchSeesTheDerivedTitlesAndJSONCarriesThem) {
  answer("list-cycles", fmt::format(R"({{"data":[{},{},{}]}})", kQuarter, kJanuary, kOddDates));
  // No field of the platform's record holds "Jan 2025": only the derived title.
  const auto r = okrs({"cycles", "list", "--match", "Jan 2025", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The JSON view puts title after organization_id and drops the null archived_at. For c2 it also
  // drops the empty inserted_at and updated_at instead of printing them as "".
  EXPECT_EQ(r.out, R"([
  {
    "id": "c1",
    "organization_id": "org-1",
    "title": "Jan 2025 – Mar 2025",
    "start_date": "2025-01-01",
    "end_date": "2025-03-31",
    "inserted_at": "2024-12-01T10:00:00Z",
    "updated_at": "2024-12-02T10:00:00Z"
  },
  {
    "id": "c2",
    "organization_id": "org-1",
    "title": "Jan 2025",
    "start_date": "2025-01-01",
    "end_date": "2025-01-31"
  }
]
)");
}

// A filter that leaves nothing still exits 0: the text view prints a warning and the JSON view an
// empty array.
TEST_F(OKRCyclesTest, ListWithNothingLeftWarnsOrPrintsAnEmptyList) {
  answer("list-cycles", fmt::format(R"({{"data":[{}]}})", kQuarter));
  // "2031" is not in kQuarter's derived title "Jan 2025 – Mar 2025", so no row survives.
  const auto none = okrs({"cycles", "list", "--match", "2031"});
  EXPECT_EQ(none.exitCode, 0);
  EXPECT_EQ(none.out, "  ⚠ No OKR cycles found.\n");
  const auto js = okrs({"cycles", "list", "--match", "2031", "--output", "json"});
  // The JSON view prints "[]" rather than the warning, so its output stays parseable.
  EXPECT_EQ(js.out, "[]\n");

  // The fake platform answers 503, and the error line quotes the status and the raw body after the
  // "fetching OKR cycles" context.
  answer("list-cycles", R"({"error":"down"})", 503);
  const auto failed = okrs({"cycles", "list"});
  // A 503 exits 1, while the 404 below exits 4 and the theme archive's 403 exits 3.
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.err,
            "  ✗ fetching OKR cycles: kestrine api error: status 503: {\"error\":\"down\"}\n");
}

// Get sends only cycle_id. The detail view lists title, id, dates, status, then created and
// updated, which are read from inserted_at and updated_at.
TEST_F(OKRCyclesTest, GetShowsTheCycleWithItsDerivedTitle) {
  answer("get-cycle", fmt::format(R"({{"data":{}}})", kQuarter));
  const auto r = okrs({"cycles", "get", "c1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bodies("get-cycle"), ElementsAre(R"({"cycle_id":"c1"})"));
  EXPECT_EQ(r.out, "\n" + entryLine("title", "Jan 2025 – Mar 2025") + entryLine("id", "c1") +
                       entryLine("start_date", "2025-01-01") + entryLine("end_date", "2025-03-31") +
                       entryLine("status", "Active") +
                       entryLine("created", "2024-12-01T10:00:00Z") +
                       entryLine("updated", "2024-12-02T10:00:00Z") + "\n");

  // This record has empty dates and no archived_at or timestamps at all.
  answer("get-cycle", R"({"data":{"id":"c4","organization_id":"org-1","start_date":"",
    "end_date":""}})");
  const auto bare = okrs({"cycles", "get", "c4"});
  // With both dates empty the title is "-", not the " - " a fallback would build. The empty dates
  // print as empty values, while the missing timestamps print "-".
  EXPECT_EQ(bare.out, "\n" + entryLine("title", "-") + entryLine("id", "c4") +
                          entryLine("start_date", "") + entryLine("end_date", "") +
                          entryLine("status", "Active") + entryLine("created", "-") +
                          entryLine("updated", "-") + "\n");
}

// The two JSON forms differ: get prints the titled display record with empty fields dropped, while
// archive prints the platform's record as received, keeping the empty timestamps and adding no
// title.
TEST_F(OKRCyclesTest, GetWritesTheTitledDisplayRecordWhileArchiveWritesThePlatformsRecord) {
  answer("get-cycle", fmt::format(R"({{"data":{}}})", kJanuary));
  const auto got = okrs({"cycles", "get", "c2", "--output", "json"});
  EXPECT_EQ(got.out, R"({
  "id": "c2",
  "organization_id": "org-1",
  "title": "Jan 2025",
  "start_date": "2025-01-01",
  "end_date": "2025-01-31"
}
)");
  answer("archive-cycle", R"({"data":{"id":"c2","organization_id":"org-1",
    "start_date":"2025-01-01","end_date":"2025-01-31","archived_at":"2025-02-01T00:00:00Z",
    "inserted_at":"","updated_at":""}})");
  const auto archived = okrs({"cycles", "archive", "c2", "--output", "json"});
  EXPECT_EQ(archived.out, R"({
  "id": "c2",
  "organization_id": "org-1",
  "start_date": "2025-01-01",
  "end_date": "2025-01-31",
  "archived_at": "2025-02-01T00:00:00Z",
  "inserted_at": "",
  "updated_at": ""
}
)");
}

// The body keys come out alphabetically, with end_date before start_date.
TEST_F(OKRCyclesTest, CreateAndUpdateSendTheDatesGiven) {
  answer("create-cycle", R"({"data":{"id":"c9","organization_id":"org-1",
    "start_date":"2025-04-01","end_date":"2025-06-30"}})");
  answer("update-cycle", fmt::format(R"({{"data":{}}})", kQuarter));
  // Every create prints the dates of the platform's answer, not the ones sent. That is why the
  // case with an empty start still reads "2025-04-01 to 2025-06-30".
  expectChanges({
      {{"cycles", "create", "--start-date", "2025-04-01", "--end-date", "2025-06-30"},
       "create-cycle",
       R"({"end_date":"2025-06-30","start_date":"2025-04-01"})",
       "  ✓ Cycle c9 created (2025-04-01 to 2025-06-30)\n"},
      // A missing date goes out empty: the platform decides.
      {{"cycles", "create", "--end-date", "2025-06-30"},
       "create-cycle",
       R"({"end_date":"2025-06-30","start_date":""})",
       "  ✓ Cycle c9 created (2025-04-01 to 2025-06-30)\n"},
      {{"cycles", "create", "--start-date", "x", "--data",
        R"({"start_date":"2025-04-01","end_date":"2025-06-30","title":"Q2"})"},
       "create-cycle",
       R"({"end_date":"2025-06-30","start_date":"2025-04-01"})",
       "  ✓ Cycle c9 created (2025-04-01 to 2025-06-30)\n"},
      {{"cycles", "update", "c1", "--end-date", "2025-04-30"},
       "update-cycle",
       R"({"cycle_id":"c1","end_date":"2025-04-30"})",
       "  ✓ c1 updated\n"},
      // The argument names the cycle, whatever --data says; no JSON form.
      {{"cycles", "update", "c1", "--output", "json", "--data",
        R"({"cycle_id":"c7","start_date":"2025-01-02"})"},
       "update-cycle",
       R"({"cycle_id":"c1","start_date":"2025-01-02"})",
       "  ✓ c1 updated\n"},
  });
  // Only the start date is given, yet the JSON title "Apr 2025 – Jun 2025" comes from both dates
  // of the answered record.
  const auto js = okrs({"cycles", "create", "--start-date", "2025-04-01", "--output", "json"});
  EXPECT_EQ(js.out, R"({
  "id": "c9",
  "organization_id": "org-1",
  "title": "Apr 2025 – Jun 2025",
  "start_date": "2025-04-01",
  "end_date": "2025-06-30"
}
)");
}

// Archive and unarchive each send only the cycle_id from the argument.
TEST_F(OKRCyclesTest, ArchiveAndUnarchiveNameTheCycle) {
  answer("archive-cycle", fmt::format(R"({{"data":{}}})", kQuarter));
  answer("unarchive-cycle", fmt::format(R"({{"data":{}}})", kQuarter));
  expectChanges({
      {{"cycles", "archive", "c1"}, "archive-cycle", R"({"cycle_id":"c1"})", "  ✓ c1 archived\n"},
      {{"cycles", "unarchive", "c1"},
       "unarchive-cycle",
       R"({"cycle_id":"c1"})",
       "  ✓ c1 unarchived\n"},
  });
  answer("unarchive-cycle", R"({"error":"no"})", 404);
  const auto r = okrs({"cycles", "unarchive", "c1"});
  // A 404 exits 4, and the error names the operation as "unarchive cycle".
  EXPECT_EQ(r.exitCode, 4);
  EXPECT_EQ(r.err, "  ✗ unarchive cycle: kestrine api error: status 404: {\"error\":\"no\"}\n");
}

// expectRefusals also checks that none of these commands reaches the platform: empty create and
// update, and wrong positional counts.
TEST_F(OKRCyclesTest, RefusalsBeforeAnyRequest) {
  expectRefusals({
      {{"cycles", "update", "c1"}, "no fields provided — use field flags or --data <json>"},
      {{"cycles", "create"}, "no fields provided — use field flags or --data <json>"},
      {{"cycles", "get"}, "accepts 1 arg(s), received 0"},
      {{"cycles", "archive", "c1", "c2"}, "accepts 1 arg(s), received 2"},
  });
  // "[1]" is valid JSON but not an object, and it is still refused under the invalid --data
  // prefix.
  const auto bad = okrs({"cycles", "create", "--data", "[1]"});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_THAT(bad.err, ::testing::StartsWith("  ✗ invalid --data JSON: "));
  // No create body is recorded, so the refusal happens before any request.
  EXPECT_THAT(bodies("create-cycle"), IsEmpty());
}

// ---- themes ---------------------------------------------------------------------

constexpr char kTheme[] = R"({"id":"t1","organization_id":"org-1","cycle_id":"c1",
  "title":"Customer delight","description":null,"organization_unit_id":null,
  "owner_member_id":null,"created_by_member_id":"m-me","position":2,"archived_at":null,
  "inserted_at":"2025-01-02T09:00:00Z","updated_at":"2025-01-03T09:00:00Z"})";

class OKRThemesTest : public OKRsTest {};

// The theme list sends page fields first and cycle_id after them, the reverse of no other order.
// Titles print as they are, so an empty title stays empty rather than "-", and position 0 prints
// as "0".
TEST_F(OKRThemesTest, ListPrintsTitlesAsTheyArePositionsAndStatus) {
  answer("list-themes-for-cycle",
         fmt::format(R"({{"data":[{},{{"id":"t2","organization_id":"org-1","cycle_id":"c1",
           "title":"","position":0,"created_by_member_id":"m-me"}}]}})",
                     kTheme));
  const auto r = okrs({"themes", "list", "c1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The cycle_id in the body is the positional argument.
  EXPECT_THAT(bodies("list-themes-for-cycle"),
              ElementsAre(R"({"page":1,"page_size":100,"cycle_id":"c1"})"));
  auto table = output::NewTable({"ID", "TITLE", "POSITION", "STATUS"});
  table.AddRow({"t1", "Customer delight", "2", "Active"});
  table.AddRow({"t2", "", "0", "Active"});
  EXPECT_EQ(r.out, listed(table, "2 theme(s)"));

  // An empty data array gives the themes warning instead of a table.
  answer("list-themes-for-cycle", R"({"data":[]})");
  EXPECT_EQ(okrs({"themes", "list", "c1"}).out, "  ⚠ No themes found.\n");
}

// The description is set apart after a blank line below the other fields and is wrapped. Its
// embedded newline starts a fresh line under the same indent.
TEST_F(OKRThemesTest, GetShowsTheThemeAndAWrappedDescription) {
  answer("get-theme",
         R"({"data":{"id":"t1","organization_id":"org-1","cycle_id":"c1","title":"Delight",
    "description":"Answer every customer within one working day, and follow up on every ticket that stays open for longer than a week.\nReview monthly.",
    "created_by_member_id":"m-me","position":0,"inserted_at":"","updated_at":""}})");
  // The cycle is only counted: the theme is fetched by its own ID.
  const auto r = okrs({"themes", "get", "c-other", "t1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bodies("get-theme"), ElementsAre(R"({"theme_id":"t1"})"));
  // Wrapped and continued description lines start after 31 spaces.
  const std::string indent(31, ' ');
  // The first description line breaks after "every ticket", and empty timestamps print "-".
  EXPECT_EQ(r.out, "\n" + entryLine("title", "Delight") + entryLine("id", "t1") +
                       entryLine("cycle_id", "c1") + entryLine("position", "0") +
                       entryLine("status", "Active") + entryLine("created", "-") +
                       entryLine("updated", "-") + "\n" +
                       entryLine("description",
                                 "Answer every customer within one working day, and follow up on "
                                 "every ticket") +
                       indent + "that stays open for longer than a week.\n" + indent +
                       "Review monthly.\n" + "\n");

  // kTheme's description is null, so no description block appears and the view ends after updated.
  answer("get-theme", fmt::format(R"({{"data":{}}})", kTheme));
  const auto plain = okrs({"themes", "get", "c1", "t1"});
  EXPECT_EQ(plain.out, "\n" + entryLine("title", "Customer delight") + entryLine("id", "t1") +
                           entryLine("cycle_id", "c1") + entryLine("position", "2") +
                           entryLine("status", "Active") +
                           entryLine("created", "2025-01-02T09:00:00Z") +
                           entryLine("updated", "2025-01-03T09:00:00Z") + "\n");
}

// Theme bodies keep a fixed key order: cycle_id first, then title, description, owner and
// position. The argument's cycle_id replaces the one in --data.
TEST_F(OKRThemesTest, CreateAndUpdateSendTheirFieldsAndAZeroPosition) {
  answer("create-theme", fmt::format(R"({{"data":{}}})", kTheme));
  answer("update-theme", fmt::format(R"({{"data":{}}})", kTheme));
  expectChanges({
      {{"themes", "create", "c1", "--title", "Customer delight", "--description", "Faster"},
       "create-theme",
       R"({"cycle_id":"c1","title":"Customer delight","description":"Faster"})",
       "  ✓ Customer delight (t1) created\n"},
      // A position of 0 is a position: it goes out (the cycle of the argument wins).
      {{"themes", "create", "c1", "--data",
        R"({"cycle_id":"c9","title":"First","position":0,"owner_member_id":"m-1"})"},
       "create-theme",
       R"({"cycle_id":"c1","title":"First","owner_member_id":"m-1","position":0})",
       "  ✓ Customer delight (t1) created\n"},
      {{"themes", "update", "c1", "t1", "--title", "Delight"},
       "update-theme",
       R"({"theme_id":"t1","title":"Delight"})",
       "  ✓ t1 updated\n"},
      {{"themes", "update", "c1", "t1", "--output", "json", "--data", R"({"position":0})"},
       "update-theme",
       R"({"theme_id":"t1","position":0})",
       "  ✓ t1 updated\n"},
  });
  // Without --data no position goes out at all.
  EXPECT_EQ(bodies("create-theme").front().find("position"), std::string::npos);

  // Create under --output json prints the platform's record as answered, starting with its id and
  // keeping created_by_member_id.
  const auto js = okrs({"themes", "create", "c1", "--title", "X", "--output", "json"});
  EXPECT_THAT(js.out, ::testing::StartsWith("{\n  \"id\": \"t1\",\n"));
  EXPECT_THAT(js.out, ::testing::HasSubstr("\"created_by_member_id\": \"m-me\""));
}

// Without --strategy the body still carries strategy, as an empty string. The given values orphan
// and cascade pass through unchanged, and unarchive sends only theme_id.
TEST_F(OKRThemesTest, ArchiveSendsTheStrategyOnlyWhenGiven) {
  answer("archive-theme", fmt::format(R"({{"data":{}}})", kTheme));
  answer("unarchive-theme", fmt::format(R"({{"data":{}}})", kTheme));
  expectChanges({
      {{"themes", "archive", "c1", "t1"},
       "archive-theme",
       R"({"strategy":"","theme_id":"t1"})",
       "  ✓ t1 archived\n"},
      {{"themes", "archive", "c1", "t1", "--strategy", "orphan"},
       "archive-theme",
       R"({"strategy":"orphan","theme_id":"t1"})",
       "  ✓ t1 archived\n"},
      {{"themes", "archive", "c1", "t1", "--strategy", "cascade"},
       "archive-theme",
       R"({"strategy":"cascade","theme_id":"t1"})",
       "  ✓ t1 archived\n"},
      {{"themes", "unarchive", "c1", "t1"},
       "unarchive-theme",
       R"({"theme_id":"t1"})",
       "  ✓ t1 unarchived\n"},
  });
  answer("archive-theme", R"({"error":"no"})", 403);
  const auto r = okrs({"themes", "archive", "c1", "t1"});
  // A 403 exits 3, and the error context reads "archiving theme".
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.err, "  ✗ archiving theme: kestrine api error: status 403: {\"error\":\"no\"}\n");
}

// List needs 1 argument, get needs 2, and archive rejects --data as an unknown flag.
TEST_F(OKRThemesTest, RefusalsBeforeAnyRequest) {
  expectRefusals({
      {{"themes", "update", "c1", "t1"}, "no fields provided — use field flags or --data <json>"},
      {{"themes", "list"}, "accepts 1 arg(s), received 0"},
      {{"themes", "get", "c1"}, "accepts 2 arg(s), received 1"},
      {{"themes", "archive", "c1", "t1", "--data", "{}"}, "unknown flag: --data"},
  });
}

}  // namespace
}  // namespace kt::testing
