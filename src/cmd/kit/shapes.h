#pragma once
// The shapes most subcommands take, so that a group states only what is its
// own (the operation, the phrases, the columns, the success line). The names
// a subcommand is written with, one way for each job:
//
//   Subcommand      its declaration: use, texts, args, needs, flags, run
//                   (subcommand.h), returned by `xCommand()` in subcommands.h
//   RunContext      what a run gets: r.arg(), r.value(flag), r.org, r.api(),
//                   r.json(), r.io(), r.request<Params>() for the body
//   flag, field     a flag; a body field, sent under its key (flags.h);
//                   dataFlag() for --data
//   exactly/atMost  the argument rule (subcommand.h)
//   inOrg           an operation called for the active organization;
//                   withoutOrg for one whose path names none
//   listParams      --sort and --filter as list parameters
//   ListView        how a list prints: phrases, headers, row, count line and
//                   what a list may add (prepare, lookup, footer, limit)
//   listRecords     the one road of a list: every page, converted, filtered,
//                   --match, then JSON, a table or cards
//   collectAll      every record, for a command that needs them itself;
//                   collectUpTo for the first n
//   showRecord      a fetched record: JSON or a view of its display record;
//                   showAnswer for an answer shown as it came
//   change          a change: the request, the operation, then the returned
//                   record as JSON or the Outcome its report gives (the
//                   success line and the lines under it)
//   lineFor         the line of a returned record's display record, or the
//                   plain line when it does not convert
//   guide           a group's guide page as a subcommand
//   orDash, memberLabel, titleWithID, entryKV
//                   a dash for an empty value, a member's label, a record's
//                   title with its ID, a detail view's key/value lines
#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "api/client.h"
#include "api/common.h"
#include "cmd/kit/list_output.h"
#include "cmd/kit/lists.h"
#include "cmd/kit/subcommand.h"
#include "output/print.h"
#include "output/table.h"

namespace kt::cmd {

// ---- calls ----------------------------------------------------------------------

// An operation of the API client (a member function taking the organization
// and a request record) called for the run's active organization.
template <class Op>
auto inOrg(const RunContext& r, Op op) {
  return [&r, op](const auto& request) {
    return std::invoke(op, r.api(), std::string_view(r.org), request);
  };
}

// An operation whose path names no organization (the support desk, the
// staff's admin operations), called on the run's client.
template <class Op>
auto withoutOrg(const RunContext& r, Op op) {
  return [&r, op](const auto& request) { return std::invoke(op, r.api(), request); };
}

// The page fetcher of a list request: call with a copy of request that carries
// each page's list parameters.
template <class Params, class Call>
auto pagesOf(const Params& request, Call call) {
  return [&request, call](const api::ListParams& page) {
    Params p = request;
    p.ListParams = page;
    return call(p);
  };
}

// ---- lists ----------------------------------------------------------------------

// The list parameters of --sort and the given filters (--filter unless the
// command took some out first); filters the grammar cannot read are warned
// about and left out.
api::ListParams listParams(const RunContext& r);
api::ListParams listParams(const RunContext& r, const std::vector<std::string>& filters);

// How a list reads and prints.
template <class Display>
struct ListView {
  std::string_view fetching;  // wraps a failed page: "fetching members"
  std::string_view parsing;   // wraps a record that does not convert: "parsing members"
  std::string_view empty;     // the warning when nothing is left: "No members found."
  std::vector<std::string> headers;
  std::function<std::vector<std::string>(const Display&)> row;
  std::string_view count;  // the muted line under the table, "{} member(s)"
  bool blankBeforeCount = false;
  // A client-side filter applied before --match; none keeps every record.
  std::function<bool(const Display&)> keep = {};
  // Each record as it is converted, before the filter and --match see it.
  std::function<void(Display&)> prepare = {};
  // Whether --match narrows the list.
  bool match = true;
  // The side lookups the rows need, made once with the records of the table
  // after every page is read; only for a table with rows, never under JSON.
  // The rows wait for it.
  std::function<void(const std::vector<Display>&)> lookup = {};
  // Printed before the table.
  std::function<void()> heading = {};
  // Printed after the table for each row, in order, before the count line.
  std::function<void(const Display&)> detail = {};
  // The count line in place of count, from the number of rows and whether
  // the limit left records out.
  std::function<std::string(std::size_t rows, bool capped)> footer = {};
  // The record's element of the JSON array; none writes the record itself.
  std::function<void(core::json::Sink&, const Display&)> json = {};
  // Stop after this many records (0: every page); the rest are left out.
  std::int64_t limit = 0;
  // Send the first request exactly as the command built it (no page, no page
  // size), then follow the pages the platform points to.
  bool asBuilt = false;

