#include "cmd/hris/hris.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newHrisCommand(Runtime& /*rt*/) {
  auto cmd = std::make_unique<cli::Command>("hris", "Inspect HRIS member sync");
  cmd->run = cli::showHelp;
  return cmd;
}

}  // namespace kt::cmd
