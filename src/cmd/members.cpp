#include "cmd/members.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newMembersCommand(Runtime& /*rt*/) {
  auto cmd = std::make_unique<cli::Command>("members", "Manage organization members");
  cmd->run = cli::showHelp;
  return cmd;
}

}  // namespace kt::cmd
