// kt tasks list and kt tasks get.
#include "api/client.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/shapes.h"
#include "cmd/tasks/subcommands.h"
#include "identity/display.h"

namespace kt::cmd::tasks {
namespace {

// Shown by requireBoardID for any argument count other than one, so an extra argument gets this
// message too.
constexpr std::string_view kBoardIDRequired =
    "board-id is required \u2014 run 'kt tasks boards list' first, then 'kt tasks list "
    "<board-id>'";

// The list subcommand's help. The --sort and --filter values in its examples reach the request
// through listParams.
constexpr std::string_view kListLong =
    R"(List the tasks on a board, with their status, scheduled priority and due date.
Find the board ID with 'kt tasks boards list'. The global --sort and --filter
are sent to the platform; --match keeps the tasks whose record matches.

EXAMPLES
       List the tasks on a board:

          kt tasks list <board-id>

       Only the open tasks (status 0):

          kt tasks list <board-id> --filter status=0

       Only the tasks scheduled for today (priority 10):

          kt tasks list <board-id> --filter scheduled_priority=10

       Sort by priority:

          kt tasks list <board-id> --sort scheduled_priority

       Newest first:

          kt tasks list <board-id> --sort -inserted_at)";

// The get subcommand's help.
constexpr std::string_view kGetLong =
    R"(Show one task in a describe-style view: title, IDs, status, scheduled
priority, due date and when it was created and last updated.

EXAMPLES
       Show a task:

          kt tasks get <task-id>

       Print the task as JSON:

          kt tasks get <task-id> --output json)";

// Exactly one board ID, with the way to find one when it is missing.
Status requireBoardID(const cli::Command&, const cli::Args& args) {
  // Zero arguments and two or more arguments fail alike. For example, 'kt tasks list a b' is
  // refused with the same text.
  if (args.size() != 1) return Error(std::string(kBoardIDRequired));
  return {};
}

// Builds the request from the shared list settings plus the one positional board ID, then leaves
// fetching, parsing, the empty case and the table to listRecords.
Status runTasksList(RunContext& r) {
  api::ListTasksForBoardParams request;
  request.ListParams = listParams(r);
  request.BoardID = r.arg();

  const ListView<identity::Task> view{
      .fetching = "fetching tasks",
      .parsing = "parsing tasks",
      .empty = "No tasks found.",
      .headers = {"ID", "TITLE", "STATUS", "PRIORITY", "DUE DATE"},
      .row =
          [](const identity::Task& t) {
            // The cells follow the order of headers: ID, TITLE, STATUS, PRIORITY, DUE DATE. A
            // missing due date is shown through orDash.
            return std::vector<std::string>{t.ID, t.TitleOrDash(), t.StatusLabel(),
                                            t.PriorityLabel(), orDash(t.DueDate)};
          },
      .count = "{} task(s)",
  };
  // The view's strings are listRecords' messages for each stage and for an empty result, and count
  // is the format of the total line.
  return listRecords(r, request, inOrg(r, &api::Client::ListTasksForBoard), view);
}

// Every field goes through one entryKV, in a fixed order between two blank lines. Empty due,
// created and updated times are passed through orDash.
void printTaskDetail(const output::IO& io, const identity::Task& t) {
  io.writeOut("\n");
  const entryKV kv = newEntryKV();
  kv.print(io, "title", t.TitleOrDash());
  kv.print(io, "id", t.ID);
  kv.print(io, "board_id", t.BoardID);
  kv.print(io, "status", t.StatusLabel());
  kv.print(io, "priority", t.PriorityLabel());
  kv.print(io, "due_date", orDash(t.DueDate));
  kv.print(io, "created", orDash(t.InsertedAt));
  kv.print(io, "updated", orDash(t.UpdatedAt));
  io.writeOut("\n");
}

// The lambda captures r by reference so that the describe view is written to r.io().
// JSONForm::Display is the form passed for JSON output.
Status runTasksGet(RunContext& r) {
  api::GetTaskParams request;
  request.TaskID = r.arg();
  return showRecord<identity::Task>(r, inOrg(r, &api::Client::GetTask)(request), "fetching task",
                                    "parsing task", JSONForm::Display,
                                    [&](const identity::Task& t) { printTaskDetail(r.io(), t); });
}

}  // namespace

// Uses requireBoardID rather than exactly(1), so a missing board ID gets the message that points
// at 'kt tasks boards list'.
Subcommand listCommand() {
  return {.use = "list <board-id>",
          .shortText = "List tasks on a board",
          .longText = kListLong,
          .argCheck = requireBoardID,
          .run = runTasksList};
}

// The generic exactly(1) rule is enough here: one task ID, with no hint about where to find it.
Subcommand getCommand() {
  return {.use = "get <task-id>",
          .shortText = "Get a specific task",
          .longText = kGetLong,
          .args = exactly(1),
          .run = runTasksGet};
}

}  // namespace kt::cmd::tasks
