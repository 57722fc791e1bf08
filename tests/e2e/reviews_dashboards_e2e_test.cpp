// The cycle dashboards (progress, reviewees, nine-box results) and the reviews
// help page, as printed by the real kt binary against the fake platform.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "reviews_fixture.h"
#include "support/golden.h"

namespace kt::testing {
namespace {

using ::testing::ElementsAre;

// Cycle record served by get-review-cycle; with type 10 and status 20 the banners below read
// "Company-Wide — Active" and the period "2026-01-01 to 2026-06-30".
constexpr char kCycle[] = R"({"data":{"id":"rc_1","review_cycle_type":10,"status":20,
  "review_period_start_date":"2026-01-01","review_period_end_date":"2026-06-30"}})";

// A summary of rc_1 with the given counters (a JSON fragment beginning with ",").
std::string summaryReply(std::string_view counts, std::string_view calibration = "null") {
  // Doubled braces are literal JSON braces. The two placeholders take calibration, then counts.
  // calibration is inserted unquoted, so callers pass a JSON literal: the default null, or a
  // quoted date such as "\"2026-08-05\"". counts is spliced in just before the data object closes,
  // so summaryReply("") yields a summary with no counters at all.
  return fmt::format(
      R"({{"data":{{"id":"rc_1","review_cycle_type":10,"status":20,)"
      R"("review_period_start_date":"2026-01-01","review_period_end_date":"2026-06-30",)"
      R"("due_date_launch":"2026-07-01","due_date_individual_reviews":"2026-07-15",)"
      R"("due_date_manager_reviews":"2026-07-31","due_date_calibration":{},)"
      R"("due_date_sharing":"2026-08-15","due_date_signing":"",)"
      R"("inserted_at":"2026-01-01T00:00:00Z"{}}}}})",
      calibration, counts);
}

// Builds a bar of full-block cells followed by light-shade cells, one column each though three
// bytes each in UTF-8. Progress bars use 33 cells in total; status bars reach at most 25 filled
// cells and have no shaded tail.
std::string bar(int filled, int empty = 0) {
  std::string out;
  for (int i = 0; i < filled; ++i) out += "\u2588";
  for (int i = 0; i < empty; ++i) out += "\u2591";
  return out;
}

// ---- show-cycle-progress ---------------------------------------------------------

