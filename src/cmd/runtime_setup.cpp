#include "cmd/runtime_setup.h"

#include <fmt/format.h>

#include "core/quote.h"

namespace kt::cmd {

Status initializeRuntime(Runtime& rt, const cli::Command& /*command*/) {
  // --output and --organization are bound to rt: the format defaults to
  // "table" and the organization to empty unless given.
  if (rt.outputFormat != "table" && rt.outputFormat != "json" && rt.outputFormat != "card") {
    return Error(fmt::format("invalid output format {}: must be table, json, or card",
                             core::quote(rt.outputFormat)));
  }
  return {};
}

}  // namespace kt::cmd
