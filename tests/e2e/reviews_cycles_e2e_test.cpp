// The review cycle commands as a user meets them: how a command finds its
// cycle, the cycle list and detail, creation and the lifecycle commands, and
// the four review actions; the real kt binary against the fake platform.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "reviews_fixture.h"

namespace kt::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A cycle summary as the platform lists it.
std::string summary(std::string_view id, int type, int status, std::string_view insertedAt,
                    std::string_view counts = "") {
  // The trailing placeholder takes counts, which callers pass with a leading comma
  // (",\"reviewee_count\":4,...") so it joins the object's last key. The empty default adds
  // nothing. insertedAt fills both inserted_at and updated_at. The period and due dates are fixed,
  // so every cycle built here shows the period "2026-01-01 to 2026-06-30", and
  // due_date_calibration is always null.
  return fmt::format(
      R"({{"id":"{}","organization_id":"org-1","review_cycle_type":{},"status":{},)"
      R"("review_period_start_date":"2026-01-01","review_period_end_date":"2026-06-30",)"
      R"("due_date_launch":"2026-07-01","due_date_individual_reviews":"2026-07-15",)"
      R"("due_date_manager_reviews":"2026-07-31","due_date_calibration":null,)"
      R"("due_date_sharing":"2026-08-15","due_date_signing":"2026-08-31",)"
      R"("add_peer_reviews_same_manager":true,"add_upward_reviews":false,)"
      R"("inserted_at":"{}","updated_at":"{}"{}}})",
      id, type, status, insertedAt, insertedAt, counts);
}

// Records are joined with commas inside one data array, so an empty list gives {"data":[]}.
std::string listOf(std::initializer_list<std::string> records) {
  return fmt::format(R"({{"data":[{}]}})", fmt::join(records, ","));
}

// The dashboard's summary request answered with an empty summary, so that a
// test can watch which cycle the command asked for.
class DefaultCycleTest : public ReviewsTest {
 protected:
  // The base set-up runs first so that the fake platform exists before this answer is installed.
  // The summary's own contents never matter here; the tests read only the request body that was
  // sent.
  void SetUp() override {
    ReviewsTest::SetUp();
    answer("get-review-cycle-summary",
           fmt::format(R"({{"data":{}}})", summary("any", 10, 20, "2026-01-01T00:00:00Z")));
  }
  // The cycle show-cycle-progress asked for.
  std::string askedFor() const {
    // Only the last body counts, so a test that runs several commands sees the most recent
    // request.
    const auto sent = bodies("get-review-cycle-summary");
    // An empty result means show-cycle-progress never asked for a summary, which the refusal cases
    // rely on.
    if (sent.empty()) return "";
    auto text = sent.back();
    const std::string prefix = R"({"review_cycle_summary_id":")";
    EXPECT_TRUE(text.starts_with(prefix)) << text;
    // Strips the prefix and the closing two characters `"}`, so {"review_cycle_summary_id":"c1"}
    // yields c1.
    return text.substr(prefix.size(), text.size() - prefix.size() - 2);
  }
};

