#pragma once
// The fields of command records that can only be computed when the process
// starts: the long help of `config set` (from the settable configuration keys),
// the root's long text (the styled banner), the entity short descriptions of the
// reference, the positional-argument rules of the commands in the tables below
// and the run functions that are made from a pair of words. Applied once to the
// built tree, before any command line is parsed.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "cmd/kit/runtime.h"

namespace kt::cmd {

// How many positional arguments a command accepts.
struct ArgCount {
  enum class Kind { Exactly, AtMost, Between };
  Kind kind;
  int min;
  int max;
};

// One command of the argument-rule tables: the path of its group below `kt`
// ("okrs check-ins"), its use text exactly as its record has it, and the count.
struct PositionalRule {
  std::string_view group;
  std::string_view use;
  ArgCount count;
};

std::span<const PositionalRule> positionalRules();

// The parser's rule for a count, with its standard messages.
cli::ArgRule argRuleFor(const ArgCount& count);

// Makes a command's run function from an action word and a done text.
using RunFunctionMaker = cli::RunFunc (*)(Runtime& rt, std::string_view action,
                                          std::string_view done);

// One command whose run function is made from a pair of words, such as
// `publish-cycle <cycle-id>` made by a lifecycle maker from "publish" and
// "published".
struct MadeRunFunction {
  std::string_view group;
  std::string_view use;
  RunFunctionMaker make;
  std::string_view action;
  std::string_view done;
};

const std::vector<MadeRunFunction>& madeRunFunctions();

// The long help text of `config set`, listing the settable configuration keys.
std::string configSetLongText();

// A row of the tables above that names no command of the tree: the full path
// ("kt okrs check-ins get") and why.
struct UnresolvedCommand {
  std::string path;
  std::string reason;
};

// Finds the command of a table row: the group path below root, then the
// subcommand whose use text is exactly use. nullptr, with the reason, when
// there is none.
cli::Command* resolveCommand(cli::Command& root, std::string_view group, std::string_view use,
                             std::string* reason = nullptr);

// Fills in every computed field on the tree under root, whose run functions act
// on rt. A table row whose command the tree does not hold is skipped and
// returned: the tree decides which commands exist, and while groups are still
// being built a missing command must not stop the program. The test of this
// file resolves every row, so a misspelt path or use text does not go unnoticed.
std::vector<UnresolvedCommand> initCommandDefinitions(cli::Command& root, Runtime& rt);

}  // namespace kt::cmd
