// kt accomplishments show-insights against the fake platform: the three
// charts, the AI analysis and what the dashboard does when its parts fail.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "accomplishments_fixture.h"

namespace kt::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kAnalysisPath[] =
    "/api/v1/organization/org-1/accomplishment/insights/ai-analysis-for-date-range";

constexpr char kCategories[] =
    R"({"data":{"labels":["execute","lead","learn"],"series":{"entries":[6,3,0]}}})";
constexpr char kQualities[] =
    R"({"data":{"labels":["1","2","3","4","5"],"series":{"entries":[0,1,2,4,1]}}})";
constexpr char kDays[] = R"({"data":{"labels":["Mon","Tue","Wed","Thu","Fri","Sat","Sun"],
  "series":{"entries":[2,1,0,3,1.5,0,0]}}})";
constexpr char kAnalysis[] = R"({"results":{
  "accomplishments":"Led the billing migration and two onboarding programmes.",
  "impact":"Invoice errors fell by half after the migration.",
  "strengths":"Careful planning.",
  "demonstrated_growth":"Took on leading a team of three."}})";

// Builds the run of full-block characters that stands for one bar, one character per cell; zero
// cells gives an empty string.
std::string blocks(int cells) {
  std::string out;
  for (int i = 0; i < cells; ++i) out += "\u2588";
  return out;
}

// Builds one expected chart line: a four-space indent, the label padded on the right to the
// chart's label width, a two-space gap, the cells, a space and the printed value. For example,
// bar("lead", 7, 15, "3") pads "lead" with three spaces.
std::string bar(std::string_view label, std::size_t width, int cells, std::string_view value) {
  return fmt::format("    {:<{}}  {} {}\n", label, width, blocks(cells), value);
}

std::string banner(std::string_view subtitle) {
  return kt::testing::banner("Accomplishments Insights", subtitle);
}

// Bars scale so that the largest count fills 30 cells: execute's 6 gets 30 and lead's 3 gets 15.
// Learn's count of 0 draws no line at all, and 7 is the width of "execute".
const std::string kCategoryBlock =
    "\n  Category Distribution\n\n" + bar("execute", 7, 30, "6") + bar("lead", 7, 15, "3");
// The largest quality count, 4, fills 30 cells and 2 fills 15. A count of 1 works out to 7.5 cells
// and is drawn as 8. Quality "1" has a count of 0, so it is left out.
const std::string kQualityBlock = "\n  Quality Distribution\n\n" + bar("2", 1, 8, "1") +
                                  bar("3", 1, 15, "2") + bar("4", 1, 30, "4") + bar("5", 1, 8, "1");
// Thursday's 3 fills 30 cells and Friday's 1.5 fills 15. The 1.5 keeps its fraction in the value
// column, while whole counts print without one. The three days with zero are dropped.
const std::string kDayBlock = "\n  Day of Week Activity\n\n" + bar("Mon", 3, 20, "2") +
                              bar("Tue", 3, 10, "1") + bar("Thu", 3, 30, "3") +
                              bar("Fri", 3, 15, "1.5");
// The four analysis fields come out in a fixed order under title-cased headings, with a blank line
// between them and none after the last.
const std::string kAnalysisBlock =
    "\n  AI Analysis\n\n"
    "    Accomplishments\n    Led the billing migration and two onboarding programmes.\n\n"
    "    Impact\n    Invoice errors fell by half after the migration.\n\n"
    "    Strengths\n    Careful planning.\n\n"
    "    Demonstrated Growth\n    Took on leading a team of three.\n";

// This line is printed alone under the banner when every part of the dashboard answers 404.
constexpr char kWarning[] =
    "  ⚠ Could not fetch insights. The member may not have enough entries.\n";

class InsightsTest : public AccomplishmentsTest {
 protected:
  // Every part answered, or each with the given status and body.
  void answerAll(int status = 200) {
    // Any status other than 200 gives all four parts the same refusal body, so answerAll(404)
    // makes every part fail the same way.
    const bool ok = status == 200;
    const std::string refusal = R"({"error":"refused"})";
    answer("get-entry-count-by-category-for-date-range", ok ? kCategories : refusal, status);
    answer("get-entry-count-by-quality-for-date-range", ok ? kQualities : refusal, status);
    answer("get-entry-count-by-day-of-week", ok ? kDays : refusal, status);
    // The analysis is registered by its full path as a GET. The three charts go through answer,
    // and chartBodies finds them as POSTs.
    platform.on("GET", kAnalysisPath, Reply::json(ok ? kAnalysis : refusal, status));
  }