  // The record as the next element of the JSON array or the next row.
  void add(ListOutput& out, const Display& record) const {
    if (out.json()) {
      if (json) {
        json(out.jsonElement(), record);
      } else {
        core::json::Codec<Display>::write(record, out.jsonElement());
      }
      out.recordWritten();
    } else {
      out.addRow(row(record));
    }
  }
};

namespace detail {

template <class Params>
concept Paged = requires(Params p) {
  p.ListParams;
};

// The page fetcher of a request: call with a copy of request that carries each
// page's list parameters; for an operation that takes no list parameters, the
// one answer, with no next page.
template <class Params, class Call>
auto pagesFor(const Params& request, Call& call) {
  if constexpr (Paged<Params>) {
    return pagesOf(request, call);
  } else {
    return [&request, &call](const api::ListParams&) {
      auto answer = call(request);
      if (answer) answer->Pagination.reset();
      return answer;
    };
  }
}

template <class Params>
api::ListParams listParamsOf(const Params& request) {
  if constexpr (Paged<Params>) {
    return request.ListParams;
  } else {
    return {};
  }
}

}  // namespace detail

// A list: the pages of request through call (a callable taking the request
// and giving Result<api::APIListResponse<T>>; a request without list
// parameters is one call), each record converted into a Display as its page
// arrives, prepared, the view's filter, --match, then "[]" or the warning when
// nothing is left, JSON, or a table (cards under --output card) between the
// heading and the count line, made record by record. A failed page fails with
// "<fetching>: ..."; then a record that does not convert, "<parsing>: ...";
// then an invalid --match pattern, once every page has been read.
template <class Display, class Params, class Call>
Status listRecords(const RunContext& r, const Params& request, Call call,
                   const ListView<Display>& view) {
  auto match = view.match ? detail::compileMatch(r.rt)
                          : Result<detail::MatchExpression>(detail::MatchExpression());
  ListOutput out(r.rt, view.headers);
  // Rows that need a lookup, or detail lines after the table, wait for the
  // last page.
  const bool hold = !out.json() && (view.lookup || view.detail);
  std::vector<Display> held;
  bool capped = false;
  auto st =
      detail::forEachRecord<Display>(detail::pagesFor(request, call), detail::listParamsOf(request),
                                     {.limit = view.limit, .asBuilt = view.asBuilt}, view.fetching,
                                     view.parsing, capped, [&](Display&& d) {
                                       if (!match) return;
                                       if (view.prepare) view.prepare(d);
                                       if (view.keep && !view.keep(d)) return;
                                       if (!detail::matchAny(d, match->get())) return;
                                       if (hold) {
                                         held.push_back(std::move(d));
                                       } else {
                                         view.add(out, d);
                                       }
                                     });
  if (!st) return st;
  if (!match) return std::move(match).error();
  if (!held.empty()) {
    if (view.lookup) view.lookup(held);
    for (const auto& d : held) view.add(out, d);
  }
  return out.print(view.empty, view.heading, [&] {
    if (view.detail) {
      for (const auto& d : held) view.detail(d);
    }
    if (view.blankBeforeCount) r.io().writeOut("\n");
    output::Muted(r.io(), view.footer ? view.footer(out.size(), capped)
                                      : fmt::format(fmt::runtime(view.count), out.size()));
    r.io().writeOut("\n");
  });
}

// ---- records --------------------------------------------------------------------

// The answered record (the Data of an api::APIResponse, or of an
// api::APIListResponse answered whole) converted into a Display:
// "<fetching>: ..." when the request failed, "<parsing>: ..." when the record
// does not convert.
template <class Display, class Answer>
Result<Display> converted(Result<Answer> answer, std::string_view fetching,
                          std::string_view parsing) {
  if (!answer) return wrap(fetching, std::move(answer).error());
  Display shown;
  if (auto st = transcode(answer->Data, shown); !st) return wrap(parsing, std::move(st).error());
  return shown;
}

// Which record --output json writes.
enum class JSONForm {
  Display,     // the display record
  AsReturned,  // the API record exactly as the platform returned it
};

// A fetched record: JSON in the given form, else print(display record), which
// returns nothing or a Status.
template <class Display, class Answer, class Print>
Status showRecord(const RunContext& r, Result<Answer> answer, std::string_view fetching,
                  std::string_view parsing, JSONForm form, Print&& print) {
  if (!answer) return wrap(fetching, std::move(answer).error());
  if (r.json() && form == JSONForm::AsReturned) return output::WriteJSON(r.io(), answer->Data);
  auto shown = converted<Display>(std::move(answer), fetching, parsing);
  if (!shown) return std::move(shown).error();
  if (r.json()) return output::WriteJSON(r.io(), *shown);
  if constexpr (std::is_void_v<std::invoke_result_t<Print&, const Display&>>) {
    print(*shown);
    return {};
  } else {
    return print(*shown);
  }
}

// ---- answers and changes ---------------------------------------------------------

// The platform's answer shown as it came, with no display record in between:
// "<failure>: ..." when the request failed; under --output json the record as
// returned; otherwise print(record), which returns nothing or a Status.
template <class Record, class Print>
Status showAnswer(const RunContext& r, Result<api::APIResponse<Record>> answer,
                  std::string_view failure, Print&& print) {
  if (!answer) return wrap(failure, std::move(answer).error());
  if (r.json()) return output::WriteJSON(r.io(), answer->Data);
  if constexpr (std::is_void_v<std::invoke_result_t<Print&, const Record&>>) {
    print(std::as_const(answer->Data));
    return {};
  } else {
    return print(std::as_const(answer->Data));
  }
}

// What a change prints once it succeeds: the success line, then the lines
// added under it, in the order they were added.
class Outcome {
 public:
  Outcome(std::string success) : success_(std::move(success)) {}
  Outcome(const char* success) : success_(success) {}
  // A key/value line.
  Outcome& field(std::string key, std::string value);
  // A muted line.
  Outcome& note(std::string text);
  void print(const output::IO& io) const;

