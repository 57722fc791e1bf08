/*
 * Tests detail::forEachRecord in its asBuilt mode through a fake fetcher that serves pages from a
 * map. With asBuilt, the first request goes out exactly as given, with page 0 and page size 0.
 * Each later request sets only the page that the previous reply's PageNext names. The tests check
 * that records arrive in page order, that a single page without a next page is one request, that a
 * non-advancing next page fails, and that fetcher errors end the list unchanged.
 */
#include "cmd/kit/lists.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kt::cmd {
namespace {

using ::testing::ElementsAre;

// Pages by number (0: the request without a page), each with its next page.
struct Pages {
  // Keyed by the requested page number. The pair holds that page's records and the PageNext to
  // report, or nullopt for the last page.
  std::map<std::int64_t, std::pair<std::vector<std::string>, std::optional<std::int64_t>>> pages;
  std::vector<std::string> asked;  // "page/page_size" of each request

  // Records the request, then answers from the map. An unknown page becomes an error naming it.
  // Pagination is attached only when a next page exists, so its absence marks the end.
  Result<api::APIListResponse<std::string>> operator()(const api::ListParams& p) {
    asked.push_back(std::to_string(p.Page) + "/" + std::to_string(p.PageSize));
    const auto it = pages.find(p.Page);
    if (it == pages.end()) return Error("no page " + std::to_string(p.Page));
    api::APIListResponse<std::string> r;
    r.Data = it->second.first;
    if (it->second.second) {
      r.Pagination = api::Pagination{};
      r.Pagination->PageNext = it->second.second;
    }
    return r;
  }
};

// The records of every page, the first request exactly as given: the paging
// of a list whose view asks for its request as built.
template <class F>
Result<std::vector<std::string>> readAsBuilt(F&& fetchPage, api::ListParams params) {
  std::vector<std::string> all;
  bool capped = false;
  auto st =
      detail::forEachRecord<void>(std::forward<F>(fetchPage), params, {.asBuilt = true}, {}, {},
                                  capped, [&](std::string&& s) { all.push_back(std::move(s)); });
  if (!st) return std::move(st).error();
  // Nothing in these tests caps the number of records, so the flag must stay false.
  EXPECT_FALSE(capped);
  return all;
}

TEST(PagesAsBuilt, TheFirstRequestStaysAsGivenAndLaterOnesFollowPageNext) {
  // Page 0 is the request as given. Its next of 2 skips page 1, and the later requests follow 2
  // and then 3.
  Pages p{.pages = {{0, {{"a", "b"}, 2}}, {2, {{"c"}, 3}}, {3, {{"d"}, std::nullopt}}}};
  auto all = readAsBuilt(std::ref(p), api::ListParams{});
  ASSERT_TRUE(all) << all.error().message();
  EXPECT_THAT(*all, ElementsAre("a", "b", "c", "d"));
  // No page size of ours on any request.
  EXPECT_THAT(p.asked, ElementsAre("0/0", "2/0", "3/0"));
}

TEST(PagesAsBuilt, OnePageWithoutNextIsOneRequest) {
  Pages p{.pages = {{0, {{"a"}, std::nullopt}}}};
  auto all = readAsBuilt(std::ref(p), api::ListParams{});
  ASSERT_TRUE(all);
  EXPECT_THAT(*all, ElementsAre("a"));
  EXPECT_EQ(p.asked.size(), 1u);
}

TEST(PagesAsBuilt, PagesThatDoNotAdvanceAndFailedPagesEndTheList) {
  // Page 2 naming page 2 again stops the list before a third request.
  Pages loop{.pages = {{0, {{"a"}, 2}}, {2, {{"b"}, 2}}}};
  auto all = readAsBuilt(std::ref(loop), api::ListParams{});
  ASSERT_FALSE(all);
  EXPECT_EQ(all.error().message(), "pagination did not advance: page 2 points to page 2");

  // The first request carries no page number, and its next page 1 still counts as not advancing:
  // the error reports page 1 pointing to page 1.
  Pages first{.pages = {{0, {{"a"}, 1}}}};
  all = readAsBuilt(std::ref(first), api::ListParams{});
  ASSERT_FALSE(all);
  EXPECT_EQ(all.error().message(), "pagination did not advance: page 1 points to page 1");

  // The next page 5 is not in the map, so the fetcher's "no page 5" error comes back as the list's
  // error.
  Pages missing{.pages = {{0, {{"a"}, 5}}}};
  all = readAsBuilt(std::ref(missing), api::ListParams{});
  ASSERT_FALSE(all);
  EXPECT_EQ(all.error().message(), "no page 5");
}

}  // namespace
}  // namespace kt::cmd
