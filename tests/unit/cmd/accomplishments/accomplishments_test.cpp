#include "cmd/accomplishments/accomplishments.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "core/json_record.h"
#include "output/io.h"
#include "support/expected_text.h"

namespace kt::cmd {
namespace {

using ::testing::ElementsAre;
using kt::testing::entryLine;

// ---- member filter ----------------------------------------------------------------

TEST(AccMemberIDFilter, TakesTheMemberOutAndKeepsTheRestInOrder) {
  auto r =
      extractMemberIDFilter({"category=lead", "member_id= m1 ", "entry_date_from=2026-01-01",
                             "member_id:==m1", "member_id:!=m2", " member_id=m3", "Member_ID=m4"});
  ASSERT_TRUE(r.ok()) << r.error().message();
  EXPECT_EQ(r->memberID, "m1");
  // Another operator, a leading blank or another spelling of the key is no
  // member filter: those stay for the platform.
  EXPECT_THAT(r->remaining, ElementsAre("category=lead", "entry_date_from=2026-01-01",
                                        "member_id:!=m2", " member_id=m3", "Member_ID=m4"));

  auto none = extractMemberIDFilter({});
  ASSERT_TRUE(none.ok());
  EXPECT_EQ(none->memberID, "");
  EXPECT_THAT(none->remaining, ElementsAre());
}

TEST(AccMemberIDFilter, RefusesBlankAndConflictingMembers) {
  struct Case {
    std::vector<std::string> filters;
    std::string error;
  } cases[] = {
      {{"member_id=   "}, "invalid --filter member_id=...: member_id cannot be blank"},
      {{"member_id:=="}, "invalid --filter member_id:==...: member_id cannot be blank"},
      {{"member_id=m1", "member_id:==m2"}, R"(conflicting member_id filters: "m1" and "m2")"},
      {{"member_id=m\"1", "member_id=m2"}, R"(conflicting member_id filters: "m\"1" and "m2")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.filters));
    auto r = extractMemberIDFilter(c.filters);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message(), c.error);
  }
}

// ---- bar charts -------------------------------------------------------------------

api::CategoryBreakdown chartOf(std::string_view json) {
  api::CategoryBreakdown chart;
  const Status st = core::json::decode(json, chart);
  EXPECT_TRUE(st.ok()) << json;
  return chart;
}

std::string drawn(std::string_view json) {
  auto io = output::IO::buffered();
  renderInsightsBarChart(*io, chartOf(json));
  return io->outText();
}

std::string blocks(int cells) {
  std::string out;
  for (int i = 0; i < cells; ++i) out += "\u2588";
  return out;
}

// One chart line: the label padded to width, the bar and the value.
std::string bar(std::string_view label, std::size_t width, int cells, std::string_view value) {
  return fmt::format("    {:<{}}  {} {}\n", label, width, blocks(cells), value);
}

constexpr char kNoData[] = "    No data available.\n";