 private:
  struct Line {
    std::optional<std::string> key;  // none: a muted note
    std::string text;
  };
  std::string success_;
  std::vector<Line> lines_;
};

// What --output json writes once a change succeeds.
enum class ChangeJSON {
  AsReturned,  // the returned record exactly as the platform returned it
  None,        // nothing: the command has no JSON form and prints its outcome
               // under every output format
};

// Sends a change: the request (its error ends the command first), then call
// (a callable taking the request and giving Result<api::APIResponse<R>>),
// whose failure ends the command with "<failure>: ...". Under --output json
// the returned record is written as json says: a ChangeJSON, or a callable
// json(R) that writes it and returns its Status. Otherwise report(R) gives
// the Outcome (a plain string is its success line), which is printed.
template <class Params, class Call, class Report, class JSON = ChangeJSON>
Status change(const RunContext& r, Result<Params> request, Call&& call, std::string_view failure,
              Report&& report, JSON&& json = ChangeJSON::AsReturned) {
  if (!request) return std::move(request).error();
  auto answer = call(*request);
  if (!answer) return wrap(failure, std::move(answer).error());
  const auto& returned = answer->Data;
  if (r.json()) {
    if constexpr (std::is_same_v<std::decay_t<JSON>, ChangeJSON>) {
      if (json == ChangeJSON::AsReturned) return output::WriteJSON(r.io(), returned);
    } else {
      return json(returned);
    }
  }
  Outcome(report(returned)).print(r.io());
  return {};
}

// The outcome that say(Display) gives of the returned record converted into
// its display record, or the plain fallback line when it does not convert.
template <class Display, class Record, class Say>
auto lineFor(const Record& returned, std::string_view fallback, Say&& say) {
  using Said = std::decay_t<std::invoke_result_t<Say&, const Display&>>;
  Display shown;
  if (!transcode(returned, shown)) return Said(std::string(fallback));
  return Said(say(std::as_const(shown)));
}

// "<title> (<id>)" for the success lines that name a record, or the ID alone
// when the title is empty or "-".
std::string titleWithID(std::string_view title, std::string_view id);

}  // namespace kt::cmd
