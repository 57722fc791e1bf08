#pragma once
// `organizations use [org-id]`: makes an organization the active one.
#include <memory>

#include "cli/command.h"
#include "cmd/kit/subcommand.h"

namespace kt::cmd {

namespace organizations {
Subcommand useCommand();
}

}  // namespace kt::cmd
