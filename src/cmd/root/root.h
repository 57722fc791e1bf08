#pragma once
// The root command `kt`, the entry point's run of one command line and the
// mapping of errors to hint lines, advice lines and exit codes.
#include <memory>

#include "cli/command.h"
#include "cmd/kit/runtime.h"
#include "core/error.h"
#include "core/result.h"
#include "output/io.h"

namespace kt::cmd {

// The runtime of this process.
Runtime& processRuntime();

// The root with its five global flags bound to rt, its pre-run step and the
// fourteen command groups.
std::unique_ptr<cli::Command> newRootCommand(Runtime& rt);

// The root as a run of the command line needs it: when the command line names
// a group, the root holds that group alone, so that a command builds and
// touches none of the other groups' commands; otherwise (help, completion, an
// unknown word, a bare `kt`) it is newRootCommand's whole tree. The group the
// parser descends into is the same either way.
std::unique_ptr<cli::Command> newRootCommandFor(Runtime& rt, const cli::Args& args);

// Runs one command line (without the program name) on rt and ends it with
// reportResult. Returns the exit code.
int executeCommandLine(Runtime& rt, const cli::Args& args);

// How a run ends: a failed command goes to reportFailure; a command that
// succeeded while a write to standard output failed fails with "write to
// standard output failed", reported once, except when the reader of a pipe
// closed it early, which ends the run with 1 and no message. Returns the exit
// code.
int reportResult(const output::IO& io, const Status& status);

// What the entry point does with a failed command: prints the error on
// standard error (its message as one line, then the lines kt itself adds
// below some errors: the parser's suggestions, the upgrade instructions), at
// most one hint, and the advice for a status 401 or 403 of either client;
// returns the exit code.
int reportFailure(const output::IO& io, const Error& err);

// The program's entry: runs the process's command line on processRuntime()
// with the process's standard streams and returns the process status.
int Execute(int argc, char** argv);

// Prints at most one hint line (muted, standard output) for a known mistake.
void printCommandHint(const output::IO& io, const Error& err);

// 0 for success; 2 not signed in (401 or "not authenticated"/"not
// configured"), 3 for 403, 4 for 404, 5 for 429, 6 for an upgrade demand,
// 1 for anything else.
int exitCodeForError(const Status& status);

}  // namespace kt::cmd
