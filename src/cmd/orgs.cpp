/*
 * Builds the organizations command group, aliased orgs, which shows help when run alone.
 */
#include "cmd/orgs.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newOrgsCommand(Runtime& /*rt*/) {
  auto cmd = std::make_unique<cli::Command>("organizations", "Manage organizations");
  cmd->aliases = {"orgs"};
  cmd->run = cli::showHelp;
  return cmd;
}

}  // namespace kt::cmd
