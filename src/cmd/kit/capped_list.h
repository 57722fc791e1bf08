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
  CappedRows<detail::PageRecord<F>> out;
  auto st = detail::forEachRecord<void>(
      std::forward<F>(fetchPage), params, {.limit = limit}, {}, {}, out.capped,
      [&](detail::PageRecord<F>&& row) { out.rows.push_back(std::move(row)); });
  if (!st) return std::move(st).error();
  return out;
}

}  // namespace kt::cmd
