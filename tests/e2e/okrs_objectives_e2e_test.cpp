// kt okrs list, get, create, update, delete, archive and unarchive, and the key
// results and collaborators of an objective, against the fake platform.
#include "okrs_fixture.h"

namespace kt::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An objective with two key results and two collaborators, as the platform
// sends it: collaborators are links that carry the member's ID.
constexpr char kObjective[] = R"({"id":"o1","organization_id":"org-1","cycle_id":"c1",
  "theme_id":"t1","organization_unit_id":null,"created_by_member_id":"m-me",
  "owner_member_id":"m-own","statement":"Delight every new customer","description":null,
  "confidence":20,"position":0,"last_check_in_at":null,"archived_at":null,
  "inserted_at":"2025-01-05T08:00:00Z","updated_at":"2025-01-06T08:00:00Z",
  "key_results":[
    {"id":"kr1","organization_id":"org-1","okr_id":"o1","title":"p95 latency","type":10,
     "unit":"ms","start_value":300,"target_value":200,"current_value":150,"position":0,
     "archived_at":null,"inserted_at":"","updated_at":""},
    {"id":"kr2","organization_id":"org-1","okr_id":"o1","title":"Launch","type":20,
     "unit":null,"start_value":0,"target_value":1,"current_value":0,"position":1,
     "archived_at":null,"inserted_at":"","updated_at":""}],
  "collaborators":[
    {"id":"link-1","organization_id":"org-1","okr_id":"o1","member_id":"m-ann",
     "inserted_at":"","updated_at":""},
    {"id":"link-2","organization_id":"org-1","okr_id":"o1","member_id":"m-bo",
     "inserted_at":"","updated_at":""}],
  "check_ins":[]})";

// The helper builds a minimal objective: no theme, key results or collaborators, and empty
// timestamps. statement is pasted in raw, so it must not contain a quote or a backslash.
std::string objective(std::string_view id, std::string_view statement, int confidence) {
  return fmt::format(R"({{"id":"{}","organization_id":"org-1","cycle_id":"c1",
    "created_by_member_id":"m-me","owner_member_id":"m-own","statement":"{}",
    "confidence":{},"position":0,"inserted_at":"","updated_at":""}})",
                     id, statement, confidence);
}

class OKRObjectivesTest : public OKRsTest {};

// Zero or two positional arguments both give the same guidance message and exit 1, with no
// request.
TEST_F(OKRObjectivesTest, ListNeedsExactlyOneCycle) {
  const std::string message =
      "cycle-id is required — run 'kt okrs cycles list' first, then 'kt okrs list <cycle-id>'";
  expectRefusals({{{"list"}, message}, {{"list", "c1", "c2"}, message}});
}

