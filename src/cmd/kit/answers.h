#pragma once
// The shape of a command that shows the platform's answer as it came, with no
// display record in between: the failure wrapped in the command's phrase, the
// answered record as JSON under --output json, else the command's own view of
// it (key/value lines, or a success line and notes after a change).
//
//   return showAnswer(r, r.api().StartHrisSync(r.org), "starting HRIS sync",
//                     [&](const api::HrisSyncStarted& started) { ... });
#include <string_view>
#include <type_traits>
#include <utility>

#include "api/common.h"
#include "cmd/kit/subcommand.h"
#include "core/result.h"
#include "output/print.h"

namespace kt::cmd {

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

}  // namespace kt::cmd