TEST_F(ReviewsTest, ProgressDashboardDrawsEverySection) {
  // Completed reviews are ready + shared + signed (3 + 2 + 1 = 6 of 12 total). The status rows
  // come from created (Not Started), started, ready, shared and signed; the zero declined and
  // cancelled counts draw no row. The delivery average 3 prints as "3.0", the string "4.26" rounds
  // to "4.3", and null prints "-".
  answer("get-review-cycle-summary",
         summaryReply(R"(,"reviewee_count":5,"total_reviews":12,"self_reviews":5,)"
                      R"("peer_reviews":4,"upward_reviews":0,"manager_reviews":3,)"
                      R"("reviews_created":4,"reviews_started":2,"reviews_ready":3,)"
                      R"("reviews_shared":2,"reviews_signed":1,"reviews_declined":0,)"
                      R"("reviews_cancelled":0,"avg_delivery_rating":3,)"
                      R"("avg_behaviour_rating":"4.26","avg_performance_rating":null)",
                      R"("2026-08-05")"));
  // Asking for cards still draws the dashboard text.
  const auto r = run({"show-cycle-progress", "rc_1", "--output", "card"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The summary is fetched once, with its ID in the request body.
  EXPECT_THAT(bodies("get-review-cycle-summary"),
              ElementsAre(R"({"review_cycle_summary_id":"rc_1"})"));
  // 6 of 12: 50%, 16 cells of 33; the status bars scale to the largest count
  // (4 → 25 cells; 2 → 12.5 → 13; 3 → 18.75 → 19; 1 → 6.25 → 6).
  EXPECT_EQ(r.out,
            "\n" + banner("Company-Wide \u2014 Active", "2026-01-01 to 2026-06-30  |  rc_1") +
                "\n  Progress\n"
                "    " +
                bar(16, 17) +
                " 50%\n"
                "    6 of 12 reviews complete (5 reviewees)\n"
                "\n  Reviews by Type\n" +
                plainTable({"TYPE", "COUNT"},
                           {{"Self", "5"}, {"Peer", "4"}, {"Upward", "0"}, {"Manager", "3"}}) +
                "\n  Reviews by Status\n"
                "\n"
                "    Not Started    " +
                bar(25) + " 4\n    Started        " + bar(13) + " 2\n    Ready          " +
                bar(19) + " 3\n    Shared         " + bar(13) + " 2\n    Signed         " + bar(6) +
                " 1\n" + "\n  Due Dates\n" + kvLine("  Launch", "2026-07-01") +
                kvLine("  Individual Reviews", "2026-07-15") +
                kvLine("  Manager Reviews", "2026-07-31") + kvLine("  Calibration", "2026-08-05") +
                kvLine("  Sharing", "2026-08-15") + kvLine("  Signing", "") +
                "\n  Rating Averages\n" + kvLine("  Delivery", "3.0") +
                kvLine("  Behaviour", "4.3") + kvLine("  Performance", "-") + "\n");
}

// With no counters the total is 0: the bar stays empty at 0% rather than dividing by zero. A null
// calibration date drops its due-date line, and the status section is left with no rows.
TEST_F(ReviewsTest, ProgressDashboardOfACycleWithoutReviews) {
  answer("get-review-cycle-summary", summaryReply(""));
  const auto r = run({"show-cycle-progress", "rc_1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // No calibration line, no status row, no averages.
  EXPECT_EQ(r.out,
            "\n" + banner("Company-Wide \u2014 Active", "2026-01-01 to 2026-06-30  |  rc_1") +
                "\n  Progress\n    " + bar(0, 33) +
                " 0%\n    0 of 0 reviews complete (0 reviewees)\n\n  Reviews by Type\n" +
                plainTable({"TYPE", "COUNT"},
                           {{"Self", "0"}, {"Peer", "0"}, {"Upward", "0"}, {"Manager", "0"}}) +
                "\n  Reviews by Status\n\n\n  Due Dates\n" + kvLine("  Launch", "2026-07-01") +
                kvLine("  Individual Reviews", "2026-07-15") +
                kvLine("  Manager Reviews", "2026-07-31") + kvLine("  Sharing", "2026-08-15") +
                kvLine("  Signing", "") + "\n");
}

// 150 ready of 100 total fills all 33 progress cells but prints the true 150%. Ready, as the only
// and largest count, gets the full 25 status cells.
TEST_F(ReviewsTest, ProgressDashboardOfMoreCompletedThanReviewsFillsTheBarAndKeepsThePercentage) {
  answer("get-review-cycle-summary",
         summaryReply(R"(,"reviewee_count":2,"total_reviews":100,"reviews_ready":150)"));
  const auto r = run({"show-cycle-progress", "rc_1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "\n" + banner("Company-Wide \u2014 Active", "2026-01-01 to 2026-06-30  |  rc_1") +
                "\n  Progress\n    " + bar(33) +
                " 150%\n    150 of 100 reviews complete (2 reviewees)\n\n  Reviews by Type\n" +
                plainTable({"TYPE", "COUNT"},
                           {{"Self", "0"}, {"Peer", "0"}, {"Upward", "0"}, {"Manager", "0"}}) +
                "\n  Reviews by Status\n\n    Ready          " + bar(25) + " 150\n" +
                "\n  Due Dates\n" + kvLine("  Launch", "2026-07-01") +
                kvLine("  Individual Reviews", "2026-07-15") +
                kvLine("  Manager Reviews", "2026-07-31") + kvLine("  Sharing", "2026-08-15") +
                kvLine("  Signing", "") + "\n");
}

// The progress line and the status bars of a dashboard.
struct Bars {
  // The progress-bar line, kept with its indent and percentage.
  std::string progress;
  // Status-bar lines in printed order, indent, label and count included.
  std::vector<std::string> status;
};
// Picks out the bars so a test can check them without rebuilding the whole dashboard. A progress
// line is any line with a light-shade cell, or, because a full bar has no shaded cell, the first
// line holding both "%" and a full block. Status bars have no shaded cells and are collected only
// between the two section headers.
Bars barsOf(const std::string& out) {
  Bars b;
  std::istringstream lines(out);
  bool inStatus = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("\u2591") != std::string::npos ||
        (line.find("%") != std::string::npos && line.find("\u2588") != std::string::npos &&
         b.progress.empty())) {
      b.progress = line;
      continue;
    }
    // Headers are matched exactly, two-space indent included, so a changed header would leave
    // status empty.
    if (line == "  Reviews by Status") inStatus = true;
    if (line == "  Due Dates") inStatus = false;
    if (inStatus && line.find("\u2588") != std::string::npos) b.status.push_back(line);
  }
  return b;
}

// Counts that make no sense never crash the view (the sanitizer build would
// stop on an out-of-range conversion) and never draw past a bar's width; the
// percentage is shown as computed, held only at the integer's limits.
TEST_F(ReviewsTest, ProgressDashboardWithAbsurdCountsStaysInsideItsBars) {
  // Each case names itself, gives the counter fragment for summaryReply and lists the expected
  // progress line and status lines.
  struct Case {
    std::string name, counts, progress;
    std::vector<std::string> status;
  } cases[] = {
      {"more completed than reviews",
       R"(,"total_reviews":2,"reviews_ready":3,"reviews_created":1)",
       "    " + bar(33) + " 150%",
       {"    Not Started    " + bar(8) + " 1", "    Ready          " + bar(25) + " 3"}},
      {"counts at the integer limit",
       R"(,"total_reviews":1,"reviews_ready":9223372036854775807,)"
       R"("reviews_shared":9223372036854775807,"reviews_started":9223372036854775807,)"
       R"("reviews_cancelled":7)",
       "    " + bar(33) + " 9223372036854775807%",
       {"    Started        " + bar(25) + " 9223372036854775807",
        "    Ready          " + bar(25) + " 9223372036854775807",
        "    Shared         " + bar(25) + " 9223372036854775807",
        "    Cancelled      " + bar(1) + " 7"}},
      {"negative counts",
       R"(,"total_reviews":-4,"reviews_ready":2,"reviews_created":-3,"reviews_declined":-9)",
       "    " + bar(0, 33) + " -50%",
       {"    Not Started    " + bar(1) + " -3", "    Ready          " + bar(25) + " 2",
        "    Declined       " + bar(1) + " -9"}},
      {"only negative counts",
       R"(,"total_reviews":5,"reviews_signed":-1)",
       "    " + bar(0, 33) + " -20%",
       {"    Signed         " + bar(1) + " -1"}},
  };
  // Each case registers its own summary reply before running, so the cases do not see one
  // another's counters.
  for (const auto& c : cases) {
    // Tags any failure with the case name.
    SCOPED_TRACE(c.name);
    answer("get-review-cycle-summary", summaryReply(c.counts));
    const auto r = run({"show-cycle-progress", "rc_1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Bars b = barsOf(r.out);
    // Worked numbers: 1 created against the largest count 3 gives 25 × 1/3 ≈ 8 cells. At the
    // limit, 7 cancelled against the maximum rounds to zero yet draws one cell, since a non-zero
    // count always shows. Negative counts also get one cell. Totals of −4 and 5 give −50% and −20%
    // over an empty 33-cell bar.
    EXPECT_EQ(b.progress, c.progress);
    EXPECT_EQ(b.status, c.status);
  }
}

// Without a cycle argument the binary lists the summaries, takes rc_1 and prints a note built from
// the listed entry (type 20, status 30 read as "Onboarding, Sharing"). It then prints the fetched
// summary, whose own type stays 10. In that JSON, absent counters appear as 0, the string "4.5"
// becomes the number 4.5, and the null calibration date and absent averages are left out.
TEST_F(ReviewsTest, ProgressDashboardUnderJSONWritesTheSummaryAfterTheNote) {
  answer("list-review-cycle-summaries",
         R"({"data":[{"id":"rc_1","review_cycle_type":20,"status":30,"inserted_at":"x"}]})");
  answer("get-review-cycle-summary",
         summaryReply(R"(,"total_reviews":3,"reviews_ready":1,"avg_behaviour_rating":"4.5")"));
  const auto r = run({"show-cycle-progress", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, R"(  Using cycle rc_1 (Onboarding, Sharing)
{
  "id": "rc_1",
  "organization_id": "",
  "review_cycle_type": 10,
  "review_period_start_date": "2026-01-01",
  "review_period_end_date": "2026-06-30",
  "due_date_launch": "2026-07-01",
  "due_date_individual_reviews": "2026-07-15",
  "due_date_manager_reviews": "2026-07-31",
  "due_date_sharing": "2026-08-15",
  "due_date_signing": "",
  "add_peer_reviews_same_manager": false,
  "add_upward_reviews": false,
  "status": 20,
  "inserted_at": "2026-01-01T00:00:00Z",
  "reviewee_count": 0,
  "total_reviews": 3,
  "self_reviews": 0,
  "peer_reviews": 0,
  "upward_reviews": 0,
  "manager_reviews": 0,
  "reviews_created": 0,
  "reviews_started": 0,
  "reviews_ready": 1,
  "reviews_shared": 0,
  "reviews_signed": 0,
  "reviews_declined": 0,
  "reviews_cancelled": 0,
  "reviews_with_answers": 0,
  "avg_behaviour_rating": 4.5,
  "performance_rating_1_count": 0,
  "performance_rating_2_count": 0,
  "performance_rating_3_count": 0,
  "performance_rating_4_count": 0,
  "performance_rating_5_count": 0,
  "delivery_rating_1_count": 0,
  "delivery_rating_2_count": 0,
  "delivery_rating_3_count": 0,
  "delivery_rating_4_count": 0,
  "delivery_rating_5_count": 0,
  "behaviour_rating_1_count": 0,
  "behaviour_rating_2_count": 0,
  "behaviour_rating_3_count": 0,
  "behaviour_rating_4_count": 0,
  "behaviour_rating_5_count": 0
}
)");
}

// Runs the binary directly through its short group name "rev".
TEST_F(ReviewsTest, ProgressDashboardFailureNamesTheSummary) {
  answer("get-review-cycle-summary", R"({"error":"unknown cycle"})", 404);
  const auto r = kt.run({"rev", "show-cycle-progress", "rc_9"});
  // A 404 from the platform exits with 4, unlike the 503 on the reviewee list further down, which
  // exits with 1.
  EXPECT_EQ(r.exitCode, 4);
  // The error names the step ("fetching cycle summary") and carries the status and raw body;
  // nothing reaches stdout.
  EXPECT_EQ(r.err,
            "  \u2717 fetching cycle summary: kestrine api error: status 404: "
            "{\"error\":\"unknown cycle\"}\n");
  EXPECT_EQ(r.out, "");
}

// ---- show-cycle-reviewees -------------------------------------------------------

constexpr char kReviewees[] = R"({"data":[
  {"id":"rv1","member_id":"m1","review_cycle_id":"rc_1","reviews":[
    {"id":"a","review_type":10,"status":20},{"id":"b","review_type":20,"status":30},
    {"id":"c","review_type":20,"status":60},{"id":"d","review_type":20,"status":10},
    {"id":"e","review_type":40,"status":50},{"id":"f","review_type":50,"status":30}]},
  {"id":"rv2","member_id":"m2","review_cycle_id":"rc_1","reviews":[
    {"id":"g","review_type":10,"status":30},{"id":"h","review_type":10,"status":80},
    {"id":"i","review_type":20,"status":80},{"id":"j","review_type":20,"status":90},
    {"id":"k","review_type":30,"status":50}]},
  {"id":"rv3","member_id":"m3","review_cycle_id":"rc_1"}]})";

// m1 carries an escape character in its name and a department. m2 is absent from the list. m3 has
// an empty name and no department.
constexpr char kMembers[] = R"({"data":[
  {"id":"m1","status":0,"account_id":"a1",
   "account":{"id":"a1","email":"pat@example.com","full_name":"Pat \u001b[31mExample"},
   "organization_unit":{"id":"u1","name":"Engineering"}},
  {"id":"m3","status":0,"account_id":"a3","account":{"id":"a3","email":"","full_name":""}}]})";

