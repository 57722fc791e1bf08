#pragma once
// The `accounts` command group: the signed-in account, its display name, who
// manages a member's account, and the rich account view.
#include <memory>

#include "cli/command.h"
#include "cmd/kit/runtime.h"

namespace kt::cmd {

// The group with its subcommands, whose run functions act on rt.
std::unique_ptr<cli::Command> newAccountsCommand(Runtime& rt);

}  // namespace kt::cmd
