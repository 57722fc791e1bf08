#pragma once
// The root's pre-run step: prepares the runtime for the command about to run.
#include "cli/command.h"
#include "cmd/kit/runtime.h"
#include "core/result.h"

namespace kt::cmd {

// Loads the configuration (through rt.configStore, the file-backed store at its
// default path unless one is set), settles the output format and the
// organization (a flag given on the command line wins over the profile) and,
// when the profile holds a base URL and session cookies, builds the session
// client and the API client. Fails with the store's load error, or with
// "invalid output format %q: must be table, json, or card" for any format
// other than "table", "json" or "card".
Status initializeRuntime(Runtime& rt, const cli::Command& command);

}  // namespace kt::cmd
