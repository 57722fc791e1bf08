#pragma once
// A change whose success line is followed by lines about the record the
// platform returned (its name and ID, a hint), for the create commands.
#include <string_view>
#include <utility>

#include "cmd/kit/subcommand.h"
#include "output/print.h"

namespace kt::cmd {

// Like change (shapes.h): the request's error first, then call, whose failure
// ends the command with "<failure>: ..."; under --output json the returned
// record as returned. Otherwise the success line, then after(returned record).
template <class Params, class Call, class After>
Status changeAndShow(const RunContext& r, Result<Params> request, Call&& call,
                     std::string_view failure, std::string_view success, After&& after) {
  if (!request) return std::move(request).error();
  auto answer = call(*request);
  if (!answer) return wrap(failure, std::move(answer).error());
  if (r.json()) return output::WriteJSON(r.io(), answer->Data);
  output::Success(r.io(), success);
  after(answer->Data);
  return {};
}

}  // namespace kt::cmd