  // The body of each chart request, in the order they were sent.
  std::vector<std::string> chartBodies() const {
    std::vector<std::string> out;
    for (const auto& r : apiRequests()) {
      // Only POSTs are kept, and here those are the three chart operations. The analysis is a GET,
      // so it never appears in this list.
      if (r.method == "POST") out.push_back(r.path + " " + r.body);
    }
    return out;
  }

  // The query of each analysis request.
  std::vector<std::string> analysisQueries() const {
    std::vector<std::string> out;
    for (const auto& r : platform.requests()) {
      // Requests are matched by the exact analysis path. Its parameters travel in the query rather
      // than a body, so the query is what gets recorded.
      if (r.path == kAnalysisPath) out.push_back(r.method + " " + r.query);
    }
    return out;
  }
};

TEST_F(InsightsTest, DrawsTheThreeChartsAndTheAnalysisOfTheCallersEntries) {
  answerAll();
  const auto r = kt.run({"accomplishments", "show-insights"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // With no dates given, the banner subtitle reads "All time", and the whole dashboard ends with
  // one extra newline.
  EXPECT_EQ(r.out, "\n" + banner("Member: m-me  |  All time") + kCategoryBlock + kQualityBlock +
                       kDayBlock + kAnalysisBlock + "\n");
  // Without dates the charts get empty ones and the analysis only the member.
  const std::string body = R"({"end_date":"","member_ids":["m-me"],"start_date":""})";
  EXPECT_THAT(chartBodies(),
              ElementsAre(apiPath("get-entry-count-by-category-for-date-range") + " " + body,
                          apiPath("get-entry-count-by-quality-for-date-range") + " " + body,
                          apiPath("get-entry-count-by-day-of-week") + " " + body));
  // The member goes out as the array parameter member_ids[], with the brackets percent-encoded.
  // Empty dates are left out of the query entirely, while the chart bodies keep them as empty
  // strings.
  EXPECT_THAT(analysisQueries(), ElementsAre("GET member_ids%5B%5D=m-me"));
  // The analysis goes through the session, with its cookie.
  for (const auto& req : platform.requests()) {
    if (req.path == kAnalysisPath) {
      EXPECT_EQ(req.header("Cookie"), "kestrine_session=abc");
    }
  }
}

TEST_F(InsightsTest, DatesNarrowEveryPartAndShowInTheBanner) {
  answerAll();
  struct Case {
    std::vector<std::string> args;
    std::string subtitle;
    std::string body;
    std::string query;
  } cases[] = {
      {{"m7", "--start-date", "2026-01-01", "--end-date", "2026-03-31"},
       "Member: m7  |  2026-01-01 to 2026-03-31",
       R"({"end_date":"2026-03-31","member_ids":["m7"],"start_date":"2026-01-01"})",
       "GET end_date=2026-03-31&member_ids%5B%5D=m7&start_date=2026-01-01"},
      {{"m7", "--start-date", "2026-01-01"},
       "Member: m7  |  2026-01-01 to ...",
       R"({"end_date":"","member_ids":["m7"],"start_date":"2026-01-01"})",
       "GET member_ids%5B%5D=m7&start_date=2026-01-01"},
      {{"--end-date", "2026-03-31"},
       "Member: m-me  |  ... to 2026-03-31",
       R"({"end_date":"2026-03-31","member_ids":["m-me"],"start_date":""})",
       "GET end_date=2026-03-31&member_ids%5B%5D=m-me"},
  };
  // All cases share one platform, so requests pile up from case to case. Only the last three chart
  // bodies and the last analysis query belong to the current case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subtitle);
    // "acc" reaches the same command as "accomplishments".
    std::vector<std::string> args = {"acc", "show-insights"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = kt.run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "\n" + banner(c.subtitle) + kCategoryBlock + kQualityBlock + kDayBlock +
                         kAnalysisBlock + "\n");
    const auto sent = chartBodies();
    // Each run sends exactly three chart requests. This check keeps the loop below from starting
    // at a negative index.
    ASSERT_EQ(sent.size() % 3, 0u);
    for (std::size_t i = sent.size() - 3; i < sent.size(); ++i) {
      EXPECT_THAT(sent[i], ::testing::EndsWith(" " + c.body));
    }
    // Query keys come out in alphabetical order, and a date that was not given is left out of the
    // query.
    EXPECT_EQ(analysisQueries().back(), c.query);
  }
}

TEST_F(InsightsTest, TheDashboardHasNoJSONForm) {
  answerAll();
  const auto table = kt.run({"accomplishments", "show-insights"});
  const auto js = kt.run({"accomplishments", "show-insights", "--output", "json"});
  ASSERT_EQ(js.exitCode, 0) << js.err;
  // Asking for JSON prints the very same dashboard as the table form.
  EXPECT_EQ(js.out, table.out);
}

TEST_F(InsightsTest, AFailedPartIsLeftOutWithoutAWord) {
  answerAll();
  // Registering the operation again replaces its earlier answer. The quality block then vanishes,
  // with exit code 0 and nothing written to stderr.
  answer("get-entry-count-by-quality-for-date-range", R"({"error":"boom"})", 500);
  const auto one = kt.run({"accomplishments", "show-insights"});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(one.err, "");
  EXPECT_EQ(one.out, "\n" + banner("Member: m-me  |  All time") + kCategoryBlock + kDayBlock +
                         kAnalysisBlock + "\n");

  // Three charts failing while the analysis answers: no warning either.
  answer("get-entry-count-by-category-for-date-range", R"({"error":"boom"})", 500);
  answer("get-entry-count-by-day-of-week", R"({"error":"gone"})", 404);
  const auto three = kt.run({"accomplishments", "show-insights"});
  ASSERT_EQ(three.exitCode, 0) << three.err;
  // With all three charts failing, only the banner and the analysis remain.
  EXPECT_EQ(three.out, "\n" + banner("Member: m-me  |  All time") + kAnalysisBlock + "\n");

  // The analysis failing alone, and answering with nothing to show.
  answerAll();
  platform.on("GET", kAnalysisPath, Reply::json(R"({"error":"busy"})", 429));
  EXPECT_EQ(kt.run({"accomplishments", "show-insights"}).out,
            "\n" + banner("Member: m-me  |  All time") + kCategoryBlock + kQualityBlock +
                kDayBlock + "\n");
  // Here "impact" is a number and the other three fields are missing, so the analysis block is
  // left out completely instead of being printed partly.
  platform.on("GET", kAnalysisPath, Reply::json(R"({"results":{"impact":7}})"));
  EXPECT_EQ(kt.run({"accomplishments", "show-insights"}).out,
            "\n" + banner("Member: m-me  |  All time") + kCategoryBlock + kQualityBlock +
                kDayBlock + "\n");
}

TEST_F(InsightsTest, EveryPartNotFoundIsAMemberWithTooFewEntries) {
  // Four 404s count as a member with too few entries. The command shows the warning and exits 0,
  // and each part is still asked exactly once.
  answerAll(404);
  const auto r = kt.run({"accomplishments", "show-insights", "m7"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "\n" + banner("Member: m7  |  All time") + kWarning + "\n");
  EXPECT_EQ(chartBodies().size(), 3u);
  EXPECT_EQ(analysisQueries().size(), 1u);
}

TEST_F(InsightsTest, EveryPartFailingOtherwiseEndsWithTheFirstFailure) {
  // When all four parts answer 403, the run exits with 3. Stderr names the category chart, the
  // first part, and stdout ends with a hint about roles.
  answerAll(403);
  const auto r = kt.run({"accomplishments", "show-insights", "m7"});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.err,
            "  ✗ fetching category distribution: kestrine api error: status 403: "
            "{\"error\":\"refused\"}\n");
  EXPECT_EQ(r.out, "\n" + banner("Member: m7  |  All time") +
                       "  Check your roles with 'kt auth whoami'.\n");

  // One failure that is not a 404 among not-founds is enough, and the first
  // failure of all is what the command ends with.
  answerAll(404);
  // Three 404s plus one 502 still count as failure. The command reports the category chart's 404
  // and exits 4, so the exit code follows that first failure, not the 502. No roles hint is
  // printed.
  platform.on("GET", kAnalysisPath, Reply::json(R"({"error":"down"})", 502));
  const auto mixed = kt.run({"accomplishments", "show-insights", "m7"});
  EXPECT_EQ(mixed.exitCode, 4);
  EXPECT_EQ(mixed.err,
            "  ✗ fetching category distribution: kestrine api error: status 404: "
            "{\"error\":\"refused\"}\n");
  EXPECT_EQ(mixed.out, "\n" + banner("Member: m7  |  All time"));

  // The session's own refusal text when only the analysis is left.
  answerAll(404);
  answer("get-entry-count-by-category-for-date-range", R"({"error":"refused"})", 403);
  answer("get-entry-count-by-quality-for-date-range", R"({"error":"refused"})", 403);
  answer("get-entry-count-by-day-of-week", R"({"error":"refused"})", 403);
  platform.on("GET", kAnalysisPath, Reply::json(R"({"error":"refused"})", 403));
  // When the charts and the analysis all answer 403, the run exits 3, the same code as the all-403
  // run above.
  EXPECT_EQ(kt.run({"accomplishments", "show-insights", "m7"}).exitCode, 3);
}

TEST_F(InsightsTest, ChartsWithNothingToDrawSaySo) {
  answerAll();
  // Counts that are all zero print "No data available." under the chart heading.
  answer("get-entry-count-by-category-for-date-range",
         R"({"data":{"labels":["a","b"],"series":{"entries":[0,0]}}})");
  // A count sent as the string "3" is not treated as a number, so this chart has nothing to draw
  // either.
  answer("get-entry-count-by-quality-for-date-range",
         R"({"data":{"labels":["a"],"series":{"entries":["3"]}}})");
  // Null labels and a null series also fall back to the no-data line.
  answer("get-entry-count-by-day-of-week", R"({"data":{"labels":null,"series":null}})");
  const auto r = kt.run({"accomplishments", "show-insights"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string none = "    No data available.\n";
  EXPECT_EQ(r.out, "\n" + banner("Member: m-me  |  All time") + "\n  Category Distribution\n\n" +
                       none + "\n  Quality Distribution\n\n" + none +
                       "\n  Day of Week Activity\n\n" + none + kAnalysisBlock + "\n");
}

// Counts no platform should send are still drawn: bars stay between one and
// thirty cells, totals that overflow stay the largest double, and long or
// many-byte labels are cut at a whole character.
TEST_F(InsightsTest, AbsurdCountsAreDrawnWithinTheChart) {
  answerAll();
  // When there are two series, the counts are added label by label. Two 1e308 values overflow and
  // show as the largest double, and 1e-300 plus 0 shows as "0.0". The 123 in series b has no label
  // and is not drawn.
  answer("get-entry-count-by-category-for-date-range", R"({"data":{
    "labels":["overflow","negative","tiny","ÄÄÄÄÄÄÄÄÄÄÄ"],
    "series":{"a":[1e308,-1e308,1e-300,9223372036854775807],
              "b":[1e308,-1e308,0,9223372036854775807,123]}}})");
  answer("get-entry-count-by-quality-for-date-range", R"({"data":{
    "labels":["a","b"],"series":{"s":[1e-300,-1.7e308]}}})");
  const auto r = kt.run({"accomplishments", "show-insights"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Every label here is padded to 20, even though no drawn label is that long. The column width
  // comes from the cut applied to the 22-byte label, not from the labels that are shown.
  EXPECT_EQ(r.out, "\n" + banner("Member: m-me  |  All time") + "\n  Category Distribution\n\n" +
                       bar("overflow", 20, 30, fmt::format("{:.0f}", DBL_MAX)) +
                       bar("negative", 20, 1, fmt::format("{:.0f}", -DBL_MAX)) +
                       bar("tiny", 20, 1, "0.0") +
                       // 17 bytes end inside the ninth "Ä", so the cut keeps 16.
                       "    ÄÄÄÄÄÄÄÄ...   " + blocks(1) + " " +
                       fmt::format("{:.0f}", 2 * 9223372036854775807.0) + "\n" +
                       "\n  Quality Distribution\n\n" + bar("a", 1, 30, "0.0") +
                       bar("b", 1, 1, fmt::format("{:.0f}", -1.7e308)) + kDayBlock +
                       kAnalysisBlock + "\n");
}

TEST_F(InsightsTest, TheMemberMustBeKnownBeforeAnythingIsPrinted) {
  // The current member comes from the session. When the session fails, the run exits 1 before
  // anything reaches stdout and before any API call, even with --organization given.
  platform.on("GET", "/api/session/", Reply::json(R"({"error":"down"})", 500));
  const auto r = kt.run({"accomplishments", "show-insights", "--organization", "org-1"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, ::testing::StartsWith("  ✗ resolving current member: "));
  EXPECT_EQ(r.out, "");
  EXPECT_THAT(apiRequests(), IsEmpty());

  // The command takes at most one member argument.
  const auto many = kt.run({"accomplishments", "show-insights", "m1", "m2"});
  EXPECT_EQ(many.exitCode, 1);
  EXPECT_EQ(many.err, "  ✗ accepts at most 1 arg(s), received 2\n");
}

}  // namespace
}  // namespace kt::testing
