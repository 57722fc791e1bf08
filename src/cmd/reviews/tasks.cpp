// kt reviews tasks list, for-member and for-reporting-line: the review tasks
// of a cycle, of one member and of a manager's reporting line, all printed by
// one renderer.
#include <fmt/format.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "api/client.h"
#include "cmd/kit/shapes.h"
#include "cmd/reviews/default_cycle.h"
#include "cmd/reviews/lookups.h"
#include "cmd/reviews/subcommands.h"
#include "identity/labels.h"
#include "output/print.h"

namespace kt::cmd::reviews {

const std::string_view kTasksGroupLong =
    R"(Inspect the review tasks of a cycle. A cycle generates tasks, each one unit of
work with its own status, due date and, when it cannot start yet, the reason it
is blocked: submit a self review, write a manager review, share it, sign it.
These commands answer what is outstanding in a cycle and why.

The reviews a member must write themselves are listed by 'kt reviews list-tasks'.)";

namespace {

constexpr std::string_view kTaskListLong =
    R"(List every task of a review cycle across all members. The cycle defaults to
the latest active one; give it as the argument or with --cycle. Requires the
system_administrator or people_operations role.

EXAMPLES
       All tasks of the current cycle:

          kt reviews tasks list

       The blocked tasks of one cycle:

          kt reviews tasks list <cycle-id> --filter status=10)";

constexpr std::string_view kTaskForMemberLong =
    R"(List the review tasks one member owns. A Blocked task carries the reason it
cannot start yet. The cycle defaults to the latest active one; give it as the
second argument or with --cycle.

EXAMPLES
       A member's tasks in the current cycle:

          kt reviews tasks for-member <member-id>

       What a member is blocked on in one cycle:

          kt reviews tasks for-member <member-id> <cycle-id> --filter status=10)";

constexpr std::string_view kTaskForReportingLineLong =
    R"(List the review tasks of everyone reporting into a manager, directly or not,
to find where a cycle has stalled. The cycle defaults to the latest active one;
give it as the second argument or with --cycle.

EXAMPLES
       The tasks beneath a manager:

          kt reviews tasks for-reporting-line <manager-member-id>

       The blocked ones in one cycle:

          kt reviews tasks for-reporting-line <manager-member-id> <cycle-id> --filter status=10)";

// The member rule of the task table: the account name when known, else the
// ID, "-" for no ID.
std::string taskMember(const std::optional<MemberMap>& members, const std::string& id) {
  // An empty ID gives "-" without consulting the member map; any other ID goes through memberName.
  return id.empty() ? "-" : memberName(members, id);
}

std::string dueCell(const api::ReviewTask& task) {
  // An absent or empty date both give "-". The overdue mark is appended even then, so an overdue
  // task with no date reads "- (overdue)".
  std::string due = task.DueDate && !task.DueDate->empty() ? *task.DueDate : "-";
  if (task.IsOverdue) due += " (overdue)";
  return due;
}

// The arguments after the member: the optional cycle.
std::vector<std::string> afterFirst(const cli::Args& args) {
  // For for-member arguments ["m1", "c1"] this gives ["c1"], so requireCycleID sees only the
  // cycle. With ["m1"] it gives an empty list and the cycle falls back to --cycle or the default.
  return args.size() > 1 ? std::vector<std::string>(args.begin() + 1, args.end())
                         : std::vector<std::string>{};
}

