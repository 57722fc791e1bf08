#pragma once
// Pieces of the parser shared by execute and the built-in commands (`help`,
// `completion` and the hidden `__complete` that the shell scripts call).
#include <string>

#include "cli/command.h"

namespace kt::cli {

struct FoundCommand {
  Command* command;
  Args rest;  // the command line without the words that named the commands
};

// Walks down from root along the first non-flag word of each level.
FoundCommand findCommand(Command& root, Args args);
// The word of args that findCommand looks up first below cmd: the first one
// that is neither a flag nor a flag's value as cmd reads its flags, or "" when
// there is none.
std::string_view firstCommandWord(const Command& cmd, const Args& args);
// Sets the flags of cmd from args and returns the positional arguments.
Result<Args> parseFlags(Command& cmd, const Args& args);

// Adds `help`, `completion` and `__complete` to a root with subcommands,
// unless it has them already.
void addBuiltinCommands(Command& root);

// The completion candidates for a command line typed so far: words are the
// words after the program name, the last one being the word under the cursor.
// One candidate per line ("name<TAB>description"), then ":<directive>", where
// 4 asks the shell not to fall back to file names and 0 lets it.
std::string completionsFor(Command& root, const Args& words);

// The completion script of a shell ("bash", "zsh", "fish", "powershell") for
// the program name, or "" for another shell.
std::string completionScript(std::string_view shell, std::string_view program);

}  // namespace kt::cli
