#pragma once
// The shapes most subcommands take, so that a group states only what is its
// own (the operation, the phrases, the columns, the success line):
//
// - a list: every page gathered and converted into display records, a
//   client-side filter, --match, then JSON, a table or cards with a count line,
//   or the command's warning when nothing is left;
// - a record: fetched, then JSON (as returned, or as its display record) or a
//   view of the display record;
// - an answer shown as it came;
// - a change, always through `change`: a request record from the body, the
//   operation, then the returned record as JSON (as returned unless the
//   command says otherwise, or nothing when it has no JSON form) or the
//   Outcome its report gives: the success line, and under it the key/value
//   and muted lines the command adds. `lineFor` gives the line of the returned
//   record's display record, or the plain line when it does not convert.
#include <fmt/format.h>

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

// Every page through fetchPage (a callable taking the page's list parameters
// and giving Result<api::APIListResponse<T>>), from page 1 in pages of 100
// unless params say otherwise, each record converted into a Display as soon
// as its page arrives and handed to each(Display&&); each page is dropped once
// converted. With Display the API record itself, nothing is converted. A
// failed page fails with "<fetching>: ..."; a record that does not convert
// with "<parsing>: ...", once every page has been fetched (so a page that
// fails later still decides the error, as when the pages are gathered first).
template <class Display, class Fetch, class Each>
Status forEachConverted(Fetch&& fetchPage, const api::ListParams& params,
                        std::string_view fetching, std::string_view parsing, Each&& each) {
  using Record = detail::PageRecord<Fetch>;
  std::optional<Error> misfit;
  auto fetched = forEachPage(std::forward<Fetch>(fetchPage), firstPageOfAll(params),
                             [&](api::APIListResponse<Record>& page) {
                               for (auto& record : page.Data) {
                                 if (misfit) return;
                                 if constexpr (std::is_same_v<Record, Display>) {
                                   each(std::move(record));
                                 } else {
                                   Display shown;
                                   if (auto st = transcode(record, shown); !st) {
                                     misfit = wrap(parsing, std::move(st).error());
                                     return;
                                   }
                                   each(std::move(shown));
                                 }
                               }
                             });
  if (!fetched) return wrap(fetching, std::move(fetched).error());
  if (misfit) return std::move(*misfit);
  return {};
}

// Every record of forEachConverted in one list.
template <class Display, class Fetch>
Result<std::vector<Display>> gather(Fetch&& fetchPage, const api::ListParams& params,
                                    std::string_view fetching, std::string_view parsing) {
  std::vector<Display> records;
  auto st = forEachConverted<Display>(std::forward<Fetch>(fetchPage), params, fetching, parsing,
                                      [&](Display&& d) { records.push_back(std::move(d)); });
  if (!st) return std::move(st).error();
  return records;
}

// How a list prints.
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

  ListOutput output(const RunContext& r) const {
    return ListOutput(r.rt, {headers, empty, count, blankBeforeCount});
  }
  // The record as the next element of the JSON array or the next row.
  void add(ListOutput& out, const Display& record) const {
    if (out.json()) {
      core::json::Codec<Display>::write(record, out.jsonElement());
      out.recordWritten();
    } else {
      out.addRow(row(record));
    }
  }
};

// The records as the view prints them: "[]" or the warning when there are
// none; JSON; or a table (cards under --output card) with the count line and
// an empty line.
template <class Display>
Status printList(const RunContext& r, const std::vector<Display>& records,
                 const ListView<Display>& view) {
  ListOutput out = view.output(r);
  for (const auto& record : records) view.add(out, record);
  return out.print();
}

// Every page converted (forEachConverted), the view's filter, --match, and
// the list printed as printList does, made record by record as the pages
// arrive. An invalid --match pattern fails once every page has been read.
template <class Display, class Fetch>
Status listRecords(const RunContext& r, Fetch&& fetchPage, const api::ListParams& params,
                   const ListView<Display>& view) {
  auto match = compileMatch(r.rt);
  ListOutput out = view.output(r);
  auto st = forEachConverted<Display>(
      std::forward<Fetch>(fetchPage), params, view.fetching, view.parsing,
      [&](Display&& d) {
        if (!match) return;
        if (view.keep && !view.keep(d)) return;
        if (!matchAny(d, match->get())) return;
        view.add(out, d);
      });
  if (!st) return st;
  if (!match) return std::move(match).error();
  return out.print();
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