// In the expected table, type-10 reviews fill SELF, type-20 fill PEER, type-30 UPWARD and type-40
// MANAGER; rv1's type-50 review shows in no column. Peer statuses 30 and 60 count as done but 10,
// 80 and 90 do not, so rv1 gets "2/3 done" and rv2 "0/2 done". rv3 has no reviews and shows "-"
// everywhere.
TEST_F(ReviewsTest, RevieweeBreakdownNamesMembersAndCountsTheirReviews) {
  answer("get-review-cycle", kCycle);
  answer("list-reviewees", kReviewees);
  answerMembers(kMembers);
  const auto r = run({"show-cycle-reviewees", "rc_1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The three lookups happen in this order: cycle, reviewees, members.
  EXPECT_THAT(apiCalls(),
              ElementsAre(apiPath("get-review-cycle"), apiPath("list-reviewees"), membersPath()));
  // Reviewees are requested 100 per page, with their reviews included, so no per-reviewee fetch is
  // needed.
  EXPECT_THAT(bodies("list-reviewees"),
              ElementsAre(R"({"page":1,"page_size":100,"review_cycle_id":"rc_1",)"
                          R"("include_reviews":true})"));
  // The member list is fetched unfiltered, page 1 of 100.
  EXPECT_THAT(bodiesAt(membersPath()), ElementsAre(R"({"page":1,"page_size":100})"));
  // A name from the data cannot drive the terminal; a member without a name,
  // or missing from the member list, is shown by its ID.
  EXPECT_EQ(
      r.out,
      "\n" + banner("Cycle Reviewees", "Company-Wide  |  2026-01-01 to 2026-06-30") + "\n\n" +
          plainTable({"NAME", "DEPT", "SELF", "PEER", "UPWARD", "MANAGER"},
                     {{"Pat ?[31mExample", "Engineering", "Started", "2/3 done", "-", "Shared"},
                      {"m2", "-", "Declined", "0/2 done", "1/1 done", "-"},
                      {"m3", "-", "-", "-", "-", "-"}}) +
          "  3 reviewee(s)\n\n");
}

// Failed cycle and member lookups (500 and 403) do not fail the command or write to stderr. The
// banner subtitle shrinks to the cycle ID, names fall back to member IDs and departments to "-".
// The --cycle flag works like the positional ID.
TEST_F(ReviewsTest, RevieweeBreakdownFallsBackToIDsWhenLookupsFail) {
  answer("get-review-cycle", R"({"error":"no"})", 500);
  answer("list-reviewees", kReviewees);
  answerMembers(R"({"error":"forbidden"})", 403);
  const auto r = run({"show-cycle-reviewees", "--cycle", "rc_1"});
  // Only the reviewee list is required to succeed.
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "\n" + banner("Cycle Reviewees", "rc_1") + "\n\n" +
                       plainTable({"NAME", "DEPT", "SELF", "PEER", "UPWARD", "MANAGER"},
                                  {{"m1", "-", "Started", "2/3 done", "-", "Shared"},
                                   {"m2", "-", "Declined", "0/2 done", "1/1 done", "-"},
                                   {"m3", "-", "-", "-", "-", "-"}}) +
                       "  3 reviewee(s)\n\n");
}

TEST_F(ReviewsTest, RevieweeBreakdownAsCardsJSONAndEmpty) {
  answer("get-review-cycle", kCycle);
  answer("list-reviewees", R"({"data":[{"id":"rv3","member_id":"m3","review_cycle_id":"rc_1",
    "organization_id":"org-1","reviews":[{"id":"a","review_type":40,"status":60}]}]})");
  answerMembers(kMembers);
  const auto cards = run({"show-cycle-reviewees", "rc_1", "--output", "card"});
  ASSERT_EQ(cards.exitCode, 0) << cards.err;
  // A card lists only the fields that have a value; the "-" columns are omitted, so m3 shows just
  // NAME and MANAGER ("Signed" for type 40, status 60).
  EXPECT_EQ(cards.out, "\n" +
                           banner("Cycle Reviewees", "Company-Wide  |  2026-01-01 to 2026-06-30") +
                           "\n\n\n" + kvLine("NAME", "m3") + kvLine("MANAGER", "Signed") +
                           "\n  1 reviewee(s)\n\n");

  // JSON prints the reviewee records themselves, not the table rows. organization_id is dropped
  // and the missing reviewee_id and reviewer_member_id appear as empty strings.
  const auto js = run({"show-cycle-reviewees", "rc_1", "--output", "json"});
  ASSERT_EQ(js.exitCode, 0) << js.err;
  EXPECT_EQ(js.out, R"([
  {
    "id": "rv3",
    "member_id": "m3",
    "review_cycle_id": "rc_1",
    "reviews": [
      {
        "id": "a",
        "reviewee_id": "",
        "reviewer_member_id": "",
        "review_type": 40,
        "status": 60
      }
    ]
  }
]
)");

  // Re-answering replaces the earlier reply. An empty list warns under tables but prints an empty
  // array under JSON.
  answer("list-reviewees", R"({"data":[]})");
  EXPECT_EQ(run({"show-cycle-reviewees", "rc_1"}).out, "  \u26a0 No reviewees found.\n");
  EXPECT_EQ(run({"show-cycle-reviewees", "rc_1", "--output", "json"}).out, "[]\n");

  // A 503 on the reviewee list exits with 1 and names the "fetching reviewees" step.
  answer("list-reviewees", R"({"error":"down"})", 503);
  const auto failed = run({"show-cycle-reviewees", "rc_1"});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.err,
            "  \u2717 fetching reviewees: kestrine api error: status 503: {\"error\":\"down\"}\n");
}