TEST(InsightsBarChart, DrawsOneBarPerLabelAgainstTheLargestTotal) {
  struct Case {
    std::string name;
    std::string chart;
    std::string lines;
  } cases[] = {
      // A label with a total of 0 gets no line but still counts for the width.
      {"halves", R"({"labels":["lead","execute","learn"],"series":{"entries":[30,15,0]}})",
       bar("lead", 7, 30, "30") + bar("execute", 7, 15, "15")},
      // Totals are summed over the series; a short series adds nothing later,
      // values past the labels are ignored.
      {"series summed", R"({"labels":["Mon","Tue","Wed"],"series":{"a":[1,2,1,99],"b":[3]}})",
       bar("Mon", 3, 30, "4") + bar("Tue", 3, 15, "2") + bar("Wed", 3, 8, "1")},
      // Rounding half away from zero, and at least one cell.
      {"one of a hundred", R"({"labels":["a","b"],"series":{"s":[100,1]}})",
       bar("a", 1, 30, "100") + bar("b", 1, 1, "1")},
      {"2.25 rounds down", R"({"labels":["a","b"],"series":{"s":[40,3]}})",
       bar("a", 1, 30, "40") + bar("b", 1, 2, "3")},
      {"0.5 rounds up", R"({"labels":["a","b"],"series":{"s":[60,1]}})",
       bar("a", 1, 30, "60") + bar("b", 1, 1, "1")},
      {"22.5 rounds up", R"({"labels":["a","b"],"series":{"s":[4,3]}})",
       bar("a", 1, 30, "4") + bar("b", 1, 23, "3")},
      // A fraction prints with one decimal, a whole number without.
      {"fractions", R"({"labels":["x","y"],"series":{"s":[2.5,5.0]}})",
       bar("x", 1, 15, "2.5") + bar("y", 1, 30, "5")},
      // A negative total is drawn with one cell beside the largest.
      {"negative", R"({"labels":["x","y"],"series":{"s":[-4,8]}})",
       bar("x", 1, 1, "-4") + bar("y", 1, 30, "8")},
      // 20 bytes stay whole; 21 become their first 17 and "...".
      {"long labels",
       R"({"labels":["abcdefghijklmnopqrst","abcdefghijklmnopqrstu","s"],"series":{"s":[2,1,2]}})",
       bar("abcdefghijklmnopqrst", 20, 30, "2") + bar("abcdefghijklmnopq...", 20, 15, "1") +
           bar("s", 20, 30, "2")},
      // A label is cut back to a whole character: eleven two-byte letters
      // keep eight of them.
      {"whole characters", R"({"labels":["ÄÄÄÄÄÄÄÄÄÄÄ"],"series":{"s":[1]}})",
       "    ÄÄÄÄÄÄÄÄ...   " + blocks(30) + " 1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(drawn(c.chart), c.lines);
  }
}

TEST(InsightsBarChart, NothingToDrawSaysSo) {
  for (const char* chart : {
           R"({"labels":["a","b"],"series":{"s":[0,0]}})",
           R"({"labels":["a","b"],"series":{"s":[-1,-2]}})",
           R"({"labels":["a"],"series":{}})",
           R"({"labels":["a"]})",
           R"({"labels":[],"series":{"s":[1]}})",
           R"({"series":{"s":[1]}})",
           R"({"labels":["a"],"series":{"s":[]}})",
           // A series that is not a list of numbers cannot be drawn.
           R"({"labels":["a"],"series":{"s":"3"}})",
           R"({"labels":["a"],"series":{"s":[1,"2"]}})",
           R"({"labels":["a"],"series":{"s":[1],"t":{"x":1}}})",
       }) {
    EXPECT_EQ(drawn(chart), kNoData) << chart;
  }
}

// Nonsense counts are drawn, never turned into out-of-range integers.
TEST(InsightsBarChart, AbsurdCountsAreClampedBeforeTheyBecomeCells) {
  // Totals that overflow the doubles stay at the largest one.
  EXPECT_EQ(drawn(R"({"labels":["a","b"],"series":{"s":[1e308,1],"t":[1e308,0]}})"),
            bar("a", 1, 30, fmt::format("{:.0f}", DBL_MAX)) + bar("b", 1, 1, "1"));
  // A huge negative total beside a tiny largest one: a share of minus infinity.
  EXPECT_EQ(drawn(R"({"labels":["a","b"],"series":{"s":[1e-300,-1e308]}})"),
            bar("a", 1, 30, "0.0") + bar("b", 1, 1, fmt::format("{:.0f}", -1e308)));
  // Integers beyond 64 bits are read as the doubles nearest to them.
  EXPECT_EQ(drawn(R"({"labels":["a"],"series":{"s":[123456789012345678901234567890]}})"),
            bar("a", 1, 30, fmt::format("{:.0f}", 123456789012345678901234567890.0)));
}

TEST(InsightsBarChart, StylesLabelsValuesAndBars) {
  auto io = output::IO::buffered(output::ColorProfile::TrueColor);
  renderInsightsBarChart(*io, chartOf(R"({"labels":["ab","c"],"series":{"s":[2,1]}})"));
  const auto muted = [&](std::string_view t) { return io->render(output::MutedStyle, t); };
  const auto violet = [&](int cells) {
    return io->render(output::Style().withForeground(output::rgb(0x8b5cf6)), blocks(cells));
  };
  EXPECT_EQ(io->outText(), "    " + muted("ab") + "  " + violet(30) + " " + muted("2") + "\n" +
                               "    " + muted("c") + "   " + violet(15) + " " + muted("1") + "\n");
}

// ---- AI analysis ------------------------------------------------------------------

std::string analysed(std::string_view answer) {
  http::APIResponse envelope;
  EXPECT_TRUE(core::json::decode(answer, envelope).ok()) << answer;
  auto io = output::IO::buffered();
  renderAIAnalysis(*io, envelope, output::SectionStyle);
  return io->outText();
}

TEST(InsightsAIAnalysis, PrintsEachTextUnderItsTitle) {
  EXPECT_EQ(analysed(R"({"results":{"accomplishments":"Shipped the billing migration.",
      "impact":"Cut invoice errors in half.","strengths":"Planning.",
      "demonstrated_growth":"Took on leading the team."}})"),
            "\n  AI Analysis\n\n"
            "    Accomplishments\n    Shipped the billing migration.\n\n"
            "    Impact\n    Cut invoice errors in half.\n\n"
            "    Strengths\n    Planning.\n\n"
            "    Demonstrated Growth\n    Took on leading the team.\n");

  // Only the texts there are; a block before the missing growth keeps its
  // empty line.
  EXPECT_EQ(analysed(R"({"results":{"impact":"Cut invoice errors in half."}})"),
            "\n  AI Analysis\n\n    Impact\n    Cut invoice errors in half.\n\n");
}

