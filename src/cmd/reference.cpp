#include "cmd/reference.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newReferenceCommand(Runtime& /*rt*/) {
  auto cmd = std::make_unique<cli::Command>("reference", "Built-in reference documentation");
  // The reference works without configuration or sign-in.
  cmd->persistentPreRun = [](cli::Command&, const cli::Args&) -> Status { return {}; };
  cmd->run = cli::showHelp;
  return cmd;
}

}  // namespace kt::cmd
