// kt tasks create, update and delete.
#include <fmt/format.h>

#include "api/client.h"
#include "cmd/kit/shapes.h"
#include "cmd/tasks/flags.h"
#include "cmd/tasks/subcommands.h"
#include "identity/display.h"

namespace kt::cmd::tasks {
namespace {

constexpr std::string_view kCreateLong =
    R"(Create a task on a board. Find the board ID with 'kt tasks boards list'.

FIELDS
       --board-id <id> (string, required)
          The board to create the task on.

       --title <title> (string, required)
          The task title.

       --scheduled-priority <code> (integer, required)
          The scheduling bucket: 0 (None), 10 (Today), 20 (This Week),
          30 (This Month), 40 (Next Month) or 50 (Later).

       --due-date <date> (string, YYYY-MM-DD)
          The date the task is due.

       --status <code> (integer)
          0 (Open), 1 (In Progress) or 2 (Done). Default: 0.

       --description <text> (string)
          Not stored by the platform: the flag is accepted and ignored with a
          warning.

EXAMPLES
       Create a task for today:

          kt tasks create --board-id <board-id> --title 'Write release notes' --scheduled-priority 10

       Create a task with a due date:

          kt tasks create --board-id <board-id> --title 'File taxes' --scheduled-priority 30 --due-date 2025-04-15

       Legacy JSON form (still supported):

          kt tasks create --data '{"board_id": "<board-id>", "title": "Write release notes", "scheduled_priority": 10}')";

constexpr std::string_view kUpdateLong =
    R"(Update a task: only the fields given change. A status of 0 reopens a task and
a scheduled priority of 0 unschedules it.

FIELDS
       --title <title> (string)
          The new title.

       --scheduled-priority <code> (integer)
          0 (None), 10 (Today), 20 (This Week), 30 (This Month), 40 (Next Month)
          or 50 (Later).

       --status <code> (integer)
          0 (Open), 1 (In Progress) or 2 (Done).

       --due-date <date> (string, YYYY-MM-DD)
          The new due date.

       --description <text> (string)
          Not stored by the platform: the flag is accepted and ignored with a
          warning.

EXAMPLES
       Mark a task done:

          kt tasks update <task-id> --status 2

       Reopen a task:

          kt tasks update <task-id> --status 0

       Move a task to next month:

          kt tasks update <task-id> --scheduled-priority 40

       Legacy JSON form (still supported):

          kt tasks update <task-id> --data '{"title": "Write the release notes", "status": 1}')";

constexpr std::string_view kDeleteLong =
    R"(Delete a task. Deletion is permanent: the task is removed from its board.

EXAMPLES
       Delete a task:

          kt tasks delete <task-id>)";

// The request comes from the field flags or from --data. The success line uses the title and ID of
// the returned task.
Status runTasksCreate(RunContext& r) {
  return change(r, r.request<api::CreateTaskParams>(), inOrg(r, &api::Client::CreateTask),
                "creating task", [](const api::Task& created) {
                  return lineFor<identity::Task>(
                      created, "Task created", [](const identity::Task& task) {
                        // TitleOrDash shows "-" for a missing title, for example "- (<id>)
                        // created".
                        return fmt::format("{} ({}) created", task.TitleOrDash(), task.ID);
                      });
                });
}

// The success line of a change of the task named by the argument: its title
// and ID when the returned task has a title, else the argument.
auto namedTask(const RunContext& r, std::string_view done) {
  // r is captured by reference, so the returned function must only be called while the RunContext
  // lives, as it is inside change.
  return [&r, done](const api::Task& returned) {
    const std::string label =
        lineFor<identity::Task>(returned, r.arg(), [&r](const identity::Task& task) {
          // A title counts as present only when TitleOrDash is not "-". A task whose title is
          // literally "-" therefore also falls back to the argument.
          return task.TitleOrDash() != "-" ? titleWithID(task.Title, task.ID) : r.arg();
        });
    // For example, namedTask(r, "deleted") ends the line with " deleted".
    return label + " " + std::string(done);
  };
}

Status runTasksUpdate(RunContext& r) {
  // The result may hold an error from reading the flags or --data. TaskID is set only when it
  // holds a request, and an error is passed on to change untouched.
  auto request = r.request<api::UpdateTaskParams>();
  // Assigned after parsing, so the task ID argument wins over any task ID given in --data.
  if (request) request->TaskID = r.arg();
  return change(r, std::move(request), inOrg(r, &api::Client::UpdateTask), "updating task",
                namedTask(r, "updated"));
}

// Delete takes no flags, so the request is built directly from the argument.
Status runTasksDelete(RunContext& r) {
  api::DeleteTaskParams request;
  request.TaskID = r.arg();
  return change(r, Result<api::DeleteTaskParams>(request), inOrg(r, &api::Client::DeleteTask),
                "deleting task", namedTask(r, "deleted"));
}

}  // namespace

// The description field is marked notSent, so it is accepted on the command line but left out of
// the request. dataFlag adds the legacy --data JSON form.
Subcommand createCommand() {
  return {.use = "create",
          .shortText = "Create a task",
          .longText = kCreateLong,
          .flags = {field(kBoardID, "board to create the task on (required)"),
                    field(kTitle, "task title (required)"),
                    field(kScheduledPriority,
                          "priority: 0=None, 10=Today, 20=This Week, 30=This Month, 40=Next "
                          "Month, 50=Later"),
                    field(kDescription, "detailed description").notSent(),
                    field(kDueDate, "due date (YYYY-MM-DD)"),
                    field(kStatus, "status: 0=Open, 1=In Progress, 2=Done"), dataFlag()},
          .run = runTasksCreate};
}

// Update uses the same field keys as create except board_id, so each name carries one value
// throughout the tasks group.
Subcommand updateCommand() {
  return {.use = "update <task-id>",
          .shortText = "Update a task",
          .longText = kUpdateLong,
          .args = exactly(1),
          .flags = {field(kTitle, "updated title"),
                    field(kDescription, "updated description").notSent(),
                    field(kScheduledPriority, "updated priority"), field(kStatus, "updated status"),
                    field(kDueDate, "updated due date (YYYY-MM-DD)"), dataFlag()},
          .run = runTasksUpdate};
}

// Delete declares no flags, and exactly(1) guarantees the task ID argument that runTasksDelete
// reads.
Subcommand deleteCommand() {
  return {.use = "delete <task-id>",
          .shortText = "Delete a task",
          .longText = kDeleteLong,
          .args = exactly(1),
          .run = runTasksDelete};
}

}  // namespace kt::cmd::tasks
