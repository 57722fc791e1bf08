/*
 * Turns --sort and --filter into list parameters, warning about and skipping unreadable filters.
 * Also compiles --match into a case-insensitive expression, tests records' JSON text against it,
 * and prints the empty-list form.
 */
#include "cmd/kit/lists.h"

#include <fmt/format.h>

#include "core/quote.h"
#include "listparams/listparams.h"
#include "output/io.h"
#include "output/print.h"

namespace kt::cmd {

api::ListParams parseListParams(const Runtime& rt, std::string_view sort,
                                const std::vector<std::string>& filters) {
  std::vector<std::string> dropped;
  // Parse puts each filter it cannot read into dropped. The warnings go to standard error, so they
  // never mix into JSON on standard output.
  auto values = listparams::Parse(sort, filters, &dropped);
  for (const auto& text : dropped) {
    output::WarnErr(*rt.io,
                    fmt::format("ignoring --filter {}: expected field=value or field:op=value",
                                core::quote(text)));
  }
  return listparams::listParamsFromValues(values);
}

namespace detail {

Error paginationDidNotAdvance(std::int64_t page, std::int64_t next) {
  return Error(fmt::format("pagination did not advance: page {} points to page {}", page, next));
}

Error within(std::string_view context, Error cause) {
  // An empty context returns the cause as is. This is how collectAll's defaulted empty fetching
  // and parsing texts leave errors unchanged.
  if (context.empty()) return cause;
  return wrap(context, std::move(cause));
}

bool matchesJSON(const Result<std::string>& text, const re2::RE2* expression) {
  // A record whose encoding failed counts as no match.
  if (!text) return false;
  return re2::RE2::PartialMatch(*text, *expression);
}

Result<MatchExpression> compileMatch(const Runtime& rt) {
  if (rt.matchFlag.empty()) return MatchExpression();
  // The "(?i)" prefix makes "--match alice" match "Alice". Quiet keeps RE2 from logging a bad
  // pattern; its error text goes into the returned message instead.
  auto re = std::make_shared<const re2::RE2>("(?i)" + rt.matchFlag, re2::RE2::Quiet);
  if (!re->ok()) return Error("invalid --match pattern: " + re->error());
  return MatchExpression(std::move(re));
}

}  // namespace detail

Status renderEmptyList(const Runtime& rt, std::string_view warning) {
  // Under JSON an empty array prints, so scripts always get valid JSON; otherwise only the
  // warning.
  if (rt.json()) {
    return output::WriteJSON(*rt.io, core::json::Value(core::json::Array{}));
  }
  output::Warn(*rt.io, warning);
  return {};
}

}  // namespace kt::cmd