// Statements over 50 bytes are cut to at most 47 bytes plus "...", and the cut backs off to a
// character boundary. A 51-byte statement keeps 47 bytes; the accented one keeps 46, since byte 47
// starts a two-byte "é". Confidence prints with "%", and the last column counts key results.
TEST_F(OKRObjectivesTest, ListCutsLongStatementsAtWholeCharacters) {
  const std::string fifty(50, 's');
  const std::string fiftyOne(51, 'x');
  // "é" takes bytes 47 and 48: a cut after 47 bytes would split it.
  const std::string accented = std::string(46, 'a') + "éé tail";
  answer("list-okrs-for-cycle",
         fmt::format(R"({{"data":[{},{},{},{}]}})", kObjective, objective("o2", fifty, 10),
                     objective("o3", fiftyOne, 30), objective("o4", accented, 40)));
  const auto r = okrs({"list", "c1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bodies("list-okrs-for-cycle"),
              ElementsAre(R"({"page":1,"page_size":100,"cycle_id":"c1"})"));
  auto table = output::NewTable({"ID", "STATEMENT", "CONFIDENCE", "STATUS", "KEY RESULTS"});
  table.AddRow({"o1", "Delight every new customer", "20%", "Active", "2"});
  // Exactly 50 bytes is not cut.
  table.AddRow({"o2", fifty, "10%", "Active", "0"});
  table.AddRow({"o3", std::string(47, 'x') + "...", "30%", "Active", "0"});
  // A character-based cut at 47 would have kept one "é", so the limit is counted in bytes.
  table.AddRow({"o4", std::string(46, 'a') + "...", "40%", "Active", "0"});
  EXPECT_EQ(r.out, listed(table, "4 objective(s)"));

  answer("list-okrs-for-cycle", R"({"data":[]})");
  EXPECT_EQ(okrs({"list", "c1"}).out, "  ⚠ No objectives found.\n");
}

// Key results print as "id  title  current / target unit". Collaborators list member IDs, not link
// IDs, with "-" in the second column.
TEST_F(OKRObjectivesTest, GetShowsKeyResultsAndTheCollaboratorsMemberIDs) {
  answer("get-okr", fmt::format(R"({{"data":{}}})", kObjective));
  const auto r = okrs({"get", "c-other", "o1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Only the objective's own ID is sent.
  EXPECT_THAT(bodies("get-okr"), ElementsAre(R"({"okr_id":"o1"})"));
  EXPECT_EQ(r.out, "\n" + entryLine("statement", "Delight every new customer") +
                       entryLine("id", "o1") + entryLine("cycle_id", "c1") +
                       entryLine("theme_id", "t1") + entryLine("owner_member_id", "m-own") +
                       entryLine("confidence", "20%") + entryLine("status", "Active") +
                       entryLine("created", "2025-01-05T08:00:00Z") +
                       entryLine("updated", "2025-01-06T08:00:00Z") +
                       "\n  Key Results\n\n"
                       "    kr1  p95 latency  150 / 200 ms\n"
                       "    kr2  Launch  0 / 1 \n"
                       "\n  Collaborators\n\n"
                       "    m-ann  -\n"
                       "    m-bo  -\n"
                       "\n");
}

TEST_F(OKRObjectivesTest, TextsFromTheDataCannotDriveTheTerminal) {
  answer("get-okr", R"({"data":{"id":"o1","organization_id":"org-1","cycle_id":"c1",
    "created_by_member_id":"m-me","owner_member_id":"m-own","statement":"S","confidence":10,
    "position":0,"inserted_at":"","updated_at":"",
    "key_results":[{"id":"kr\u001b[2J","organization_id":"org-1","okr_id":"o1",
      "title":"Evil\u001b[31mTitle","type":10,"unit":"m\u0007s","start_value":0,
      "target_value":2,"current_value":1,"position":0}],
    "collaborators":[{"id":"l1","organization_id":"org-1","okr_id":"o1",
      "member_id":"m\u009b1"}]}})");
  const auto r = okrs({"get", "c1", "o1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, ::testing::HasSubstr("\n    kr?[2J  Evil?[31mTitle  1 / 2 m?s\n"));
  EXPECT_THAT(r.out, ::testing::HasSubstr("\n    m?1  -\n"));
}

// A missing theme_id prints "-" and confidence 0 prints "0%". The JSON view puts cycle_id before
// organization_id and drops created_by_member_id, position and the empty timestamps, but keeps
// confidence 0.
TEST_F(OKRObjectivesTest, GetOfAnObjectiveAloneAndAsJSON) {
  answer("get-okr", fmt::format(R"({{"data":{}}})", objective("o2", "Alone", 0)));
  const auto r = okrs({"get", "c1", "o2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "\n" + entryLine("statement", "Alone") + entryLine("id", "o2") +
                       entryLine("cycle_id", "c1") + entryLine("theme_id", "-") +
                       entryLine("owner_member_id", "m-own") + entryLine("confidence", "0%") +
                       entryLine("status", "Active") + entryLine("created", "-") +
                       entryLine("updated", "-") + "\n");
  const auto js = okrs({"get", "c1", "o2", "--output", "json"});
  EXPECT_EQ(js.out, R"({
  "id": "o2",
  "cycle_id": "c1",
  "organization_id": "org-1",
  "statement": "Alone",
  "owner_member_id": "m-own",
  "confidence": 0
}
)");
}

// Success lines name the statement and id of the answered record, not what was sent. Create bodies
// keep a fixed order: cycle_id, statement, owner_member_id, theme_id, position.
TEST_F(OKRObjectivesTest, CreateAndUpdateSendWhatTheirRequestsCarry) {
  answer("create-okr", fmt::format(R"({{"data":{}}})", kObjective));
  answer("update-okr", fmt::format(R"({{"data":{}}})", kObjective));
  // The warning goes to standard error and the command still exits 0 with the remaining fields
  // sent.
  const std::string dropped = "  ⚠ ignoring --confidence: this command cannot send it\n";
  expectChanges({
      {{"create", "c1", "--statement", "Delight every new customer"},
       "create-okr",
       R"({"cycle_id":"c1","statement":"Delight every new customer"})",
       "  ✓ Delight every new customer (o1) created\n"},
      // The platform takes no confidence on creation: warned about and left out.
      {{"create", "c1", "--statement", "S", "--theme-id", "t1", "--owner-member-id", "m-own",
        "--confidence", "10"},
       "create-okr",
       R"({"cycle_id":"c1","statement":"S","owner_member_id":"m-own","theme_id":"t1"})",
       "  ✓ Delight every new customer (o1) created\n",
       dropped},
      // A position of 0 goes out; the argument's cycle wins.
      {{"create", "c1", "--data", R"({"cycle_id":"c2","statement":"S","position":0})"},
       "create-okr",
       R"({"cycle_id":"c1","statement":"S","position":0})",
       "  ✓ Delight every new customer (o1) created\n"},
      {{"update", "c1", "o1", "--theme-id", "t2"},
       "update-okr",
       R"({"okr_id":"o1","theme_id":"t2"})",
       "  ✓ o1 updated\n"},
      {{"update", "c1", "o1", "--statement", "New", "--owner-member-id", "m-2", "--output", "json"},
       "update-okr",
       R"({"okr_id":"o1","statement":"New"})",
       "  ✓ o1 updated\n",
       "  ⚠ ignoring --owner-member-id: this command cannot send it\n"},
      {{"update", "c1", "o1", "--data", R"({"position":0})"},
       "update-okr",
       R"({"okr_id":"o1","position":0})",
       "  ✓ o1 updated\n"},
  });
  // The answer under --output json is the platform's record as it came.
  const auto js = okrs({"create", "c1", "--statement", "S", "--output", "json"});
  // The answer's collaborators show up as member_id links, so the record is printed without
  // reshaping.
  EXPECT_THAT(js.out, ::testing::HasSubstr("\"member_id\": \"m-ann\""));

  // The success line cuts statements like the list does: "é" would be split at byte 47, so 46
  // bytes remain.
  const std::string longStatement = std::string(46, 'a') + "éé and more";
  answer("create-okr", fmt::format(R"({{"data":{}}})", objective("o9", longStatement, 0)));
  EXPECT_EQ(okrs({"create", "c1", "--statement", "x"}).out,
            "  ✓ " + std::string(46, 'a') + "... (o9) created\n");
}

// Each dropped flag is warned about first. If nothing else is left to send, the usual refusal
// follows on the next line of standard error.
TEST_F(OKRObjectivesTest, FlagsNoRequestCarriesLeaveNothingToSend) {
  expectRefusals({
      {{"update", "c1", "o1", "--confidence", "20"},
       "no fields provided — use field flags or --data <json>",
       "  ⚠ ignoring --confidence: this command cannot send it\n"},
      {{"update", "c1", "o1", "--owner-member-id", "m-2"},
       "no fields provided — use field flags or --data <json>",
       "  ⚠ ignoring --owner-member-id: this command cannot send it\n"},
      {{"create", "c1", "--confidence", "10"},
       "no fields provided — use field flags or --data <json>",
       "  ⚠ ignoring --confidence: this command cannot send it\n"},
      {{"get", "c1"}, "accepts 2 arg(s), received 1"},
  });
}

// All three send only okr_id, and they succeed with the same objective answer.
TEST_F(OKRObjectivesTest, DeleteArchiveAndUnarchiveNameTheObjective) {
  for (const char* op : {"delete-okr", "archive-okr", "unarchive-okr"}) {
    answer(op, fmt::format(R"({{"data":{}}})", kObjective));
  }
  expectChanges({
      {{"delete", "c1", "o1"}, "delete-okr", R"({"okr_id":"o1"})", "  ✓ o1 deleted\n"},
      {{"archive", "c1", "o1"}, "archive-okr", R"({"okr_id":"o1"})", "  ✓ o1 archived\n"},
      {{"unarchive", "c1", "o1"}, "unarchive-okr", R"({"okr_id":"o1"})", "  ✓ o1 unarchived\n"},
  });
  answer("archive-okr", R"({"error":"no"})", 500);
  answer("delete-okr", R"({"error":"no"})", 500);
  // The error contexts differ in form: "archive objective" but "deleting objective".
  EXPECT_EQ(okrs({"archive", "c1", "o1"}).err,
            "  ✗ archive objective: kestrine api error: status 500: {\"error\":\"no\"}\n");
  EXPECT_EQ(okrs({"delete", "c1", "o1"}).err,
            "  ✗ deleting objective: kestrine api error: status 500: {\"error\":\"no\"}\n");
}

// ---- key results ----------------------------------------------------------------

TEST_F(OKRObjectivesTest, KeyResultCreateSendsTheValuesGivenZeroIncluded) {
  // The type code is 20 only for the lowercase names "boolean" and "binary". "Boolean" and an
  // absent type give 10, and a type in --data is ignored. The body order is okr_id, target_value,
  // title, type, start_value, unit, and negative targets pass through.
  answer("add-key-result", fmt::format(R"({{"data":{}}})", kObjective));
  const std::string line = "  ✓ Launch (kr2) created\n";
  expectChanges({
      {{"key-results", "create", "c1", "o1", "--title", "Launch", "--result-type", "boolean",
        "--target-value", "1", "--start-value", "0", "--unit", "launches"},
       "add-key-result",
       R"({"okr_id":"o1","target_value":1,"title":"Launch","type":20,"start_value":0,)"
       R"("unit":"launches"})",
       line},
      // A target of 0 is sent like any other; no start value, no unit: left out.
      {{"key-results", "create", "c1", "o1", "--title", "Zero", "--result-type", "Boolean",
        "--target-value", "0"},
       "add-key-result",
       R"({"okr_id":"o1","target_value":0,"title":"Zero","type":10})",
       line},
      {{"key-results", "create", "c1", "o1", "--title", "Bin", "--result-type", "binary",
        "--target-value", "-3"},
       "add-key-result",
       R"({"okr_id":"o1","target_value":-3,"title":"Bin","type":20})",
       line},
      // From --data: numbers truncated, texts read, other keys ignored.
      {{"key-results", "create", "c1", "o1", "--data",
        R"({"title":"Users","target_value":200.7,"start_value":"0","type":20,"position":3,)"
        R"("current_value":5})"},
       "add-key-result",
       R"({"okr_id":"o1","target_value":200,"title":"Users","type":10,"start_value":0})",
       line},
  });

  // An answer without key results gives the generic success line. Otherwise the line names kr2
  // ("Launch"), the later of kObjective's two, whatever title was sent.
  answer("add-key-result", fmt::format(R"({{"data":{}}})", objective("o1", "S", 0)));
  EXPECT_EQ(okrs({"key-results", "create", "c1", "o1", "--title", "T"}).out,
            "  ✓ Key result created\n");
}

// Whole-number checks on value flags run before the empty-fields check and before any request, for
// update as well as create.
TEST_F(OKRObjectivesTest, KeyResultValuesMustBeWholeNumbers) {
  expectRefusals({
      {{"key-results", "create", "c1", "o1", "--title", "T", "--target-value", "200.5"},
       R"(invalid --target-value "200.5": must be a whole number)"},
      {{"key-results", "create", "c1", "o1", "--target-value", "200", "--start-value", "1.5"},
       R"(invalid --start-value "1.5": must be a whole number)"},
      {{"key-results", "update", "c1", "o1", "kr1", "--target-value", "lots"},
       R"(invalid --target-value "lots": must be a whole number)"},
      {{"key-results", "create", "c1", "o1"},
       "no fields provided — use field flags or --data <json>"},
  });
}

// Update bodies start with key_result_id and okr_id, and a target of 0 is sent. --current-value is
// warned about and dropped, and a type in --data is ignored.
TEST_F(OKRObjectivesTest, KeyResultUpdateSendsOnlyWhatItCarries) {
  answer("update-key-result", fmt::format(R"({{"data":{}}})", kObjective));
  const std::string dropped = "  ⚠ ignoring --current-value: this command cannot send it\n";
  expectChanges({
      {{"key-results", "update", "c1", "o1", "kr1", "--title", "p99 latency"},
       "update-key-result",
       R"({"key_result_id":"kr1","okr_id":"o1","title":"p99 latency"})",
       "  ✓ kr1 updated\n"},
      {{"key-results", "update", "c1", "o1", "kr1", "--target-value", "0", "--output", "json"},
       "update-key-result",
       R"({"key_result_id":"kr1","okr_id":"o1","target_value":0})",
       "  ✓ kr1 updated\n"},
      {{"key-results", "update", "c1", "o1", "kr1", "--current-value", "175", "--unit", "ms"},
       "update-key-result",
       R"({"key_result_id":"kr1","okr_id":"o1","unit":"ms"})",
       "  ✓ kr1 updated\n",
       dropped},
      {{"key-results", "update", "c1", "o1", "kr1", "--data", R"({"start_value":0,"type":20})"},
       "update-key-result",
       R"({"key_result_id":"kr1","okr_id":"o1","start_value":0})",
       "  ✓ kr1 updated\n"},
  });
  // With --current-value alone nothing remains to send, so the warning is followed by the refusal.
  expectRefusals({{{"key-results", "update", "c1", "o1", "kr1", "--current-value", "175"},
                   "no fields provided — use field flags or --data <json>",
                   dropped}});
}

// Through --data, a target or start value that only reads as 0 is left out
// instead of writing 0 over the key result's value; a zero of its own is sent.
TEST_F(OKRObjectivesTest, KeyResultValuesThatOnlyReadAsZeroAreNotSent) {
  answer("update-key-result", fmt::format(R"({{"data":{}}})", kObjective));
  answer("add-key-result", fmt::format(R"({{"data":{}}})", kObjective));
  std::vector<Change> changes;
  // Every one of these reads as 0: strings that are not whole numbers, 0.4 after truncation, a
  // boolean, an array and an empty string. An update therefore sends only the title; a create
  // drops the start but keeps its target of 200.
  for (const char* value : {R"("1,000")", R"("200.5")", "0.4", "true", "[]", R"("")"}) {
    changes.push_back(
        {{"key-results", "update", "c1", "o1", "kr1", "--data",
          fmt::format(R"({{"title":"T","target_value":{0},"start_value":{0}}})", value)},
         "update-key-result",
         R"({"key_result_id":"kr1","okr_id":"o1","title":"T"})",
         "  ✓ kr1 updated\n"});
    changes.push_back(
        {{"key-results", "create", "c1", "o1", "--data",
          fmt::format(R"({{"title":"T","target_value":200,"start_value":{}}})", value)},
         "add-key-result",
         R"({"okr_id":"o1","target_value":200,"title":"T","type":10})",
         "  ✓ Launch (kr2) created\n"});
  }
  // A real zero, given as a number or as the string "0", is sent for both values.
  for (const char* zero : {"0", R"("0")"}) {
    changes.push_back({{"key-results", "update", "c1", "o1", "kr1", "--data",
                        fmt::format(R"({{"target_value":{0},"start_value":{0}}})", zero)},
                       "update-key-result",
                       R"({"key_result_id":"kr1","okr_id":"o1","start_value":0,"target_value":0})",
                       "  ✓ kr1 updated\n"});
  }
  // The create's target is always sent: one that only reads as 0 goes as 0.
  changes.push_back({{"key-results", "create", "c1", "o1", "--data",
                      R"({"title":"T","target_value":"1,000","start_value":"0"})"},
                     "add-key-result",
                     R"({"okr_id":"o1","target_value":0,"title":"T","type":10,"start_value":0})",
                     "  ✓ Launch (kr2) created\n"});
  // All 15 cases run, and each must add exactly one body to its operation.
  expectChanges(changes);
}

// Deleting a key result sends both its own ID and the objective's.
TEST_F(OKRObjectivesTest, KeyResultDeleteNamesTheKeyResult) {
  answer("delete-key-result", fmt::format(R"({{"data":{}}})", kObjective));
  expectChanges({{{"key-results", "delete", "c1", "o1", "kr1"},
                  "delete-key-result",
                  R"({"key_result_id":"kr1","okr_id":"o1"})",
                  "  ✓ kr1 deleted\n"}});
}

// ---- collaborators --------------------------------------------------------------

TEST_F(OKRObjectivesTest, CollaboratorsAreAddedAndRemovedInTheOrderGiven) {
  // Comma-separated and repeated --member-id values are merged in the order given, and the success
  // line counts them.
  answer("add-okr-collaborators", fmt::format(R"({{"data":{}}})", kObjective));
  answer("remove-okr-collaborators", fmt::format(R"({{"data":{}}})", kObjective));
  expectChanges({
      {{"collaborators", "add", "c1", "o1", "--member-id", "m-a,m-b", "--member-id", "m-c"},
       "add-okr-collaborators",
       R"({"member_ids":["m-a","m-b","m-c"],"okr_id":"o1"})",
       "  ✓ Added 3 collaborator(s) to o1\n"},
      {{"collaborators", "remove", "c1", "o1", "--member-id", "m-a"},
       "remove-okr-collaborators",
       R"({"member_ids":["m-a"],"okr_id":"o1"})",
       "  ✓ Removed 1 collaborator(s) from o1\n"},
  });
  const auto js =
      okrs({"collaborators", "add", "c1", "o1", "--member-id", "m-a", "--output", "json"});
  // Under --output json the answered objective is printed instead of the success line.
  EXPECT_THAT(js.out, ::testing::StartsWith("{\n  \"id\": \"o1\",\n"));
}

// A missing --member-id is refused only after the sign-in check. The signed-out runner gets the
// authentication error, exit 2, even though it also gives no member.
TEST_F(OKRObjectivesTest, CollaboratorsNeedAMemberButTheSignInComesFirst) {
  expectRefusals(
      {{{"collaborators", "remove", "c1", "o1"}, "at least one --member-id is required"}});
  // A user who never signed in (the runner above keeps the cookies it was given).
  KtRunner signedOut{platform.baseURL()};
  const auto r = signedOut.run({"okrs", "collaborators", "add", "c1", "o1"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "  ✗ not authenticated — run 'kt auth login'\n");
  // Neither the refusal nor the authentication failure sends an add request.
  EXPECT_THAT(bodies("add-okr-collaborators"), IsEmpty());
}

}  // namespace
}  // namespace kt::testing
