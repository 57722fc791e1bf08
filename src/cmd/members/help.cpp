// The members group's own page, shown by `kt members` and `kt members --help`.
#include "cmd/members/subcommands.h"

namespace kt::cmd::members {

// The page is built once, on the first call, into a function-local static. Every later call
// returns a reference to that same object, so the reference stays valid for the rest of the
// program.
const HelpPage& helpPage() {
  // The VIEW and ACTIONS sections hold seventeen entries, one for each subcommand that
  // newMembersCommand adds. Adding or renaming a subcommand means changing this page as well.
  // COMMON FLOWS instead pairs a task with a sample command line.
  static const HelpPage kPage = page({
      {blank(), heading("MEMBERS"),
       text("  A member is a person within an organization, linked to an account (their login\n"
            "  identity), with roles, a job profile, an org unit and optionally a manager.\n"
            "  All commands work on the active organization.\n")},
      section("VIEW", 24,
              {{"list", "List all members in the organization."},
               {"get", "Get a single member by ID."},
               {"get-for-account", "Look up the member record for an account."},
               {"reporting-line", "Show the chain of managers to the top of the org."},
               {"show", "Rich profile with manager, reports, and reporting line."},
               {"show-reporting-lines", "Tree view of the full reporting structure."}}),
      section("COMMON FLOWS", 24,
              {{"Find someone by name", "kt members list --match 'Pat Example'"},
               {"List one org unit", "kt members list --unit-id <unit-id>"},
               {"Inspect one member", "kt members get <member-id>"},
               {"Find their manager", "kt members reporting-line <member-id>"}}),
      section("ACTIONS", 24,
              {{"create", "Create a new member linked to an existing account."},
               {"disable", "Disable a member. Preserves all data."},
               {"enable", "Re-enable a disabled member."},
               {"update-status", "Set a member to active or disabled."},
               {"update-roles", "Set a member's roles."},
               {"update-manager", "Set a member's manager."},
               {"update-unit", "Set or clear a member's org unit."},
               {"update-employment", "Set employee ID, join date, and leave date."},
               {"add-job", "Add a job to a member's job history."},
               {"update-job", "Update a job in a member's job history."},
               {"remove-job", "Remove a job from a member's job history."}}),
      {blank(),
       muted("Run 'kt reference entities' for the full field reference, status codes, and "
             "business rules."),
       muted("Run 'kt members <command> -h' for detailed options and data fields."), blank()},
  });
  // Returns the shared static, so no copy of the page is made per call.
  return kPage;
}

}  // namespace kt::cmd::members