// The tasks as the platform sent them: JSON of the API records, or a table
// with the count of tasks, blocked ones and overdue ones.
template <class Params, class Op>
Status listTasks(const RunContext& r, Params request, Op op, std::string_view fetching) {
  // The request is taken by value and receives the shared list parameters here, so each caller
  // sets only its own IDs.
  request.ListParams = listParams(r);
  // members, blocked and overdue live in this frame and are captured by reference, so lookup
  // writes them and row and footer read them while listRecords runs.
  std::optional<MemberMap> members;
  int blocked = 0, overdue = 0;
  return listRecords(
      r, request, inOrg(r, op),
      ListView<api::ReviewTask>{
          .fetching = fetching,
          .empty = "No review tasks found.",
          .headers = {"TASK", "OWNER", "REVIEWEE", "STATUS", "BLOCKED BY", "PHASE", "DUE"},
          .row =
              [&members](const api::ReviewTask& task) {
                return std::vector<std::string>{
                    identity::ReviewTaskTypeLabel(task.TaskType),
                    taskMember(members, task.OwnerMemberID),
                    taskMember(members, task.RevieweeMemberID),
                    identity::ReviewTaskStatusLabel(task.Status),
                    identity::ReviewTaskBlockedReasonLabel(task.BlockedReason),
                    identity::ReviewCyclePhaseLabel(task.CyclePhase),
                    dueCell(task)};
              },
          .lookup =
              [&](const std::vector<api::ReviewTask>& tasks) {
                // The member map is loaded once for the table. Tasks with Status 10 are counted as
                // blocked and IsOverdue tasks as overdue; a task can be counted in both.
                members = memberLookup(r);
                for (const auto& task : tasks) {
                  if (task.Status == 10) ++blocked;
                  if (task.IsOverdue) ++overdue;
                }
              },
          .footer =
              [&](std::size_t rows, bool) {
                // Zero counts are left out. For example, 5 rows with 2 blocked and 0 overdue give
                // "5 task(s), 2 blocked"; the second parameter is not used.
                std::string footer = fmt::format("{} task(s)", rows);
                if (blocked > 0) footer += fmt::format(", {} blocked", blocked);
                if (overdue > 0) footer += fmt::format(", {} overdue", overdue);
                return footer;
              },
      });
}

Status runRevTaskList(RunContext& r) {
  // Here the cycle may be the single positional argument.
  auto cycle = requireCycleID(r, r.args);
  if (!cycle) return std::move(cycle).error();
  api::ListReviewTasksParams request;
  request.ReviewCycleID = *cycle;
  return listTasks(r, request, &api::Client::ListReviewTasks, "fetching review tasks");
}

Status runRevTaskForMember(RunContext& r) {
  // The first argument is the member, so only the optional second argument can name the cycle.
  auto cycle = requireCycleID(r, afterFirst(r.args));
  if (!cycle) return std::move(cycle).error();
  api::ListReviewTasksForMemberParams request;
  request.MemberID = r.arg();
  request.ReviewCycleID = *cycle;
  return listTasks(r, request, &api::Client::ListReviewTasksForMember,
                   "fetching review tasks for member");
}

Status runRevTaskForReportingLine(RunContext& r) {
  // As in for-member, the first argument is the manager's member ID and the cycle is the optional
  // second.
  auto cycle = requireCycleID(r, afterFirst(r.args));
  if (!cycle) return std::move(cycle).error();
  api::ListReviewTasksForReportingLineParams request;
  request.ManagerMemberID = r.arg();
  request.ReviewCycleID = *cycle;
  return listTasks(r, request, &api::Client::ListReviewTasksForReportingLine,
                   "fetching review tasks for reporting line");
}

}  // namespace

// atMost(1) matches requireCycleID taking all of r.args as the cycle.
Subcommand taskListCommand() {
  return {.use = "list [cycle-id]",
          .shortText = "List all tasks in a review cycle",
          .longText = kTaskListLong,
          .args = atMost(1),
          .run = runRevTaskList};
}

// between(1, 2) guarantees that r.arg() has the member, and afterFirst receives at most the cycle.
Subcommand taskForMemberCommand() {
  return {.use = "for-member <member-id> [cycle-id]",
          .shortText = "List review tasks owned by one member",
          .longText = kTaskForMemberLong,
          .args = between(1, 2),
          .run = runRevTaskForMember};
}

// The argument rule is the same as for-member, with the manager in place of the member.
Subcommand taskForReportingLineCommand() {
  return {.use = "for-reporting-line <manager-member-id> [cycle-id]",
          .shortText = "List review tasks across a manager's reporting line",
          .longText = kTaskForReportingLineLong,
          .args = between(1, 2),
          .run = runRevTaskForReportingLine};
}

}  // namespace kt::cmd::reviews
