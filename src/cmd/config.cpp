/*
 * Makes a bare config command whose run shows help; rt is unused.
 */
#include "cmd/config.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newConfigCommand(Runtime& /*rt*/) {
  auto cmd = std::make_unique<cli::Command>("config", "Manage CLI configuration");
  cmd->run = cli::showHelp;
  return cmd;
}

}  // namespace kt::cmd