// With both a positional id and --cycle, the flag's c1 is asked for. No cycle list is fetched, and
// no "Using cycle" note comes before the JSON.
TEST_F(DefaultCycleTest, TheFlagWinsOverTheArgumentWithoutLookupOrNote) {
  const auto r = run({"show-cycle-progress", "c2", "--cycle", "c1", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(askedFor(), "c1");
  EXPECT_TRUE(r.out.starts_with("{\n")) << r.out;
  EXPECT_THAT(bodies("list-review-cycle-summaries"), IsEmpty());
}

// Without --cycle, the positional c2 is used as given, again with no list request.
TEST_F(DefaultCycleTest, TheArgumentIsTheCycleWhenThereIsNoFlag) {
  const auto r = run({"show-cycle-progress", "c2", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(askedFor(), "c2");
  EXPECT_TRUE(r.out.starts_with("{\n")) << r.out;
  EXPECT_THAT(bodies("list-review-cycle-summaries"), IsEmpty());
}

// Each case shows one part of the choice. Status 40 is taken over 10, and 50 is never taken.
// Status 20 is taken over 30 whatever the insertion times. Between equal statuses the later
// inserted_at wins in either order received, and equal timestamps keep the first one received. The
// note names the type (10 Company-Wide, 20 Onboarding, 30 Performance Improvement) and the status,
// and an unknown type appears as "Unknown (code)".
TEST_F(DefaultCycleTest, TheMostRelevantCycleIsChosenAndAnnounced) {
  struct Case {
    std::string name;
    std::vector<std::string> cycles;
    std::string chosen;
    std::string note;
  } cases[] = {
      {"Paused before Draft, Completed never",
       {summary("draft", 10, 10, "2026-02-01T00:00:00Z"),
        summary("paused", 10, 40, "2026-01-01T00:00:00Z"),
        summary("done", 10, 50, "2026-03-01T00:00:00Z")},
       "paused",
       "Using cycle paused (Company-Wide, Paused)"},
      {"Active before Sharing",
       {summary("sharing", 20, 30, "2026-05-01T00:00:00Z"),
        summary("active", 30, 20, "2026-01-01T00:00:00Z")},
       "active",
       "Using cycle active (Performance Improvement, Active)"},
      {"the later of two Active cycles, received last",
       {summary("older", 10, 20, "2026-01-04T09:00:00Z"),
        summary("newer", 10, 20, "2026-01-05T10:00:00Z")},
       "newer",
       "Using cycle newer (Company-Wide, Active)"},
      {"the later of two Active cycles, received first",
       {summary("newer", 10, 20, "2026-01-05T10:00:00Z"),
        summary("older", 10, 20, "2026-01-04T09:00:00Z")},
       "newer",
       "Using cycle newer (Company-Wide, Active)"},
      {"equal timestamps keep the first received",
       {summary("first", 10, 20, "2026-01-05T10:00:00Z"),
        summary("second", 20, 20, "2026-01-05T10:00:00Z")},
       "first",
       "Using cycle first (Company-Wide, Active)"},
      {"an unknown type is named by its code",
       {summary("odd", 40, 20, "2026-01-05T10:00:00Z")},
       "odd",
       "Using cycle odd (Unknown (40), Active)"},
  };
  // The list answer is installed again for each case. Bodies collect across cases, which is why
  // the check below reads the last one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform.on("POST", apiPath("list-review-cycle-summaries"),
                Reply::json(fmt::format(R"({{"data":[{}]}})", fmt::join(c.cycles, ","))));
    // With neither a positional id nor --cycle, the command looks the cycle up from the list.
    const auto r = run({"show-cycle-progress", "--output", "json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(askedFor(), c.chosen);
    // The note stands on its own line before the JSON.
    EXPECT_TRUE(r.out.starts_with("  " + c.note + "\n{\n")) << r.out;
    // The global sort and filters are not applied to the lookup.
    EXPECT_EQ(bodies("list-review-cycle-summaries").back(), R"({"page":1,"page_size":100})");
  }
}

// The empty positional "" is treated as no argument, so the lookup runs. page_next on the first
// page makes kt request page 2. There the Active "live" cycle beats the Draft from page 1, even
// though live is older. The --sort and --filter flags reach neither request body.
TEST_F(DefaultCycleTest, AnEmptyArgumentCountsAsNoneAndEveryPageIsRead) {
  platform.onSequence(
      "POST", apiPath("list-review-cycle-summaries"),
      {Reply::json(fmt::format(R"({{"data":[{}],"pagination":{{"page":1,"page_next":2}}}})",
                               summary("draft", 10, 10, "2026-01-01T00:00:00Z"))),
       Reply::json(fmt::format(R"({{"data":[{}],"pagination":{{"page":2}}}})",
                               summary("live", 20, 20, "2025-01-01T00:00:00Z")))});
  // The empty string sits where a cycle id would go.
  const auto r = run({"show-cycle-progress", "", "--sort", "-inserted_at", "--filter", "status=20",
                      "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(askedFor(), "live");
  EXPECT_THAT(bodies("list-review-cycle-summaries"),
              ElementsAre(R"({"page":1,"page_size":100})", R"({"page":2,"page_size":100})"));
}

// Exit codes follow the cause: 1 when nothing can be chosen or a record does not convert, and 3
// for the platform's 403. Each message is prefixed by kt's error mark.
TEST_F(DefaultCycleTest, NoCycleToChooseOrNoListEndsTheCommandBeforeAnyOutput) {
  struct Case {
    std::string name;
    Reply reply;
    int exitCode;
    std::string error;
  } cases[] = {
      {"only completed and cancelled",
       Reply::json(listOf({summary("done", 10, 50, "2026-01-01T00:00:00Z"),
                           summary("gone", 10, 60, "2026-02-01T00:00:00Z"),
                           summary("what", 10, 70, "2026-03-01T00:00:00Z")})),
       1, "no active review cycle found \u2014 use --cycle to specify one"},
      {"no cycles at all", Reply::json(R"({"data":[]})"), 1,
       "no active review cycle found \u2014 use --cycle to specify one"},
      {"a refused list", Reply::json(R"({"error":"no"})", 403), 3,
       R"(auto-detecting cycle: kestrine api error: status 403: {"error":"no"})"},
      {"a record that does not convert", Reply::json(R"({"data":[{"id":"x","status":"twenty"}]})"),
       1, ""},
  };
  // Every case runs with no positional id and no flag, so each one goes through the lookup.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform.on("POST", apiPath("list-review-cycle-summaries"), c.reply);
    const auto r = run({"show-cycle-progress"});
    EXPECT_EQ(r.exitCode, c.exitCode);
    // An empty expected error means the exact text comes from the record parser, so only the
    // prefix is checked.
    if (c.error.empty()) {
      // The API record itself refuses the text, before any conversion.
      EXPECT_TRUE(r.err.starts_with("  \u2717 auto-detecting cycle: ")) << r.err;
    } else {
      EXPECT_EQ(r.err, "  \u2717 " + c.error + "\n");
    }
    // Only the entry point's advice after a refusal; nothing of the command.
    EXPECT_EQ(r.out, c.exitCode == 3 ? "  Check your roles with 'kt auth whoami'.\n" : "");
  }
  // Across all four cases, no summary request is ever sent.
  EXPECT_THAT(bodies("get-review-cycle-summary"), IsEmpty());
}

// ---- list-cycles and get-cycle ---------------------------------------------------

TEST_F(ReviewsTest, ListCyclesShowsProgressAndCountsOfEveryCycle) {
  // rc_2 has type 99 and status 70, which the table shows as "Unknown (code)". rc_3 has no counts,
  // so all of them print as 0.
  answer("list-review-cycle-summaries",
         listOf({summary("rc_1", 10, 20, "2026-01-01T00:00:00Z",
                         R"(,"reviewee_count":4,"total_reviews":12,"reviews_ready":3,)"
                         R"("reviews_shared":2,"reviews_signed":1)"),
                 summary("rc_2", 99, 70, "2026-01-02T00:00:00Z",
                         R"(,"reviewee_count":50,"total_reviews":100,"reviews_ready":29)"),
                 summary("rc_3", 20, 10, "2026-01-03T00:00:00Z")}));
  // --sort "-review_period_start_date" becomes order_by with direction "desc". --filter status=20
  // becomes an "==" filter whose value is sent as the string "20".
  const auto r =
      run({"list-cycles", "--sort", "-review_period_start_date", "--filter", "status=20"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The fake platform ignores the filter, so all three cycles come back and all three are printed.
  EXPECT_THAT(bodies("list-review-cycle-summaries"),
              ElementsAre(R"({"filters":[{"field":"status","op":"==","value":"20"}],)"
                          R"("order_by":["review_period_start_date"],"order_directions":["desc"],)"
                          R"("page":1,"page_size":100})"));
  // PROGRESS is ready plus shared plus signed over total. For rc_1 that is (3+2+1)/12 = 50%. With
  // no total, rc_3 shows 0%.
  EXPECT_EQ(r.out,
            "\n" +
                plainTable({"ID", "TYPE", "STATUS", "PERIOD", "REVIEWEES", "PROGRESS", "REVIEWS"},
                           {{"rc_1", "Company-Wide", "Active", "2026-01-01 to 2026-06-30", "4",
                             "50%", "12 total (3 ready, 2 shared, 1 signed)"},
                            {"rc_2", "Unknown (99)", "Unknown (70)", "2026-01-01 to 2026-06-30",
                             "50", "28%", "100 total (29 ready, 0 shared, 0 signed)"},
                            {"rc_3", "Onboarding", "Draft", "2026-01-01 to 2026-06-30", "0", "0%",
                             "0 total (0 ready, 0 shared, 0 signed)"}}) +
                "  3 cycle(s)\n\n");

  // --match keeps only rc_3, and the count line counts what is left after the match, so it reads 1
  // cycle(s).
  const auto cards = run({"list-cycles", "--output", "card", "--match", "rc_3"});
  ASSERT_EQ(cards.exitCode, 0) << cards.err;
  EXPECT_EQ(cards.out,
            "\n\n" + kvLine("ID", "rc_3") + kvLine("TYPE", "Onboarding") +
                kvLine("STATUS", "Draft") + kvLine("PERIOD", "2026-01-01 to 2026-06-30") +
                kvLine("REVIEWEES", "0") + kvLine("PROGRESS", "0%") +
                kvLine("REVIEWS", "0 total (0 ready, 0 shared, 0 signed)") + "\n  1 cycle(s)\n\n");
}

// Counts that do not add up give the percentage as computed; one beyond what
// an integer holds is held at its limit.
TEST_F(ReviewsTest, ListCyclesShowsThePercentageOfCountsThatDoNotAddUp) {
  // The insertion time "2026" is accepted as it stands. Worked values: 1/-4 gives -25%, and
  // 150/100 gives 150%. 4611686018427387904 signed times 100 exceeds the 64-bit range, so it is
  // printed as 9223372036854775807%.
  answer("list-review-cycle-summaries",
         listOf({summary("rc_1", 10, 20, "2026", R"(,"total_reviews":-4,"reviews_ready":1)"),
                 summary("rc_2", 10, 20, "2026", R"(,"total_reviews":100,"reviews_shared":150)"),
                 summary("rc_3", 10, 20, "2026",
                         R"(,"total_reviews":1,"reviews_signed":4611686018427387904)")}));
  const auto r = run({"list-cycles"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "\n" +
                plainTable({"ID", "TYPE", "STATUS", "PERIOD", "REVIEWEES", "PROGRESS", "REVIEWS"},
                           {{"rc_1", "Company-Wide", "Active", "2026-01-01 to 2026-06-30", "0",
                             "-25%", "-4 total (1 ready, 0 shared, 0 signed)"},
                            {"rc_2", "Company-Wide", "Active", "2026-01-01 to 2026-06-30", "0",
                             "150%", "100 total (0 ready, 150 shared, 0 signed)"},
                            {"rc_3", "Company-Wide", "Active", "2026-01-01 to 2026-06-30", "0",
                             "9223372036854775807%",
                             "1 total (0 ready, 0 shared, 4611686018427387904 signed)"}}) +
                "  3 cycle(s)\n\n");
}

// When --match leaves nothing, the table format prints a warning, while JSON prints an empty
// array.
TEST_F(ReviewsTest, ListCyclesWithNothingLeftWarnsOrPrintsAnEmptyList) {
  answer("list-review-cycle-summaries", listOf({summary("rc_1", 10, 20, "2026")}));
  const auto none = run({"list-cycles", "--match", "nothing-like-this"});
  EXPECT_EQ(none.exitCode, 0);
  EXPECT_EQ(none.out, "  \u26a0 No review cycles found.\n");
  const auto js = run({"list-cycles", "--match", "nothing-like-this", "--output", "json"});
  EXPECT_EQ(js.out, "[]\n");

  // A 502 ends with exit 1, and the error is prefixed by "fetching review cycles".
  answer("list-review-cycle-summaries", R"({"error":"down"})", 502);
  const auto failed = run({"list-cycles"});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(
      failed.err,
      "  \u2717 fetching review cycles: kestrine api error: status 502: {\"error\":\"down\"}\n");
}

// get-cycle sends the positional id and ignores --cycle. A null due_date_calibration prints no
// line. The status shows its code and its name, and "created" comes from inserted_at.
TEST_F(ReviewsTest, GetCyclePrintsSettingsAndDueDates) {
  answer("get-review-cycle",
         fmt::format(R"({{"data":{}}})", summary("rc_1", 10, 20, "2026-01-01T00:00:00Z")));
  const auto r = run({"get-cycle", "rc_1", "--cycle", "ignored"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bodies("get-review-cycle"), ElementsAre(R"({"review_cycle_id":"rc_1"})"));
  const std::string head = "\n" + entryLine("id", "rc_1") + entryLine("type", "Company-Wide") +
                           entryLine("status", "20 (Active)") +
                           entryLine("review_period", "2026-01-01 to 2026-06-30") + "\n" +
                           entryLine("due_date.launch", "2026-07-01") +
                           entryLine("due_date.individual_reviews", "2026-07-15") +
                           entryLine("due_date.manager_reviews", "2026-07-31");
  const std::string tail = entryLine("due_date.sharing", "2026-08-15") +
                           entryLine("due_date.signing", "2026-08-31") + "\n" +
                           entryLine("peer_reviews", "true") + entryLine("upward_reviews", "false");
  EXPECT_EQ(r.out, head + tail + entryLine("created", "2026-01-01T00:00:00Z") + "\n");

  // A calibration date stands between the manager reviews and sharing; an
  // empty date leaves its value empty; no creation time prints "-".
  answer("get-review-cycle", R"({"data":{"id":"rc_2","review_cycle_type":20,"status":10,
    "review_period_start_date":"2026-01-01","review_period_end_date":"2026-06-30",
    "due_date_launch":"","due_date_individual_reviews":"2026-07-15",
    "due_date_manager_reviews":"2026-07-31","due_date_calibration":"2026-08-05",
    "due_date_sharing":"2026-08-15","due_date_signing":"2026-08-31",
    "add_peer_reviews_same_manager":false,"add_upward_reviews":true}})");
  // In this record the calibration date is present, launch is an empty string, and inserted_at is
  // absent.
  const auto cal = run({"get-cycle", "rc_2", "--output", "card"});
  ASSERT_EQ(cal.exitCode, 0) << cal.err;
  EXPECT_EQ(cal.out, "\n" + entryLine("id", "rc_2") + entryLine("type", "Onboarding") +
                         entryLine("status", "10 (Draft)") +
                         entryLine("review_period", "2026-01-01 to 2026-06-30") + "\n" +
                         entryLine("due_date.launch", "") +
                         entryLine("due_date.individual_reviews", "2026-07-15") +
                         entryLine("due_date.manager_reviews", "2026-07-31") +
                         entryLine("due_date.calibration", "2026-08-05") +
                         entryLine("due_date.sharing", "2026-08-15") +
                         entryLine("due_date.signing", "2026-08-31") + "\n" +
                         entryLine("peer_reviews", "false") + entryLine("upward_reviews", "true") +
                         entryLine("created", "-") + "\n");
}

// The JSON here is kt's display record, not the platform's text. status moves after
// add_upward_reviews, and the null due_date_calibration is left out.
TEST_F(ReviewsTest, GetCycleJSONIsTheDisplayRecord) {
  answer("get-review-cycle",
         fmt::format(R"({{"data":{}}})", summary("rc_1", 10, 20, "2026-01-01T00:00:00Z")));
  const auto r = run({"get-cycle", "rc_1", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, R"({
  "id": "rc_1",
  "organization_id": "org-1",
  "review_cycle_type": 10,
  "review_period_start_date": "2026-01-01",
  "review_period_end_date": "2026-06-30",
  "due_date_launch": "2026-07-01",
  "due_date_individual_reviews": "2026-07-15",
  "due_date_manager_reviews": "2026-07-31",
  "due_date_sharing": "2026-08-15",
  "due_date_signing": "2026-08-31",
  "add_peer_reviews_same_manager": true,
  "add_upward_reviews": false,
  "status": 20,
  "inserted_at": "2026-01-01T00:00:00Z",
  "updated_at": "2026-01-01T00:00:00Z"
}
)");

  // A 404 gives exit 4.
  answer("get-review-cycle", R"({"error":"no such cycle"})", 404);
  const auto missing = run({"get-cycle", "rc_9"});
  EXPECT_EQ(missing.exitCode, 4);
  EXPECT_EQ(
      missing.err,
      "  \u2717 fetching cycle: kestrine api error: status 404: {\"error\":\"no such cycle\"}\n");
}

// ---- lifecycle and review actions --------------------------------------------------

TEST_F(ReviewsTest, EachLifecycleCommandCallsItsOperationAndSaysWhatHappened) {
  // Each entry gives the command typed, the platform operation it must call, and its success line.
  struct Case {
    std::string command, operation, line;
  } cases[] = {
      {"publish-cycle", "publish-review-cycle", "Cycle rc_1 published"},
      {"pause-cycle", "pause-review-cycle", "Cycle rc_1 paused"},
      {"resume-cycle", "resume-review-cycle", "Cycle rc_1 resumed"},
      {"complete-cycle", "complete-review-cycle", "Cycle rc_1 completed"},
      {"open-cycle-sharing", "open-review-cycle-sharing", "Cycle rc_1 sharing opened"},
      {"cancel-cycle", "cancel-review-cycle", "Cycle rc_1 cancelled"},
  };
  // Every command gets exactly one request body, which holds the typed id.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    // The success line names the cycle as typed, whatever the platform answers.
    answer(c.operation,
           fmt::format(R"({{"data":{}}})", summary("RC_1", 10, 20, "2026-01-01T00:00:00Z")));
    // The platform answers with id RC_1, yet the checks expect rc_1 both in the line and in the
    // body.
    const auto r = run({c.command, "rc_1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "  \u2713 " + c.line + "\n");
    EXPECT_THAT(bodies(c.operation), ElementsAre(R"({"review_cycle_id":"rc_1"})"));
  }
}

// A 422 keeps exit 1. The message names the action ("publish cycle", "open-sharing cycle") before
// the API error.
TEST_F(ReviewsTest, ALifecycleRefusalNamesTheActionAndKeepsTheStatusExitCode) {
  answer("publish-review-cycle", R"({"error":"cycle is not a draft"})", 422);
  const auto refused = run({"publish-cycle", "rc_1"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err,
            "  \u2717 publish cycle: kestrine api error: status 422: "
            "{\"error\":\"cycle is not a draft\"}\n");
  EXPECT_EQ(refused.out, "");

  // A 403 gives exit 3 here too.
  answer("open-review-cycle-sharing", R"({"error":"forbidden"})", 403);
  const auto forbidden = run({"open-cycle-sharing", "rc_1"});
  EXPECT_EQ(forbidden.exitCode, 3);
  EXPECT_TRUE(
      forbidden.err.starts_with("  \u2717 open-sharing cycle: kestrine api error: status 403"))
      << forbidden.err;
}

// The output always has the same key set. Absent strings become "" and absent booleans become
// false. reviewees and extra_key are dropped, and a null calibration stays null, unlike in
// get-cycle's record.
TEST_F(ReviewsTest, ALifecycleCommandUnderJSONWritesTheCycleAsReturned) {
  answer("pause-review-cycle", R"({"data":{"id":"rc_1","review_cycle_type":10,"status":40,
    "due_date_calibration":null,"reviewees":[],"extra_key":"dropped"}})");
  const auto r = run({"pause-cycle", "rc_1", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, R"({
  "id": "rc_1",
  "organization_id": "",
  "review_cycle_type": 10,
  "review_period_start_date": "",
  "review_period_end_date": "",
  "due_date_launch": "",
  "due_date_individual_reviews": "",
  "due_date_manager_reviews": "",
  "due_date_calibration": null,
  "due_date_sharing": "",
  "due_date_signing": "",
  "add_peer_reviews_same_manager": false,
  "add_upward_reviews": false,
  "status": 40,
  "inserted_at": "",
  "updated_at": ""
}
)");
}

// Both zero and two ids are refused with exit 1. The message reports how many arguments were
// received.
TEST_F(ReviewsTest, LifecycleAndActionCommandsTakeExactlyOneID) {
  for (const auto& args : std::vector<std::vector<std::string>>{{"publish-cycle"},
                                                                {"pause-cycle", "a", "b"},
                                                                {"sign-review"},
                                                                {"decline-review", "r1", "r2"}}) {
    SCOPED_TRACE(args[0]);
    const auto r = run(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, fmt::format("  \u2717 accepts 1 arg(s), received {}\n", args.size() - 1));
  }
  // No case reaches the platform.
  EXPECT_THAT(apiCalls(), IsEmpty());
}

// One review answers all four actions. Its null sharing_preference must survive into the JSON
// output.
constexpr char kReview[] = R"({"data":{"id":"r1","organization_id":"org-1","reviewee_id":"rv1",
  "reviewer_member_id":"m-me","review_type":40,"status":30,"sharing_preference":null,
  "inserted_at":"2026-07-01T00:00:00Z","updated_at":"2026-07-02T00:00:00Z"}})";

// Each action sends {"review_id": id} to an operation of the same name and prints the id as typed.
TEST_F(ReviewsTest, EachReviewActionCallsItsOperationAndSaysWhatHappened) {
  struct Case {
    std::string command, operation, line;
  } cases[] = {
      {"mark-review-ready", "mark-review-ready", "Review r1 marked ready"},
      {"share-review", "share-review", "Review r1 shared"},
      {"sign-review", "sign-review", "Review r1 signed"},
      {"decline-review", "decline-review", "Review r1 declined"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    answer(c.operation, kReview);
    const auto r = run({c.command, "r1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "  \u2713 " + c.line + "\n");
    EXPECT_THAT(bodies(c.operation), ElementsAre(R"({"review_id":"r1"})"));
  }
}

// The JSON keeps the platform's keys in the order they came, null included.
TEST_F(ReviewsTest, AReviewActionUnderJSONWritesThePlatformsRecord) {
  answer("mark-review-ready", kReview);
  const auto r = run({"mark-review-ready", "r1", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, R"({
  "id": "r1",
  "organization_id": "org-1",
  "reviewee_id": "rv1",
  "reviewer_member_id": "m-me",
  "review_type": 40,
  "status": 30,
  "sharing_preference": null,
  "inserted_at": "2026-07-01T00:00:00Z",
  "updated_at": "2026-07-02T00:00:00Z"
}
)");
}

// A 409 keeps exit 1, while a 404 still gives 4.
TEST_F(ReviewsTest, AReviewActionRefusalNamesTheActionAndKeepsTheStatusExitCode) {
  answer("sign-review", R"({"error":"not shared yet"})", 409);
  const auto refused = run({"sign-review", "r1"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(
      refused.err,
      "  \u2717 sign review: kestrine api error: status 409: {\"error\":\"not shared yet\"}\n");
  answer("decline-review", R"({"error":"missing"})", 404);
  EXPECT_EQ(run({"decline-review", "r1"}).exitCode, 4);
}

// ---- create-cycle -------------------------------------------------------------------

TEST_F(ReviewsTest, CreateCycleSendsEveryKeyOfTheRequestAndNamesTheNewCycle) {
  // The success line names the type by its label and the id the platform returned.
  answer("create-review-cycle",
         fmt::format(R"({{"data":{}}})", summary("rc_9", 10, 10, "2026-06-01T00:00:00Z")));
  const auto r =
      run({"create-cycle", "--review-cycle-type", "10", "--due-date-launch", "2026-07-01"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "  \u2713 Company-Wide cycle rc_9 created\n");

  // --add-peer-reviews alone is enough to send. The body then carries type 0 and peer true.
  ASSERT_EQ(run({"create-cycle", "--add-peer-reviews"}).exitCode, 0);
  // --data wins whole over the field flags.
  ASSERT_EQ(run({"create-cycle", "--review-cycle-type", "10", "--data",
                 R"({"review_cycle_type":20,"due_date_calibration":"2026-08-01","other":1})"})
                .exitCode,
            0);
  // An explicit type 0 with upward false sends the same body as the defaults.
  ASSERT_EQ(
      run({"create-cycle", "--review-cycle-type", "0", "--add-upward-reviews=false"}).exitCode, 0);
  // Each body lists every request key in alphabetical order with its default. due_date_calibration
  // is added at the end only when --data gives it.
  const std::string rest = R"("due_date_manager_reviews":"","due_date_sharing":"",)"
                           R"("due_date_signing":"",)";
  // In the third body, --data replaced the flags entirely. Its type 20 wins over
  // --review-cycle-type 10, and its "other" key is dropped.
  EXPECT_THAT(
      bodies("create-review-cycle"),
      ElementsAre(
          R"({"add_peer_reviews_same_manager":false,"add_upward_reviews":false,)"
          R"("due_date_individual_reviews":"","due_date_launch":"2026-07-01",)" +
              rest +
              R"("review_cycle_type":10,"review_period_end_date":"","review_period_start_date":""})",
          R"({"add_peer_reviews_same_manager":true,"add_upward_reviews":false,)"
          R"("due_date_individual_reviews":"","due_date_launch":"",)" +
              rest +
              R"("review_cycle_type":0,"review_period_end_date":"","review_period_start_date":""})",
          R"({"add_peer_reviews_same_manager":false,"add_upward_reviews":false,)"
          R"("due_date_individual_reviews":"","due_date_launch":"",)" +
              rest +
              R"("review_cycle_type":20,"review_period_end_date":"","review_period_start_date":"",)"
              R"("due_date_calibration":"2026-08-01"})",
          R"({"add_peer_reviews_same_manager":false,"add_upward_reviews":false,)"
          R"("due_date_individual_reviews":"","due_date_launch":"",)" +
              rest +
              R"("review_cycle_type":0,"review_period_end_date":"","review_period_start_date":""})"));
}

// Each case is refused locally with exit 1. The reasons are: no fields at all, --data that is not
// an object, and a type given as a string, which fails when it is mapped onto the request.
TEST_F(ReviewsTest, CreateCycleRefusesABodyItCannotSendBeforeAnyRequest) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"create-cycle"}, "no fields provided \u2014 use field flags or --data <json>"},
      {{"create-cycle", "--data", "[1]"}, "invalid --data JSON: "},
      {{"create-cycle", "--data", R"({"review_cycle_type":"20"})"}, "mapping request body: "},
  };
  // Only the message prefix is compared, since the parser's wording follows it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const auto r = run(c.args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.starts_with("  \u2717 " + c.error)) << r.err;
  }
  // No API call was made for any of the three cases.
  EXPECT_THAT(apiCalls(), IsEmpty());

  // A valid body that the platform refuses with 400 ends with exit 1, prefixed by "creating
  // cycle".
  answer("create-review-cycle", R"({"error":"bad dates"})", 400);
  const auto refused = run({"create-cycle", "--review-cycle-type", "10"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err,
            "  \u2717 creating cycle: kestrine api error: status 400: {\"error\":\"bad dates\"}\n");
}

// The returned record is filled to the full key set: organization_id becomes "" and
// due_date_calibration stays null.
TEST_F(ReviewsTest, CreateCycleUnderJSONWritesTheCycleAsReturned) {
  answer("create-review-cycle", R"({"data":{"id":"rc_9","review_cycle_type":30,"status":10}})");
  const auto r = run({"create-cycle", "--review-cycle-type", "30", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(r.out.starts_with("{\n  \"id\": \"rc_9\",\n  \"organization_id\": \"\",\n")) << r.out;
  EXPECT_NE(r.out.find("\"due_date_calibration\": null"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace kt::testing
