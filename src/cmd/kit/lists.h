#pragma once
// The road every list command travels: gather all pages, convert the API
// records into display records, keep those matching --match, and print what
// is left (a table, cards, JSON, or "[]" / a warning when nothing is left).
#include <re2/re2.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "api/common.h"
#include "cmd/kit/runtime.h"
#include "core/json_record.h"
#include "core/result.h"
#include "output/table.h"

namespace kt::cmd {

// ---- list parameters --------------------------------------------------------

// The list parameters of a sort text and filter texts. Each filter the grammar
// cannot read is reported on standard error ("ignoring --filter %q: expected
// field=value or field:op=value") and left out; the list goes on.
api::ListParams parseListParams(const Runtime& rt, std::string_view sort,
                                const std::vector<std::string>& filters);

// ---- gathering pages --------------------------------------------------------

namespace detail {
template <class R>
struct PageOf;
template <class T>
struct PageOf<Result<api::APIListResponse<T>>> {
  using Record = T;
};
template <class F>
using PageRecord =
    typename PageOf<std::remove_cvref_t<std::invoke_result_t<F&, api::ListParams>>>::Record;

Error paginationDidNotAdvance(std::int64_t page, std::int64_t next);
}  // namespace detail

// Sends params unchanged, then, while an answer names a page_next, params with
// that page and nothing else changed (without a page size, every page has the
// platform's own size, as the first one did), handing each answer to
// onPage(api::APIListResponse<T>&) as it arrives; an onPage that returns a
// bool stops the pages when it returns false. A page_next that does not
// move past the page just read (the first counts as page 1 unless params name
// one) fails with "pagination did not advance: page %d points to page %d";
// the fetcher's error comes back unchanged.
template <class F, class OnPage>
Status forEachPage(F&& fetchPage, api::ListParams params, OnPage&& onPage) {
  for (;;) {
    auto page = fetchPage(params);
    if (!page) return std::move(page).error();
    if constexpr (std::is_same_v<decltype(onPage(*page)), bool>) {
      if (!onPage(*page)) return {};
    } else {
      onPage(*page);
    }
    if (!page->Pagination || !page->Pagination->PageNext) return {};
    const std::int64_t current = params.Page == 0 ? 1 : params.Page;
    const std::int64_t next = *page->Pagination->PageNext;
    if (next <= current) return detail::paginationDidNotAdvance(current, next);
    params.Page = next;
  }
}

// The records of every page forEachPage reads, in order: for lists whose
// first request must go out exactly as the command built it. The fetcher's
// error comes back unchanged and drops the records gathered so far.
template <class F>
Result<std::vector<detail::PageRecord<F>>> followPages(F&& fetchPage, api::ListParams params) {
  std::vector<detail::PageRecord<F>> all;
  auto st = forEachPage(std::forward<F>(fetchPage), params, [&](auto& page) {
    auto& data = page.Data;
    all.insert(all.end(), std::make_move_iterator(data.begin()),
               std::make_move_iterator(data.end()));
  });
  if (!st) return std::move(st).error();
  return all;
}

// The list parameters collectAll starts from: page 1 with pages of 100
// unless params say otherwise.
inline api::ListParams firstPageOfAll(api::ListParams params) {
  if (params.PageSize == 0) params.PageSize = 100;
  if (params.Page == 0) params.Page = 1;
  return params;
}

// Fetches every page through fetchPage, a callable taking the page's list
// parameters and giving Result<api::APIListResponse<T>>. Starts at page 1 with
// pages of 100 unless params say otherwise and follows page_next until a page
// has none. The fetcher's error comes back unchanged and drops the records
// gathered so far. A page_next that does not move past the page just read
// fails with "pagination did not advance: page %d points to page %d".
template <class F>
Result<std::vector<detail::PageRecord<F>>> collectAll(F&& fetchPage, api::ListParams params) {
  return followPages(std::forward<F>(fetchPage), firstPageOfAll(params));
}

// ---- conversion -------------------------------------------------------------

// API records become display records through core's transcode
// (core/json_record.h), called here by its short name.
using core::json::transcode;

// ---- --match ----------------------------------------------------------------

using MatchExpression = std::shared_ptr<const re2::RE2>;

// The --match pattern compiled case-insensitively, or none when --match is
// empty. Fails with "invalid --match pattern: ...".
Result<MatchExpression> compileMatch(const Runtime& rt);

namespace detail {
bool matchesJSON(const Result<std::string>& text, const re2::RE2* expression);
}

// True when the expression finds a match anywhere in the record's compact JSON
// text (the escaped form: "&" stands as \u0026). A record that has no JSON form
// does not match; no expression matches everything.
template <class T>
bool matchAny(const T& record, const re2::RE2* expression) {
  if (expression == nullptr) return true;
  return detail::matchesJSON(core::json::encode(record), expression);
}

// Keeps the records that --match matches, in their order, in place.
template <class T>
Status filterMatched(const Runtime& rt, std::vector<T>& records) {
  auto expression = compileMatch(rt);
  if (!expression) return std::move(expression).error();
  if (!*expression) return {};
  const re2::RE2* re = expression->get();
  std::erase_if(records, [re](const T& r) { return !matchAny(r, re); });
  return {};
}

// ---- printing ---------------------------------------------------------------

// Nothing to list: "[]" under --output json, else the warning. Fails only when
// writing the JSON fails.
Status renderEmptyList(const Runtime& rt, std::string_view warning);

// An empty line, then the table as cards under --output card, else aligned.
void printTable(const Runtime& rt, const output::Table& table);

}  // namespace kt::cmd
