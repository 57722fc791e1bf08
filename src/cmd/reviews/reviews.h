#pragma once
// The `reviews` command group: review cycles and their lifecycle, the cycle
// dashboards, reviews with their answers and actions, and the review tasks.
#include <memory>

#include "cli/command.h"
#include "cmd/kit/runtime.h"

namespace kt::cmd {

// The group with its subcommands, whose run functions act on rt.
std::unique_ptr<cli::Command> newReviewsCommand(Runtime& rt);

}  // namespace kt::cmd
