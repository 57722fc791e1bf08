#include "cmd/accomplishments/accomplishments.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newAccomplishmentsCommand(Runtime& /*rt*/) {
  auto cmd = std::make_unique<cli::Command>("accomplishments", "Manage accomplishment entries");
  cmd->aliases = {"acc"};
  cmd->run = cli::showHelp;
  return cmd;
}

}  // namespace kt::cmd
