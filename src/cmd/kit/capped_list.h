#pragma once
// Lists read page by page until a number of rows is held: the lists of logs
// that may be long (the audit log), where fetching every page is the user's
// choice (--limit 0) rather than the default.
#include <cstdint>
#include <utility>
#include <vector>

#include "api/common.h"
#include "cmd/kit/lists.h"
#include "core/result.h"

namespace kt::cmd {

template <class T>
struct CappedRows {
  std::vector<T> rows;
  // More rows than the limit were held, or a further page exists.
  bool capped = false;
};

// Fetches pages through fetchPage (a callable taking the page's list
// parameters and giving Result<api::APIListResponse<T>>) until limit rows are
// held or the last page is read, and keeps the first limit rows. Without a
// page size in params, pages hold limit rows for a limit from 1 to 99 and 100
// otherwise; without a page, the first page is 1. A limit of 0 or less reads
// every page and is never capped. The fetcher's error comes back unchanged and
// drops the rows held; a page_next that does not move past the page just read
// fails with "pagination did not advance: page %d points to page %d".
template <class F>
Result<CappedRows<detail::PageRecord<F>>> collectUpTo(std::int64_t limit, F&& fetchPage,
                                                      api::ListParams params) {
  if (params.PageSize == 0) params.PageSize = limit >= 1 && limit <= 99 ? limit : 100;
  if (params.Page == 0) params.Page = 1;
  CappedRows<detail::PageRecord<F>> out;
  auto& rows = out.rows;
  auto st = forEachPage(std::forward<F>(fetchPage), params, [&](auto& page) {
    auto& data = page.Data;
    rows.insert(rows.end(), std::make_move_iterator(data.begin()),
                std::make_move_iterator(data.end()));
    if (limit <= 0 || rows.size() < static_cast<std::size_t>(limit)) return true;
    const bool more = page.Pagination && page.Pagination->PageNext;
    out.capped = more || rows.size() > static_cast<std::size_t>(limit);
    rows.resize(static_cast<std::size_t>(limit));
    return false;
  });
  if (!st) return std::move(st).error();
  return out;
}

}  // namespace kt::cmd