// ---- show-cycle-results ---------------------------------------------------------

constexpr char kResults[] = R"({"data":[
  {"reviewee_id":"rv1","member_id":"m1","review_cycle_id":"rc_1","member_full_name":"Alice A",
   "member_preferred_name":"Ace","current_job_title":"Engineer",
   "manager_review_delivery_rating":5,"manager_review_behaviour_rating":4,
   "manager_review_performance_rating":3,"manager_review_behaviour_rating_9box":3,
   "manager_review_delivery_rating_9box":3,"peer_review_count":0,"upward_review_count":0},
  {"reviewee_id":"rv2","member_id":"m2","review_cycle_id":"rc_1","member_full_name":"Bob\u0007 B",
   "member_preferred_name":null,"current_job_title":null,
   "manager_review_delivery_rating":3,"manager_review_behaviour_rating":3,
   "manager_review_behaviour_rating_9box":3,"manager_review_delivery_rating_9box":3},
  {"reviewee_id":"rv3","member_id":"m3","review_cycle_id":"rc_1","member_full_name":"",
   "manager_review_behaviour_rating_9box":2,"manager_review_delivery_rating_9box":null},
  {"reviewee_id":"rv4","member_id":"m4","review_cycle_id":"rc_1","member_full_name":"Dee D",
   "manager_review_delivery_rating":7,"manager_review_behaviour_rating_9box":4,
   "manager_review_delivery_rating_9box":1}]})";

