#pragma once
// The `tasks` command group: the task boards of a member and the tasks on a
// board, with the group page and the domain guide.
#include <memory>

#include "cli/command.h"
#include "cmd/kit/runtime.h"

namespace kt::cmd {

// The group with its subcommands, whose run functions act on rt.
std::unique_ptr<cli::Command> newTasksCommand(Runtime& rt);

}  // namespace kt::cmd
