// kt tasks guide: the domain reference of boards, tasks, priorities and statuses.
#include "cmd/tasks/subcommands.h"
#include "output/style.h"

namespace kt::cmd::tasks {
namespace {

// The short long-help text; the full reference is the page built by guidePage.
constexpr std::string_view kGuideLong =
    "Show the domain reference for task boards, tasks, priorities and statuses.";

// The codes are those of the task label functions: each right-aligned in five
// columns, three blanks, the word.
const HelpPage& guidePage() {
  // The function-local static is built on the first call and reused afterwards. The returned
  // reference stays valid for the rest of the program.
  static const HelpPage kPage = page({
      {blank(), heading("TASKS DOMAIN REFERENCE"), blank(),
       text("  Tasks are lightweight to-do items organized into boards. Each member can\n"
            "  have several boards, and each board holds an ordered list of tasks.\n")},
      {blank(), heading("ENTITIES"), blank(), heading("  TaskBoard", output::BoldStyle),
       columns({19, 11},
               {{"id", "ULID", "Board identifier"},
                {"organization_id", "ULID", "Parent organization"},
                {"member_id", "ULID", "Owning member"},
                {"title", "string", "Board name"}},
               "    "),
       blank(), heading("  Task", output::BoldStyle),
       columns({22, 10},
               {{"id", "ULID", "Task identifier"},
                {"board_id", "ULID", "Parent board"},
                {"title", "string", "Task title"},
                {"description", "string", "Optional detailed description"},
                {"scheduled_priority", "integer", "Scheduling bucket (see below)"},
                {"status", "integer", "Task status (see below)"},
                {"due_date", "date", "Optional due date (YYYY-MM-DD)"}},
               "    ")},
      {blank(), heading("SCHEDULED PRIORITY"), blank(),
       text("    0   None\n"
            "   10   Today\n"
            "   20   This Week\n"
            "   30   This Month\n"
            "   40   Next Month\n"
            "   50   Later\n")},
      {blank(), heading("TASK STATUS"), blank(),
       text("    0   Open\n"
            "    1   In Progress\n"
            "    2   Done\n")},
      {blank(), muted("Run 'kt tasks <command> -h' for detailed options and data fields."),
       blank()},
  });
  // Every call returns the same page object, so callers share it and must not need a fresh copy.
  return kPage;
}

}  // namespace

Subcommand guideCommand() {
  // guide turns the short text, the reference page and kGuideLong into the guide subcommand. The
  // page is built here on the first call of guideCommand.
  return guide("Domain reference for tasks", guidePage(), kGuideLong);
}

}  // namespace kt::cmd::tasks