// Expected table rows for kResults. The preferred name wins over the full name. The bell character
// in rv2's name prints as "?". An empty name prints "-". Ratings 2 to 5 carry their label while
// the out-of-range 7 prints bare. rv3's behaviour 2 with a null delivery value gets no 9-box cell.
std::string resultsTable() {
  return plainTable(
      {"NAME", "JOB TITLE", "MGR DELIVERY", "MGR BEHAVIOUR", "MGR PERF", "9-BOX"},
      {{"Ace", "Engineer", "5 (Significantly Exceeding)", "4 (Exceeding Expectations)",
        "3 (Meets Expectations)", "Star Performer"},
       {"Bob? B", "-", "3 (Meets Expectations)", "3 (Meets Expectations)", "-", "Star Performer"},
       {"-", "-", "-", "-", "-", "-"},
       {"Dee D", "-", "7", "-", "-", "-"}});
}

// Only reviewees with both 9-box values count as rated: rv1, rv2 and rv4 give "3 of 4". rv1 and
// rv2 (3, 3) make "Star Performer (2)". rv4's 4-1 pair lands in no cell.
TEST_F(ReviewsTest, ResultsDrawTheNineBoxGridAndTheResultsTable) {
  answer("get-review-cycle", kCycle);
  answer("list-reviewee-results-summaries", kResults);
  const auto r = run({"show-cycle-results", "rc_1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bodies("list-reviewee-results-summaries"),
              ElementsAre(R"({"page":1,"page_size":100,"review_cycle_id":"rc_1"})"));
  // Each label and cell is padded to 22 columns; a longer cell is not cut.
  // The pair 4-1 is rated but lies in no cell.
  const auto cell = [](std::string_view text) { return fmt::format("{:<22}", text); };
  // Each grid row ends with a trailing space. "Inconsistent Performer (0)" is 26 columns and is
  // written unpadded between its single spaces.
  const std::string want =
      "\n" +
      banner("Cycle Results \u2014 Nine-Box Grid", "Company-Wide  |  2026-01-01 to 2026-06-30") +
      "\n  Nine-Box Performance Grid\n"
      "    Behaviour (Y) vs Delivery (X)\n"
      "\n"
      "    " +
      cell("") + " " + cell("Low Delivery") + " " + cell("Med Delivery") + " " +
      cell("High Delivery") + "\n" + "    " + cell("High Behaviour") + cell("High Potential (0)") +
      " " + cell("Team Player (0)") + " " + cell("Star Performer (2)") + " \n" + "    " +
      cell("Med Behaviour") + cell("Under Performer (0)") + " " + cell("Solid Center (0)") + " " +
      cell("Key Contributor (0)") + " \n" + "    " + cell("Low Behaviour") + cell("Misfit (0)") +
      " Inconsistent Performer (0) " + cell("Solo Talent (0)") + " \n" +
      "\n"
      "    3 of 4 reviewees have manager ratings\n"
      "\n  Reviewee Results\n" +
      resultsTable() + "  4 reviewee(s)\n\n";
  EXPECT_EQ(r.out, want);

  // Cards are never used here.
  EXPECT_EQ(run({"show-cycle-results", "rc_1", "--output", "card"}).out, want);
}

// With no reviewee holding both 9-box values, a warning replaces the whole grid section, while the
// results table is still printed. The failed cycle lookup only reduces the banner to the ID.
TEST_F(ReviewsTest, ResultsWithoutNineBoxRatingsWarnInPlaceOfTheGrid) {
  answer("get-review-cycle", R"({"error":"gone"})", 404);
  answer("list-reviewee-results-summaries", R"({"data":[
    {"reviewee_id":"rv1","member_id":"m1","member_full_name":"Alice A",
     "manager_review_delivery_rating":2}]})");
  const auto r = run({"show-cycle-results", "rc_1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Delivery 2 carries the label "Below Expectations".
  EXPECT_EQ(r.out, "\n" + banner("Cycle Results \u2014 Nine-Box Grid", "rc_1") +
                       "\n  \u26a0 No manager ratings available for 9-box grid.\n"
                       "\n  Reviewee Results\n" +
                       plainTable({"NAME", "JOB TITLE", "MGR DELIVERY", "MGR BEHAVIOUR", "MGR PERF",
                                   "9-BOX"},
                                  {{"Alice A", "-", "2 (Below Expectations)", "-", "-", "-"}}) +
                       "  1 reviewee(s)\n\n");
}

// An empty result list prints the warning and exits 0 for every output format, JSON included,
// rather than an empty array.
TEST_F(ReviewsTest, ResultsWithNothingToShowOnlyWarnEvenUnderJSON) {
  answer("get-review-cycle", kCycle);
  answer("list-reviewee-results-summaries", R"({"data":[]})");
  for (const char* format : {"table", "json"}) {
    SCOPED_TRACE(format);
    const auto r = run({"show-cycle-results", "rc_1", "--output", format});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "  \u26a0 No results available.\n");
  }
}

