#include "cmd/kit/capped_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kt::cmd {
namespace {

using ::testing::ElementsAre;

// A log of total rows served in pages of the requested size, recording each
// request's page and page size.
struct FakeLog {
  std::int64_t total = 0;
  std::vector<std::pair<std::int64_t, std::int64_t>> asked;  // page, page size

  Result<api::APIListResponse<std::int64_t>> operator()(const api::ListParams& p) {
    asked.emplace_back(p.Page, p.PageSize);
    api::APIListResponse<std::int64_t> page;
    const std::int64_t first = (p.Page - 1) * p.PageSize;
    for (std::int64_t i = first; i < total && i < first + p.PageSize; ++i) page.Data.push_back(i);
    page.Pagination = api::Pagination{};
    if (first + p.PageSize < total) page.Pagination->PageNext = p.Page + 1;
    return page;
  }
};

TEST(CollectUpTo, PageSizeFollowsTheLimitAndTheCapSaysWhetherMoreExist) {
  struct Case {
    std::int64_t limit;
    std::int64_t total;
    std::vector<std::pair<std::int64_t, std::int64_t>> asked;
    std::size_t rows;
    bool capped;
  } cases[] = {
      // A limit below 100 asks for pages of that size; a full page that
      // announces a next one ends the fetching.
      {50, 120, {{1, 50}}, 50, true},
      {50, 50, {{1, 50}}, 50, false},
      // From 100 up pages hold 100 rows; the second page overshoots 150.
      {150, 400, {{1, 100}, {2, 100}}, 150, true},
      {150, 180, {{1, 100}, {2, 100}}, 150, true},
      // Exactly the limit on the last page: everything, not capped.
      {200, 200, {{1, 100}, {2, 100}}, 200, false},
      {200, 30, {{1, 100}}, 30, false},
      // 0 or less reads every page, 100 rows at a time, and is never capped.
      {0, 250, {{1, 100}, {2, 100}, {3, 100}}, 250, false},
      {-5, 120, {{1, 100}, {2, 100}}, 120, false},
      {1, 3, {{1, 1}}, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "limit " << c.limit << ", rows " << c.total);
    FakeLog log{.total = c.total};
    auto got = collectUpTo(c.limit, std::ref(log), api::ListParams{});
    ASSERT_TRUE(got) << got.error().message();
    EXPECT_EQ(log.asked, c.asked);
    EXPECT_EQ(got->rows.size(), c.rows);
    EXPECT_EQ(got->capped, c.capped);
    if (!got->rows.empty()) {
      EXPECT_EQ(got->rows.back(), static_cast<std::int64_t>(c.rows) - 1);
    }
  }
}

TEST(CollectUpTo, PagesThatHoldFewerRowsThanAskedAreReadUntilTheLimit) {
  // Each page holds two rows whatever its size, as a notice list may.
  int calls = 0;
  auto sparse = [&](const api::ListParams& p) -> Result<api::APIListResponse<std::int64_t>> {
    ++calls;
    api::APIListResponse<std::int64_t> page;
    page.Data = {p.Page * 10, p.Page * 10 + 1};
    page.Pagination = api::Pagination{.PageNext = p.Page + 1};
    return page;
  };
  auto got = collectUpTo(5, sparse, api::ListParams{});
  ASSERT_TRUE(got);
  EXPECT_EQ(calls, 3);
  EXPECT_THAT(got->rows, ElementsAre(10, 11, 20, 21, 30));
  EXPECT_TRUE(got->capped);
}

TEST(CollectUpTo, AFailedPageOrAPageThatPointsBackEndsWithAnError) {
  int calls = 0;
  auto failing = [&](const api::ListParams& p) -> Result<api::APIListResponse<std::int64_t>> {
    if (++calls == 2) return Error("boom");
    api::APIListResponse<std::int64_t> page;
    page.Data = {p.Page};
    page.Pagination = api::Pagination{.PageNext = p.Page + 1};
    return page;
  };
  auto failed = collectUpTo(0, failing, api::ListParams{});
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message(), "boom");

  // A page_next that does not move on would read the same page for ever.
  auto stuck = [](const api::ListParams& p) -> Result<api::APIListResponse<std::int64_t>> {
    api::APIListResponse<std::int64_t> page;
    page.Data = {p.Page};
    page.Pagination = api::Pagination{.PageNext = p.Page};
    return page;
  };
  auto looped = collectUpTo(0, stuck, api::ListParams{});
  ASSERT_FALSE(looped);
  EXPECT_EQ(looped.error().message(), "pagination did not advance: page 1 points to page 1");
}

TEST(CollectUpTo, AGivenPageAndPageSizeAreKept) {
  FakeLog log{.total = 100};
  auto got = collectUpTo(3, std::ref(log), api::ListParams{.Page = 2, .PageSize = 10});
  ASSERT_TRUE(got);
  EXPECT_EQ(log.asked, (std::vector<std::pair<std::int64_t, std::int64_t>>{{2, 10}}));
  EXPECT_THAT(got->rows, ElementsAre(10, 11, 12));
  EXPECT_TRUE(got->capped);
}

}  // namespace
}  // namespace kt::cmd
