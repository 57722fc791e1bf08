// The tasks group's own page, shown by `kt tasks`, `kt tasks boards` and
// `kt tasks --help`.
#include "cmd/tasks/subcommands.h"

namespace kt::cmd::tasks {

// Prints the tasks group's overview page. It is built once into a function-local static and then
// printed on every call.
void printTasksHelp(const output::IO& io) {
  // Every section is given the same 24, so the entries of all sections share one layout.
  static const HelpPage kPage = page({
      {blank(), heading("TASKS"),
       text("  Tasks are lightweight to-do items organized into boards. Each member can\n"
            "  have several boards, and each board holds tasks with priorities, statuses\n"
            "  and optional due dates.\n")},
      section("BOARDS", 24,
              {{"boards list", "List task boards for a member (defaults to you)"},
               {"boards create", "Create a new task board"}}),
      section("COMMON FLOWS", 24,
              {{"My boards", "kt tasks boards list"},
               {"Another member's boards", "kt tasks boards list <member-id>"},
               {"Tasks on a board", "kt tasks list <board-id>"},
               {"Board before tasks", "Use 'kt tasks boards list' first to discover a board ID"}}),
      section("TASKS", 24,
              {{"list <board-id>", "List tasks on a board"},
               {"get <task-id>", "Get task details (describe view)"}}),
      section("ACTIONS", 24,
              {{"create", "Create a task on a board"},
               {"update <task-id>", "Update a task's title, status, priority, or dates"},
               {"delete <task-id>", "Permanently delete a task"}}),
      section("REFERENCE", 24,
              {{"guide", "Domain reference \u2014 entities, statuses, priorities"}}),
      {blank(), muted("Run 'kt tasks <command> -h' for detailed options and data fields."),
       muted("Run 'kt tasks guide' for the full domain reference."), blank()},
  });
  // printPage writes the whole page to io's output in the order the parts were listed above.
  printPage(io, kPage);
}

}  // namespace kt::cmd::tasks