TEST_F(ReviewsTest, ResultsUnderJSONAreTheDisplayRecords) {
  answer("get-review-cycle", kCycle);
  answer("list-reviewee-results-summaries", R"({"data":[
    {"reviewee_id":"rv1","member_id":"m1","review_cycle_id":"rc_1","member_full_name":"Bob\u0007 B",
     "manager_review_behaviour_rating_9box":3,"peer_review_count":2,"organization_id":"org-1"}]})");
  const auto r = run({"show-cycle-results", "rc_1", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // JSON keeps the text exactly as the platform sent it.
  EXPECT_EQ(r.out, R"([
  {
    "reviewee_id": "rv1",
    "member_id": "m1",
    "review_cycle_id": "rc_1",
    "member_full_name": "Bob\u0007 B",
    "manager_review_behaviour_rating_9box": 3,
    "peer_review_count": 2,
    "upward_review_count": 0
  }
]
)");
}

// ---- help --------------------------------------------------------------------------

TEST(ReviewsHelpTest, TheGroupAndItsHelpPrintThePage) {
  // Uses the plain runner, without the reviews fixture or fake-platform answers.
  KtRunner kt;
  const std::string page = readGolden("e2e/golden/reviews_help.txt");
  // An unreadable golden file would otherwise match any empty output.
  ASSERT_FALSE(page.empty());
  // The bare group, its short name, both help flags, the help command, an unknown subcommand and a
  // stray --output flag all print the same page with exit 0.
  for (const auto& args : std::vector<std::vector<std::string>>{{"reviews"},
                                                                {"rev"},
                                                                {"reviews", "--help"},
                                                                {"reviews", "-h"},
                                                                {"help", "reviews"},
                                                                {"reviews", "no-such-command"},
                                                                {"reviews", "--output", "json"}}) {
    // Tags failures with the joined command line.
    SCOPED_TRACE(fmt::format("{}", fmt::join(args, " ")));
    const auto r = kt.run(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, page);
  }
}

TEST(ReviewsHelpTest, SubcommandsShowTheGeneratedHelp) {
  KtRunner kt;
  const auto r = kt.run({"reviews", "show-cycle-reviewees", "--help"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // compareGolden returns an empty string when the output matches the golden file.
  EXPECT_EQ(compareGolden("e2e/golden/reviews_show_cycle_reviewees_help.txt", r.out), "");
}

}  // namespace
}  // namespace kt::testing
