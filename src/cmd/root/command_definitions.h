#pragma once
// The fields of command records that can only be computed when the process
// starts: the long help of `config set` (from the settable configuration keys),
// the root's long text (the styled banner) and the entity short descriptions of
// the reference. Applied once to the built tree, before any command line is
// parsed. (The argument rules stand with the commands they govern.)
#include <string>
#include <string_view>

#include "cli/command.h"
#include "cmd/kit/runtime.h"

namespace kt::cmd {

// The long help text of `config set`, listing the settable configuration keys.
std::string configSetLongText();

// Finds a command by the path of its group below root and its use text: the
// group path, then the subcommand whose use text is exactly use. nullptr, with
// the reason, when there is none.
cli::Command* resolveCommand(cli::Command& root, std::string_view group, std::string_view use,
                             std::string* reason = nullptr);

// Fills in every computed field on the tree under root: the root's long text
// (the styled banner, for rt's colour profile), the long help of `config set`
// when the tree holds it, and the entity descriptions of the reference when it
// holds the reference group.
void initCommandDefinitions(cli::Command& root, const Runtime& rt);

}  // namespace kt::cmd
