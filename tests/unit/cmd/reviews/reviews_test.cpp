/*
 * Table-driven checks of the reviews command helpers: which cycle is picked by default, how
 * progress and status bars are sized, how member and competency IDs become names, how a reviewee
 * member ID is pulled out of filters and flags, and how one required ID is taken from arguments or
 * a flag. Each case names itself through SCOPED_TRACE or streamed values, so a failing row can be
 * found.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "cmd/reviews/bars.h"
#include "cmd/reviews/default_cycle.h"
#include "cmd/reviews/lookups.h"
#include "cmd/reviews/review_filters.h"

namespace kt::cmd::reviews {
namespace {

// Sets only the ID, status and insertion time; the cases below vary just these three, and every
// other field keeps its default.
identity::ReviewCycleSummary cycle(std::string id, std::int64_t status, std::string insertedAt) {
  identity::ReviewCycleSummary s;
  s.ReviewCycle.ID = std::move(id);
  s.ReviewCycle.Status = status;
  s.ReviewCycle.InsertedAt = std::move(insertedAt);
  return s;
}

TEST(DefaultCycle, RanksActiveSharingPausedDraftAndNothingElse) {
  // Status 20 ranks highest at 4, then 30, 40 and 10; every other status listed, including 0 and
  // negative values, ranks 0.
  const std::pair<std::int64_t, int> ranks[] = {{20, 4}, {30, 3}, {40, 2}, {10, 1},
                                                {50, 0}, {60, 0}, {0, 0},  {-20, 0}};
  for (const auto& [status, rank] : ranks) EXPECT_EQ(cyclePriority(status), rank) << status;
}

// Rank decides first, whatever the order. Among equal ranks, a later cycle replaces the current
// pick only if its InsertedAt is strictly greater as a byte string, so ties keep the first and an
// empty time loses to any non-empty one. Cycles of rank 0 are never picked, and an empty list
// gives null.
TEST(DefaultCycle, PicksTheHighestRankThenTheLatestInsertion) {
  struct Case {
    std::string name;
    std::vector<identity::ReviewCycleSummary> cycles;
    std::string chosen;  // "" for none
  } cases[] = {
      {"none", {}, ""},
      {"only unranked", {cycle("a", 50, "9"), cycle("b", 60, "9")}, ""},
      {"rank beats time", {cycle("d", 10, "2026-02"), cycle("p", 40, "2026-01")}, "p"},
      {"a later higher rank replaces", {cycle("s", 30, "2027"), cycle("a", 20, "2020")}, "a"},
      {"a later lower rank does not", {cycle("a", 20, "2020"), cycle("s", 30, "2027")}, "a"},
      {"greater time wins on equal rank",
       {cycle("x", 20, "2026-01-04"), cycle("y", 20, "2026-01-05")},
       "y"},
      {"equal time keeps the first",
       {cycle("x", 20, "2026-01-05"), cycle("y", 20, "2026-01-05")},
       "x"},
      // Plain byte order, not time: "2026-1" sorts after "2026-01-05".
      {"byte order", {cycle("x", 20, "2026-01-05"), cycle("y", 20, "2026-1")}, "y"},
      {"an empty time loses", {cycle("x", 20, ""), cycle("y", 20, "0")}, "y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto* picked = pickDefaultCycle(c.cycles);
    // picked points into c.cycles or is null; null is compared as the empty ID.
    EXPECT_EQ(picked ? picked->ReviewCycle.ID : "", c.chosen);
  }
}

TEST(DashboardBars, ProgressCellsAreAThirdOfThePercentWithinTheBar) {
  // Percent is clamped to 0..100 and divided by 3 rounding down, except that any positive percent
  // fills at least one cell: 2 gives 1, 6 gives 2, 50 gives 16, 100 gives 33. The int64 extremes
  // still give 33 and 0.
  const std::pair<std::int64_t, int> cases[] = {{0, 0},
                                                {1, 1},
                                                {2, 1},
                                                {3, 1},
                                                {5, 1},
                                                {6, 2},
                                                {50, 16},
                                                {99, 33},
                                                {100, 33},
                                                {150, 33},
                                                {-7, 0},
                                                {std::numeric_limits<std::int64_t>::max(), 33},
                                                {std::numeric_limits<std::int64_t>::min(), 0}};
  for (const auto& [percent, filled] : cases) {
    EXPECT_EQ(progressFilledCells(percent), filled) << percent;
  }
  const std::string half = progressBar(50);
  // A 33-cell bar: 16 full-block cells for 50 percent, then 17 light-shade cells for the rest.
  EXPECT_EQ(half, repeated("\u2588", 16) + repeated("\u2591", 17));
}

TEST(DashboardBars, StatusBarsScaleToTheLargestCountAndStayInTheirColumn) {
  // Width is count/max scaled to 25 and rounded to nearest, kept within 1..25. For example, 10/40
  // is 6.25 giving 6, 1/2 is 12.5 giving 13, 3/4 is 18.75 giving 19, and 7/kMax rounds to 0 but is
  // raised to 1. A max of zero or below, or a negative count, gives 1, and a count above max is
  // capped at 25.
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  struct Case {
    std::int64_t count, max;
    int width;
  } cases[] = {
      {40, 40, 25}, {10, 40, 6}, {1, 40, 1},       {8, 8, 25},   {1, 8, 3},
      {2, 2, 25},   {1, 2, 13},  {1, 4, 6},        {3, 4, 19},   {5, 0, 1},
      {-3, -1, 1},  {-9, 2, 1},  {kMax, kMax, 25}, {7, kMax, 1}, {kMax, 1, 25},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(statusBarWidth(c.count, c.max), c.width) << c.count << "/" << c.max;
  }
}

TEST(ReviewLookups, MemberNameFallsBackToTheID) {
  // The account's FullName is used unless the account is missing or the name is the placeholder
  // "-". The ID is returned in those cases, for an ID not in the map, and when there is no map at
  // all.
  MemberMap members;
  identity::Member named;
  named.ID = "m1";
  named.Account = identity::Account{};
  named.Account->FullName = "Pat Example";
  members["m1"] = named;
  identity::Member dash = named;
  dash.ID = "m2";
  dash.Account->FullName = "-";
  members["m2"] = dash;
  identity::Member noAccount;
  noAccount.ID = "m3";
  members["m3"] = noAccount;

  const std::optional<MemberMap> present = members;
  EXPECT_EQ(memberName(present, "m1"), "Pat Example");
  EXPECT_EQ(memberName(present, "m2"), "m2");
  EXPECT_EQ(memberName(present, "m3"), "m3");
  EXPECT_EQ(memberName(present, "m9"), "m9");
  EXPECT_EQ(memberName(present, ""), "");
  EXPECT_EQ(memberName(std::nullopt, "m1"), "m1");
}

TEST(ReviewLookups, CompetencyNameTakesTheMapsNameEvenWhenEmpty) {
  // The map's entry wins even when its name is empty, and the name nested in the answer's own
  // Competency is not returned in any case. With no map, or no entry for the ID, the ID is
  // returned.
  identity::AnswerCompetency c;
  c.CompetencyID = "c1";
  c.Competency = identity::Competency{"c1", "Nested name"};
  const std::optional<CompetencyMap> names = CompetencyMap{{"c1", ""}, {"c2", "Focus"}};
  EXPECT_EQ(competencyName(c, names), "");
  EXPECT_EQ(competencyName(c, CompetencyMap{}), "c1");
  EXPECT_EQ(competencyName(c, std::nullopt), "c1");
  c.CompetencyID = "c2";
  EXPECT_EQ(competencyName(c, names), "Focus");
}

TEST(RevieweeFilter, TakesTheMemberOutOfTheFiltersAndFlags) {
  // splitRevieweeFilter removes each reviewee_member_id filter, written with = or :==, trims its
  // value, and keeps every other filter in order, including the similarly named reviewee_id. Flag
  // and alias are trimmed of spaces, tabs and newlines. When filter, flag and alias name the same
  // member, as in the second case, there is no error.
  struct Case {
    std::vector<std::string> filters;
    std::string flag, alias;
    std::vector<std::string> left;
    std::string member;
  } cases[] = {
      {{"review_type=40", "reviewee_member_id=m1", "status:in=10,20"},
       "",
       "",
       {"review_type=40", "status:in=10,20"},
       "m1"},
      {{"reviewee_member_id:== m1 "}, " m1", "m1", {}, "m1"},
      {{"reviewee_id=r1"}, "", "\tm2\n", {"reviewee_id=r1"}, "m2"},
      {{}, "", "", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag + "|" + c.alias);
    auto split = splitRevieweeFilter(c.filters, c.flag, c.alias);
    // The streamed error text is evaluated only when the assertion fails, so error() is never read
    // from a successful result.
    ASSERT_TRUE(split.ok()) << split.error().message();
    EXPECT_EQ(split->filters, c.left);
    EXPECT_EQ(split->memberID, c.member);
  }
}

TEST(RequiredIDArg, OneIDFromTheArgumentOrTheFlag) {
  // One positional argument or the flag is taken as given, without trimming, so " r3 " stays as
  // is. Giving both is refused even when they are equal, and so is more than one positional.
  // Giving neither produces a message that starts with the label passed in, here "review-id".
  struct Case {
    std::vector<std::string> args;
    std::string flag, id, error;
  } cases[] = {
      {{"r1"}, "", "r1", ""},
      {{}, "r2", "r2", ""},
      {{" r3 "}, "", " r3 ", ""},
      {{}, "", "", "review-id is required"},
      {{"r1"}, "r1", "", "provide review-id either positionally or with --id, not both"},
      {{"r1", "r2"}, "", "", "expected at most one review-id"},
  };
  for (const auto& c : cases) {
    auto id = resolveRequiredIDArg(c.args, c.flag, "review-id");
    if (c.error.empty()) {
      ASSERT_TRUE(id.ok()) << id.error().message();
      EXPECT_EQ(*id, c.id);
    } else {
      ASSERT_FALSE(id.ok());
      EXPECT_EQ(id.error().message(), c.error);
    }
  }
}

}  // namespace
}  // namespace kt::cmd::reviews
