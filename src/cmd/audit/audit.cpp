#include "cmd/audit/audit.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newAuditCommand(Runtime& /*rt*/) {
  auto cmd = std::make_unique<cli::Command>("audit", "Inspect the organization audit log");
  cmd->run = cli::showHelp;
  return cmd;
}

}  // namespace kt::cmd
