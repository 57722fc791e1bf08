#pragma once
// The `config` command group.
#include <memory>

#include "cli/command.h"
#include "cmd/kit/runtime.h"

namespace kt::cmd {

// The group with its subcommands, whose run functions act on rt.
std::unique_ptr<cli::Command> newConfigCommand(Runtime& rt);

}  // namespace kt::cmd
