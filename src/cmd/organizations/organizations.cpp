#include "cmd/organizations/organizations.h"

#include "cmd/organizations/use.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newOrgsCommand(Runtime& rt) {
  auto cmd = std::make_unique<cli::Command>("organizations", "Manage organizations");
  cmd->aliases = {"orgs"};
  cmd->run = cli::showHelp;
  cmd->addCommand(newOrgsUseCommand(rt));
  return cmd;
}

}  // namespace kt::cmd
