#include "cmd/engagement/engagement.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newEngagementCommand(Runtime& /*rt*/) {
  auto cmd = std::make_unique<cli::Command>("engagement", "Manage engagement surveys");
  cmd->run = cli::showHelp;
  return cmd;
}

}  // namespace kt::cmd
