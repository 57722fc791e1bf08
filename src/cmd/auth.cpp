/*
 * Creates a bare "auth" command that only shows its help and has no subcommands attached.
 */
#include "cmd/auth.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newAuthCommand(Runtime& /*rt*/) {
  auto cmd = std::make_unique<cli::Command>("auth", "Authentication and identity");
  cmd->run = cli::showHelp;
  return cmd;
}

}  // namespace kt::cmd
