#include "cmd/tasks/tasks.h"

#include "cmd/tasks/subcommands.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newTasksCommand(Runtime& rt) {
  Group group(rt, "tasks", "Manage task boards and tasks");
  group.page(tasks::printTasksHelp);
  // `kt tasks boards` prints the tasks page too; its --help stays generated.
  Group boards = group.subgroup("boards", "Manage task boards");
  boards.runPrints(tasks::printTasksHelp);
  boards.add(tasks::boardsListCommand());
  boards.add(tasks::boardsCreateCommand());
  group.add(tasks::listCommand());
  group.add(tasks::getCommand());
  group.add(tasks::createCommand());
  group.add(tasks::updateCommand());
  group.add(tasks::deleteCommand());
  group.add(tasks::guideCommand());
  return group.release();
}

}  // namespace kt::cmd
