#include "cmd/tasks/tasks.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newTasksCommand(Runtime& /*rt*/) {
  auto cmd = std::make_unique<cli::Command>("tasks", "Manage task boards and tasks");
  cmd->run = cli::showHelp;
  return cmd;
}

}  // namespace kt::cmd
