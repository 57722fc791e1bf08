// kt okrs check-ins list, get, create and archive against the fake platform.
#include "okrs_fixture.h"

namespace kt::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

std::string checkIn(std::string_view id, std::string_view note, std::string_view updates,
                    std::string_view insertedAt = "2025-02-01T09:30:00Z") {
  // note and updates are pasted in as raw JSON, so callers pass a quoted string or null; an empty
  // insertedAt stands for a check-in with no creation time.
  return fmt::format(R"({{"id":"{}","organization_id":"org-1","okr_id":"o1","member_id":"m-ann",
    "confidence":20,"note":{},"key_result_updates":{},"archived_at":null,
    "inserted_at":"{}","updated_at":""}})",
                     id, note, updates, insertedAt);
}

class OKRCheckInsTest : public OKRsTest {};

TEST_F(OKRCheckInsTest, ListCutsNotesAtFortyBytes) {
  const std::string forty(40, 'n');
  const std::string fortyOne(41, 'm');
  // Notes of 40 bytes stay whole; 41 bytes are cut to 37 plus "...", which is 40 again; ci3's null
  // note and empty time both show as "-".
  answer("list-check-ins-for-okr",
         fmt::format(R"({{"data":[{},{},{},{}]}})", checkIn("ci1", '"' + forty + '"', "null"),
                     checkIn("ci2", '"' + fortyOne + '"', R"({"kr1":3})"),
                     checkIn("ci3", "null", "{}", ""),
                     checkIn("ci4", R"("Hiring is behind plan")", "null")));
  const auto r = okrs({"check-ins", "list", "c1", "o1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // One page is requested, carrying only the OKR ID; the first positional argument c1 is not sent.
  EXPECT_THAT(bodies("list-check-ins-for-okr"),
              ElementsAre(R"({"page":1,"page_size":100,"okr_id":"o1"})"));
  auto table = output::NewTable({"ID", "CONFIDENCE", "NOTE", "CREATED"});
  // The confidence of 20 is printed as a percentage.
  table.AddRow({"ci1", "20%", forty, "2025-02-01T09:30:00Z"});
  table.AddRow({"ci2", "20%", std::string(37, 'm') + "...", "2025-02-01T09:30:00Z"});
  table.AddRow({"ci3", "20%", "-", "-"});
  table.AddRow({"ci4", "20%", "Hiring is behind plan", "2025-02-01T09:30:00Z"});
  EXPECT_EQ(r.out, listed(table, "4 check-in(s)"));

  answer("list-check-ins-for-okr", R"({"data":[]})");
  // An empty data list prints a warning instead of a table.
  EXPECT_EQ(okrs({"check-ins", "list", "c1", "o1"}).out, "  ⚠ No check-ins found.\n");
}

TEST_F(OKRCheckInsTest, GetShowsTheNoteAndTheKeyResultUpdates) {
  answer("get-check-in", fmt::format(R"({{"data":{}}})", checkIn("ci1", R"("Latency is down.")",
                                                                 R"({"kr2":"12","kr1":149.6})")));
  // Only the check-in's own ID is sent.
  const auto r = okrs({"check-ins", "get", "c-x", "o-x", "ci1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bodies("get-check-in"), ElementsAre(R"({"check_in_id":"ci1"})"));
  // Updates are listed sorted by key result ID; 149.6 is shown rounded to 150, and the string "12"
  // is accepted as a number.
  EXPECT_EQ(r.out, "\n" + entryLine("id", "ci1") + entryLine("okr_id", "o1") +
                       entryLine("author_member_id", "m-ann") + entryLine("confidence", "20%") +
                       entryLine("created", "2025-02-01T09:30:00Z") + "\n" +
                       entryLine("note", "Latency is down.") +
                       "\n  Key Result Updates\n\n"
                       "    kr1  → 150\n"
                       "    kr2  → 12\n"
                       "\n");

  // A null note and null updates drop both blocks, and the empty creation time shows as "-".
  answer("get-check-in", fmt::format(R"({{"data":{}}})", checkIn("ci2", "null", "null", "")));
  const auto bare = okrs({"check-ins", "get", "c1", "o1", "ci2"});
  EXPECT_EQ(bare.out, "\n" + entryLine("id", "ci2") + entryLine("okr_id", "o1") +
                          entryLine("author_member_id", "m-ann") + entryLine("confidence", "20%") +
                          entryLine("created", "-") + "\n");

  answer("get-check-in",
         fmt::format(R"({{"data":{}}})", checkIn("ci1", R"("n")", R"({"kr1":149.6})")));
  const auto js = okrs({"check-ins", "get", "c1", "o1", "ci1", "--output", "json"});
  // In JSON the update object becomes a list of {key_result_id, value} entries with the unrounded
  // value, confidence is a bare number, and organization_id, archived_at and updated_at are not
  // included.
  EXPECT_EQ(js.out, R"({
  "id": "ci1",
  "okr_id": "o1",
  "author_member_id": "m-ann",
  "confidence": 20,
  "note": "n",
  "key_result_updates": [
    {
      "key_result_id": "kr1",
      "value": 149.6
    }
  ],
  "inserted_at": "2025-02-01T09:30:00Z"
}
)");
}

TEST_F(OKRCheckInsTest, AnAnswerWithUnreadableUpdatesFailsTheView) {
  answer("get-check-in",
         fmt::format(R"({{"data":{}}})", checkIn("ci1", "null", R"({"kr1":"lots"})")));
  const auto r = okrs({"check-ins", "get", "c1", "o1", "ci1"});
  // The value "lots" cannot be read as a number, so the whole view fails with exit code 1 and
  // prints nothing on stdout.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(
      r.err,
      StartsWith("  ✗ parsing check-in: parsing API data: parsing key_result_updates[kr1]: "));
  EXPECT_EQ(r.out, "");
}

TEST_F(OKRCheckInsTest, CreateFromFlagsSendsOnlyTheFlagsGiven) {
  answer("create-check-in",
         fmt::format(R"({{"data":{}}})", checkIn("ci9", "null", R"({"kr1":150})")));
  const std::string line = "  ✓ Check-in ci9 created (confidence: 20%)\n";
  // Body keys come out in alphabetical order; without --confidence the body still carries
  // confidence 0, and without updates it carries key_result_updates null.
  expectChanges({
      {{"check-ins", "create", "c1", "o1", "--note", "Halfway"},
       "create-check-in",
       R"({"confidence":0,"key_result_updates":null,"okr_id":"o1","note":"Halfway"})",
       line},
      {{"check-ins", "create", "c1", "o1", "--confidence", "20"},
       "create-check-in",
       R"({"confidence":20,"key_result_updates":null,"okr_id":"o1"})",
       line},
      // The list form becomes the object of key-result IDs to values.
      {{"check-ins", "create", "c1", "o1", "--confidence", "10", "--key-result-updates",
        R"([{"key_result_id":"kr2","value":150},{"key_result_id":"kr1","value":"3.5"}])"},
       "create-check-in",
       R"({"confidence":10,"key_result_updates":{"kr1":3.5,"kr2":150},"okr_id":"o1"})",
       line},
      // The object form passes through.
      {{"check-ins", "create", "c1", "o1", "--key-result-updates", R"({"kr1":150})"},
       "create-check-in",
       R"({"confidence":0,"key_result_updates":{"kr1":150},"okr_id":"o1"})",
       line},
      // A note of an update has no place in the request: warned about.
      {{"check-ins", "create", "c1", "o1", "--key-result-updates",
        R"([{"key_result_id":"kr1","value":150,"note":"after the cache"}])"},
       "create-check-in",
       R"({"confidence":0,"key_result_updates":{"kr1":150},"okr_id":"o1"})",
       line,
       "  ⚠ ignoring the note of the update of key result kr1: a check-in cannot send it\n"},
  });
}

TEST_F(OKRCheckInsTest, CreateFromDataIgnoresTheFlags) {
  answer("create-check-in", fmt::format(R"({{"data":{}}})", checkIn("ci9", "null", "null")));
  // --data replaces the flags, so confidence is 30, not 10, while the positional o1 overrides the
  // data's okr_id o9.
  expectChanges({{{"check-ins", "create", "c1", "o1", "--confidence", "10", "--data",
                   R"({"confidence":30,"note":"x","okr_id":"o9","key_result_updates":{"kr1":1}})"},
                  "create-check-in",
                  R"({"confidence":30,"key_result_updates":{"kr1":1},"okr_id":"o1","note":"x"})",
                  "  ✓ Check-in created\n"}});
  const auto js = okrs({"check-ins", "create", "c1", "o1", "--note", "n", "--output", "json"});
  // JSON output prints the created record as the platform returned it, starting with id and
  // organization_id.
  EXPECT_THAT(js.out, StartsWith("{\n  \"id\": \"ci9\",\n  \"organization_id\": \"org-1\",\n"));
}

TEST_F(OKRCheckInsTest, CreateRefusesBeforeAnyRequest) {
  expectRefusals({
      {{"check-ins", "create", "c1", "o1"},
       "no fields provided — use --confidence, --note, or --data"},
      {{"check-ins", "create", "c1", "o1", "--key-result-updates", R"([{"key_result_id":"kr1"}])"},
       "invalid --key-result-updates: update 1 (kr1) needs a numeric value"},
      {{"check-ins", "create", "c1", "o1", "--key-result-updates", R"("kr1=3")"},
       "invalid --key-result-updates: expected a JSON list of {key_result_id, value} updates or "
       "an object of key result IDs to values, not string"},
  });
  const auto r = okrs({"check-ins", "create", "c1", "o1", "--key-result-updates", "[{oops"});
  EXPECT_EQ(r.exitCode, 1);
  // Text that is not JSON gets its own message prefix, ahead of the parser's error.
  EXPECT_THAT(r.err, StartsWith("  ✗ invalid --key-result-updates JSON: "));
  // A list in --data is not the request's object: refused by the request record.
  const auto data = okrs({"check-ins", "create", "c1", "o1", "--data",
                          R"({"key_result_updates":[{"key_result_id":"kr1","value":1}]})"});
  EXPECT_EQ(data.exitCode, 1);
  // The object form of --data is mapped onto the request record, and a list there fails that
  // mapping.
  EXPECT_THAT(data.err, StartsWith("  ✗ mapping request body: "));
  // None of the refused commands sent a single request.
  EXPECT_EQ(apiRequests().size(), 0u);
}

TEST_F(OKRCheckInsTest, ArchiveSendsTheCheckInAndItsObjective) {
  answer("archive-check-in", fmt::format(R"({{"data":{}}})", checkIn("ci1", "null", "null")));
  // Archiving sends both the check-in ID and the OKR ID, unlike get.
  expectChanges({{{"check-ins", "archive", "c1", "o1", "ci1"},
                  "archive-check-in",
                  R"({"check_in_id":"ci1","okr_id":"o1"})",
                  "  ✓ ci1 archived\n"}});
  answer("archive-check-in", R"({"error":"gone"})", 404);
  // A failed archive reports the platform's status and body under "archiving check-in".
  EXPECT_EQ(okrs({"check-ins", "archive", "c1", "o1", "ci1"}).err,
            "  ✗ archiving check-in: kestrine api error: status 404: {\"error\":\"gone\"}\n");
}

}  // namespace
}  // namespace kt::testing
