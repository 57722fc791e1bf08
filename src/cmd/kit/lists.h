#pragma once
// Reading a list's pages and converting their records: what listRecords
// (shapes.h) prints from, and collectAll for the commands that need the
// records themselves.
#include <re2/re2.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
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

// ---- reading pages ----------------------------------------------------------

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

// The error with "<context>: " before it, or unchanged without a context.
Error within(std::string_view context, Error cause);

// Which pages a list reads. Every page, from page 1 in pages of 100 unless
// the parameters name their own; with a limit above 0, pages until that many
// records are read (pages of limit records for a limit under 100), the rest
// left out; asBuilt sends the first request exactly as the command built it.
struct Pages {
  std::int64_t limit = 0;
  bool asBuilt = false;
};

inline api::ListParams firstPage(api::ListParams params, const Pages& pages) {
  if (pages.asBuilt) return params;
  if (params.PageSize == 0) {
    params.PageSize = pages.limit >= 1 && pages.limit <= 99 ? pages.limit : 100;
  }
  if (params.Page == 0) params.Page = 1;
  return params;
}

// Sends params unchanged, then, while an answer names a page_next, params with
// that page and nothing else changed, handing each answer to
// onPage(api::APIListResponse<T>&), which returns false to stop the pages. A
// page_next that does not move past the page just read (the first counts as
// page 1 unless params name one) fails with "pagination did not advance: page
// %d points to page %d"; the fetcher's error comes back unchanged.
template <class F, class OnPage>
Status forEachPage(F&& fetchPage, api::ListParams params, OnPage&& onPage) {
  for (;;) {
    auto page = fetchPage(params);
    if (!page) return std::move(page).error();
    if (!onPage(*page)) return {};
    if (!page->Pagination || !page->Pagination->PageNext) return {};
    const std::int64_t current = params.Page == 0 ? 1 : params.Page;
    const std::int64_t next = *page->Pagination->PageNext;
    if (next <= current) return detail::paginationDidNotAdvance(current, next);
    params.Page = next;
  }
}
}  // namespace detail

// ---- conversion -------------------------------------------------------------

// API records become display records through core's transcode
// (core/json_record.h), called here by its short name.
using core::json::transcode;

// ---- reading records --------------------------------------------------------

namespace detail {
// The record a list hands on: Display, or the API record itself for void.
template <class Display, class Record>
using Shown = std::conditional_t<std::is_void_v<Display>, Record, Display>;

// The records of the pages params and pages name, through fetchPage (a
// callable taking the page's list parameters and giving
// Result<api::APIListResponse<T>>), each converted into a Display as soon as
// its page arrives (nothing is converted for a void Display or the API record
// itself) and handed to each(Shown&&); each page is dropped once handed on.
// capped is set when records beyond the limit were read or a further page
// exists. A failed page fails with "<fetching>: ..."; a record that does not
// convert with "<parsing>: ...", once every page has been fetched (so a page
// that fails later still decides the error); without fetching or parsing the
// error comes back unchanged.
template <class Display, class Fetch, class Each>
Status forEachRecord(Fetch&& fetchPage, const api::ListParams& params, const Pages& pages,
                     std::string_view fetching, std::string_view parsing, bool& capped,
                     Each&& each) {
  using Record = PageRecord<Fetch>;
  using Target = Shown<Display, Record>;
  const std::size_t limit = pages.limit > 0 ? static_cast<std::size_t>(pages.limit) : 0;
  std::size_t read = 0;
  std::optional<Error> misfit;
  auto fetched = forEachPage(std::forward<Fetch>(fetchPage), firstPage(params, pages),
                             [&](api::APIListResponse<Record>& page) {
                               for (auto& record : page.Data) {
                                 if (limit != 0 && read == limit) {
                                   capped = true;
                                   return false;
                                 }
                                 ++read;
                                 if (misfit) continue;
                                 if constexpr (std::is_same_v<Record, Target>) {
                                   each(std::move(record));
                                 } else {
                                   Target shown;
                                   if (auto st = transcode(record, shown); !st) {
                                     misfit = within(parsing, std::move(st).error());
                                     continue;
                                   }
                                   each(std::move(shown));
                                 }
                               }
                               if (limit != 0 && read == limit) {
                                 capped = capped || (page.Pagination && page.Pagination->PageNext);
                                 return false;
                               }
                               return true;
                             });
  if (!fetched) return within(fetching, std::move(fetched).error());
  if (misfit) return std::move(*misfit);
  return {};
}
}  // namespace detail

// Every page through fetchPage (a callable taking the page's list parameters
// and giving Result<api::APIListResponse<T>>), from page 1 in pages of 100
// unless params say otherwise, following page_next until a page has none; the
// records converted into Display records unless Display is left out. A failed
// page fails with "<fetching>: ...", a record that does not convert with
// "<parsing>: ..." once every page has been fetched; without them the error
// comes back unchanged. Any failure drops the records read so far; a page_next
// that does not move past the page just read fails with "pagination did not
// advance: page %d points to page %d".
template <class Display = void, class F>
Result<std::vector<detail::Shown<Display, detail::PageRecord<F>>>> collectAll(
    F&& fetchPage, const api::ListParams& params, std::string_view fetching = {},
    std::string_view parsing = {}) {
  using Target = detail::Shown<Display, detail::PageRecord<F>>;
  std::vector<Target> all;
  bool capped = false;
  auto st = detail::forEachRecord<Display>(
      std::forward<F>(fetchPage), params, {}, fetching, parsing, capped,
      [&](Target&& record) { all.push_back(std::move(record)); });
  if (!st) return std::move(st).error();
  return all;
}

// ---- --match ----------------------------------------------------------------

namespace detail {

using MatchExpression = std::shared_ptr<const re2::RE2>;

// The --match pattern compiled case-insensitively, or none when --match is
// empty. Fails with "invalid --match pattern: ...".
Result<MatchExpression> compileMatch(const Runtime& rt);

bool matchesJSON(const Result<std::string>& text, const re2::RE2* expression);

// True when the expression finds a match anywhere in the record's compact JSON
// text (the escaped form: "&" stands as \u0026). A record that has no JSON form
// does not match; no expression matches everything.
template <class T>
bool matchAny(const T& record, const re2::RE2* expression) {
  if (expression == nullptr) return true;
  return matchesJSON(core::json::encode(record), expression);
}

}  // namespace detail

// ---- nothing found ----------------------------------------------------------

// What a report that is not a list prints when it has nothing to show, the
// same as a list with nothing left: "[]" under --output json, else the
// warning. Fails only when writing the JSON fails.
Status renderEmptyList(const Runtime& rt, std::string_view warning);

}  // namespace kt::cmd