TEST(InsightsAIAnalysis, WrapsLongTextsAt68Bytes) {
  const std::string words =
      "Planned and delivered the migration of the billing service to the new queue, "
      "coordinating three teams";
  EXPECT_EQ(analysed(R"({"results":{"strengths":")" + words + R"("}})"),
            "\n  AI Analysis\n\n    Strengths\n"
            "    Planned and delivered the migration of the billing service to the\n"
            "    new queue, coordinating three teams\n\n");
}

TEST(InsightsAIAnalysis, PrintsNothingWithoutATextToShow) {
  for (const char* answer : {
           R"({})",
           R"({"data":{"impact":"not read from data"}})",
           R"({"results":{}})",
           R"({"results":{"impact":"","strengths":null}})",
           // Values that are not texts are left out without a word.
           R"({"results":{"impact":42,"strengths":["a"],"accomplishments":{"x":"y"}}})",
       }) {
    EXPECT_EQ(analysed(answer), "") << answer;
  }
  // A text beside values that are not texts is shown alone.
  EXPECT_EQ(analysed(R"({"results":{"impact":42,"demonstrated_growth":"Grew."}})"),
            "\n  AI Analysis\n\n    Demonstrated Growth\n    Grew.\n");
}

TEST(InsightsAIAnalysis, TextsCannotDriveTheTerminal) {
  EXPECT_EQ(analysed(R"({"results":{"impact":"Evil\u001b[2Jtext"}})"),
            "\n  AI Analysis\n\n    Impact\n    Evil?[2Jtext\n\n");
}

// ---- entry detail -----------------------------------------------------------------

TEST(AccomplishmentEntryView, ShowsTheDescriptiveEnrichmentFieldsThatHaveValues) {
  identity::AccomplishmentEntry entry;
  entry.ID = "e1";
  entry.MemberID = "m1";
  entry.Content = "Did it.";
  entry.Meta.emplace();
  entry.Meta->EntryQuality = 4;
  entry.Meta->EntrySentiment = "positive";
  entry.Meta->WorkComplexity = "high";
  entry.Meta->CharacterTraits = {"calm", "curious"};
  auto io = output::IO::buffered();
  printAccomplishmentEntry(*io, entry);
  EXPECT_EQ(io->outText(), "\n" + entryLine("title", "-") + entryLine("id", "e1") +
                               entryLine("member_id", "m1") + entryLine("category", "-") +
                               entryLine("entry_date", "-") + entryLine("created", "-") +
                               entryLine("updated", "-") + entryLine("content", "Did it.") + "\n" +
                               entryLine("enrichment.quality", "4 (Good)") +
                               entryLine("enrichment.word_count", "-") +
                               entryLine("enrichment.sentiment", "positive") +
                               entryLine("enrichment.complexity", "high") +
                               entryLine("enrichment.character_traits", "calm, curious") + "\n");
}

}  // namespace
}  // namespace kt::cmd
