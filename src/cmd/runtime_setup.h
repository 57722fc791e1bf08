#pragma once
// The root's pre-run step: prepares the runtime for the command about to run.
#include "cli/command.h"
#include "cmd/runtime.h"
#include "core/result.h"

namespace kt::cmd {

// Settles the output format and the organization of rt for command, whose
// flags tell which global flags were given. Fails with
// "invalid output format %q: must be table, json, or card" for any format
// other than "table", "json" or "card".
Status initializeRuntime(Runtime& rt, const cli::Command& command);

}  // namespace kt::cmd
