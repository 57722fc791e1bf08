#pragma once
// `organizations use [org-id]`: makes an organization the active one.
#include <memory>

#include "cli/command.h"
#include "cmd/kit/runtime.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newOrgsUseCommand(Runtime& rt);

}  // namespace kt::cmd
