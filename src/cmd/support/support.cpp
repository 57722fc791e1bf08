#include "cmd/support/support.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newSupportCommand(Runtime& /*rt*/) {
  auto cmd = std::make_unique<cli::Command>("support", "Kestrine support — customer tickets");
  cmd->run = cli::showHelp;
  return cmd;
}

}  // namespace kt::cmd
