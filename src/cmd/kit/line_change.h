#pragma once
// A change whose command has no JSON form: after the request and the call it
// prints its success line under every output format, --output json included,
// and reads nothing of the returned record.
#include <string_view>
#include <utility>

#include "cmd/kit/subcommand.h"
#include "core/result.h"
#include "output/print.h"

namespace kt::cmd {

// The request (its error ends the command first), then call (a callable taking
// the request and giving a Result), whose failure ends the command with
// "<failure>: ..."; then the success line.
template <class Params, class Call>
Status changeWithLine(const RunContext& r, Result<Params> request, Call&& call,
                      std::string_view failure, std::string_view line) {
  if (!request) return std::move(request).error();
  auto answer = call(*request);
  if (!answer) return wrap(failure, std::move(answer).error());
  output::Success(r.io(), line);
  return {};
}

}  // namespace kt::cmd
