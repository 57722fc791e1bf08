#include "cmd/okrs/okrs.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newOKRsCommand(Runtime& /*rt*/) {
  auto cmd = std::make_unique<cli::Command>(
      "okrs", "Manage OKRs — cycles, themes, objectives, key results, and check-ins");
  cmd->run = cli::showHelp;
  return cmd;
}

}  // namespace kt::cmd
