#pragma once
// The `engagement` command group: the surveys of the active organization, the
// automatic survey schedule, the group page and the domain guide.
#include <memory>

#include "cli/command.h"
#include "cmd/kit/runtime.h"

namespace kt::cmd {

// The group with its subcommands, whose run functions act on rt.
std::unique_ptr<cli::Command> newEngagementCommand(Runtime& rt);

}  // namespace kt::cmd
