#pragma once
// A change whose human output is more than one success line: the request and
// the call as change() sends them, the returned record as JSON under
// --output json, else whatever the command's report prints of it.
#include <string_view>
#include <utility>

#include "cmd/kit/subcommand.h"
#include "core/result.h"
#include "output/print.h"

namespace kt::cmd {

// The request (its error ends the command first), then call (a callable
// taking the request and giving Result<api::APIResponse<R>>), whose failure
// ends the command with "<failure>: ...". Under --output json the returned
// record is written as returned; otherwise report(R) prints the outcome.
template <class Params, class Call, class Report>
Status changeThen(const RunContext& r, Result<Params> request, Call&& call,
                  std::string_view failure, Report&& report) {
  if (!request) return std::move(request).error();
  auto answer = call(*request);
  if (!answer) return wrap(failure, std::move(answer).error());
  if (r.json()) return output::WriteJSON(r.io(), answer->Data);
  report(answer->Data);
  return {};
}

}  // namespace kt::cmd
