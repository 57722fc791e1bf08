#pragma once
// Lists whose first request goes out exactly as the command built it (no page
// or page size of ours), and which still read every further page that an
// answer points to with page_next, so nothing the platform holds is lost.
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "api/common.h"
#include "cmd/kit/lists.h"
#include "core/result.h"

namespace kt::cmd {

// Sends params unchanged, then, while an answer names a page_next, params with
// that page (and no page size of ours, so every page has the platform's own
// size, as the first one did). A page_next that does not move past the page
// just read (the first counts as page 1 unless params name one) fails with
// "pagination did not advance: page %d points to page %d". The fetcher's error
// comes back unchanged and drops the records gathered so far.
template <class F>
Result<std::vector<detail::PageRecord<F>>> followPages(F&& fetchPage, api::ListParams params) {
  std::vector<detail::PageRecord<F>> all;
  for (;;) {
    auto page = fetchPage(params);
    if (!page) return std::move(page).error();
    auto& data = page->Data;
    all.insert(all.end(), std::make_move_iterator(data.begin()),
               std::make_move_iterator(data.end()));
    if (!page->Pagination || !page->Pagination->PageNext) return all;
    const std::int64_t current = params.Page == 0 ? 1 : params.Page;
    const std::int64_t next = *page->Pagination->PageNext;
    if (next <= current) return detail::paginationDidNotAdvance(current, next);
    params.Page = next;
  }
}

}  // namespace kt::cmd
