#include "cmd/members/help.h"

#include <fmt/format.h>

#include <string>

#include "output/print.h"
#include "output/style.h"

namespace kt::cmd {

void printMembersHelp(const output::IO& io) {
  struct Row {
    std::string_view left, text;
  };
  static constexpr Row kView[] = {
      {"list", "List all members in the organization."},
      {"get", "Get a single member by ID."},
      {"get-for-account", "Look up the member record for an account."},
      {"reporting-line", "Show the chain of managers to the top of the org."},
      {"show", "Rich profile with manager, reports, and reporting line."},
      {"show-reporting-lines", "Tree view of the full reporting structure."},
  };
  static constexpr Row kFlows[] = {
      {"Find someone by name", "kt members list --match 'Pat Example'"},
      {"List one org unit", "kt members list --unit-id <unit-id>"},
      {"Inspect one member", "kt members get <member-id>"},
      {"Find their manager", "kt members reporting-line <member-id>"},
  };
  static constexpr Row kActions[] = {
      {"create", "Create a new member linked to an existing account."},
      {"disable", "Disable a member. Preserves all data."},
      {"enable", "Re-enable a disabled member."},
      {"update-status", "Set a member to active or disabled."},
      {"update-roles", "Set a member's roles."},
      {"update-manager", "Set a member's manager."},
      {"update-unit", "Set or clear a member's org unit."},
      {"update-employment", "Set employee ID, join date, and leave date."},
      {"add-job", "Add a job to a member's job history."},
      {"update-job", "Update a job in a member's job history."},
      {"remove-job", "Remove a job from a member's job history."},
  };

  std::string page = "\n";
  const auto heading = [&](std::string_view title) {
    page += io.render(output::SectionStyle, title) + "\n";
  };
  const auto section = [&](std::string_view title, const auto& rows) {
    page += "\n";
    heading(title);
    page += "\n";
    for (const auto& row : rows) page += fmt::format("  {:<24}{}\n", row.left, row.text);
  };
  heading("MEMBERS");
  page +=
      "  A member is a person within an organization, linked to an account (their login\n"
      "  identity), with roles, a job profile, an org unit and optionally a manager.\n"
      "  All commands work on the active organization.\n";
  section("VIEW", kView);
  section("COMMON FLOWS", kFlows);
  section("ACTIONS", kActions);
  page += "\n";
  io.writeOut(page);
  output::Muted(io,
                "Run 'kt reference entities' for the full field reference, status codes, and "
                "business rules.");
  output::Muted(io, "Run 'kt members <command> -h' for detailed options and data fields.");
  io.writeOut("\n");
}

namespace members_help {

const std::string_view kList =
    R"(List all members of the active organization with their roles, job title,
org unit and manager. --unit-id narrows the list to one org unit; the global
--match keeps the members whose record matches a pattern.

EXAMPLES
       List all members:

          kt members list

       Find someone by name:

          kt members list --match 'Pat Example'

       List the members of one org unit:

          kt members list --unit-id <unit-id>

       Print the members as JSON:

          kt members list --output json)";

const std::string_view kGet =
    R"(Show one member in a describe-style view: name, account, status, roles and
dates, then the job history (the current job marked), the org unit and the
manager.

EXAMPLES
       Show a member:

          kt members get <member-id>

       Print the member as JSON:

          kt members get <member-id> --output json)";

const std::string_view kGetForAccount =
    R"(Look up the member that an account has in the active organization: the same
member record as 'kt members get', found by account ID instead of member ID.

EXAMPLES
       Find the member of an account:

          kt members get-for-account <account-id>)";

const std::string_view kCreate =
    R"(Create a new member: link an existing account, which has no member in the
active organization yet, to the organization. Requires the system_administrator
or people_operations role.

FIELDS
       --account-id <id> (string, required)
          The account to create a membership for.

       --role <role> (string, repeatable)
          A role to assign: member, manager, people_operations or
          system_administrator ("people ops" and "people_ops" are accepted).
          Default: member.

       --manager-member-id <id> (string)
          The member ID of this person's manager.

EXAMPLES
       Create a member with two roles:

          kt members create --account-id <account-id> --role member --role manager

       Create a member with a manager:

          kt members create --account-id <account-id> --manager-member-id <member-id>

       Legacy JSON form (still supported):

          kt members create --data '{"account_id": "<account-id>", "roles": ["member"]}')";

const std::string_view kUpdateStatus =
    R"(Set a member's status. Disabling keeps all of the member's data (reviews,
accomplishments, OKRs); the member only loses access to the platform.
Requires the system_administrator or people_operations role. 'kt members
disable' and 'kt members enable' do the same in one word.

FIELDS
       --status <code> (integer, required)
          0 (Active) or 1 (Disabled).

EXAMPLES
       Disable a member:

          kt members update-status <member-id> --status 1

       Prefer the shortcuts:

          kt members disable <member-id>
          kt members enable <member-id>)";

const std::string_view kDisable =
    R"(Disable a member. The member loses access to the platform; all of its data
(reviews, accomplishments, OKRs) is kept. Requires the system_administrator or
people_operations role.

EXAMPLES
       Disable a member:

          kt members disable <member-id>)";

const std::string_view kEnable =
    R"(Enable a disabled member, which gives it access to the platform again with
all of its data. Requires the system_administrator or people_operations role.

EXAMPLES
       Enable a member:

          kt members enable <member-id>)";

const std::string_view kUpdateRoles =
    R"(Set a member's roles. Roles add up: a member may hold several. Requires the
system_administrator or people_operations role.

FIELDS
       --role <role> (string, repeatable)
          A role to assign: member, manager, people_operations or
          system_administrator ("people ops" and "people_ops" are accepted).

EXAMPLES
       Make a member a manager:

          kt members update-roles <member-id> --role member --role manager

       Legacy JSON form (still supported):

          kt members update-roles <member-id> --data '{"roles": ["member", "people_operations"]}')";

const std::string_view kUpdateManager =
    R"(Set a member's manager, who must be another member of the same organization.
Company-wide review cycles create manager reviews from the manager at publish
time; a change during a cycle does not move existing reviews. Requires the
system_administrator or people_operations role.

FIELDS
       --manager-member-id <id> (string, required)
          The member ID of the new manager.

EXAMPLES
       Set a manager:

          kt members update-manager <member-id> --manager-member-id <manager-id>

       Legacy JSON form (still supported):

          kt members update-manager <member-id> --data '{"manager_member_id": "<manager-id>"}')";

const std::string_view kUpdateUnit =
    R"(Assign a member to an org unit, or clear the assignment with --clear. The unit
must be an existing unit of the same organization. Requires the
people_operations role or a staff account.

FIELDS
       --unit-id <id> (string)
          The org unit to assign (--unit is another name for it).

       --clear (boolean)
          Remove the member's org unit assignment.

EXAMPLES
       Move a member to a unit:

          kt members update-unit <member-id> --unit-id <unit-id>

       Clear the unit:

          kt members update-unit <member-id> --clear

       Legacy JSON form (still supported):

          kt members update-unit <member-id> --data '{"organization_unit_id": "<unit-id>"}')";

const std::string_view kUpdateEmployment =
    R"(Set a member's employee ID, join date and leave date. Only the values given
change; a leave date must not be before the join date. Requires the
people_operations role or a staff account.

FIELDS
       --employee-id <id> (string)
          The employer-assigned employee identifier.

       --join-date <date> (string, YYYY-MM-DD)
          The date the member joined.

       --leave-date <date> (string, YYYY-MM-DD)
          The date the member left or leaves.

EXAMPLES
       Record a join date and an employee ID:

          kt members update-employment <member-id> --join-date 2024-03-01 --employee-id E-1042

       Legacy JSON form (still supported):

          kt members update-employment <member-id> --data '{"leave_date": "2025-06-30"}')";

const std::string_view kAddJob =
    R"(Add a job to a member's job history. The job with the most recent start date
is the member's current job and gives its job title. Requires the
people_operations role or a staff account.

FIELDS
       --title <title> (string, required)
          The job title.

       --start-date <date> (string, required, YYYY-MM-DD)
          The date the job started.

       --employment-type <type> (string)
          For example full_time, part_time or contractor.

       --job-profile-id <id> (string)
          A job profile of the organization to link.

EXAMPLES
       Add a job:

          kt members add-job <member-id> --title 'Senior Engineer' --start-date 2024-04-01 --employment-type full_time

       Legacy JSON form (still supported):

          kt members add-job <member-id> --data '{"title": "Senior Engineer", "start_date": "2024-04-01"}')";

const std::string_view kUpdateJob =
    R"(Update a job in a member's job history: only the fields given change. The job
IDs are listed by 'kt members get <member-id>'. Requires the people_operations
role or a staff account.

FIELDS
       --member-job-id <id> (string, required)
          The job to update.

       --title <title> (string)
          The job title.

       --start-date <date> (string, YYYY-MM-DD)
          The date the job started.

       --employment-type <type> (string)
          For example full_time, part_time or contractor.

       --job-profile-id <id> (string)
          A job profile of the organization to link.

EXAMPLES
       Correct a start date:

          kt members update-job <member-id> --member-job-id <job-id> --start-date 2024-05-01

       Legacy JSON form (still supported):

          kt members update-job <member-id> --data '{"member_job_id": "<job-id>", "title": "Staff Engineer"}')";

const std::string_view kRemoveJob =
    R"(Remove a job from a member's job history. The job IDs are listed by
'kt members get <member-id>'. Requires the people_operations role or a staff
account.

FIELDS
       --member-job-id <id> (string, required)
          The job to remove.

EXAMPLES
       Remove a job:

          kt members remove-job <member-id> --member-job-id <job-id>

       Legacy JSON form (still supported):

          kt members remove-job <member-id> --data '{"member_job_id": "<job-id>"}')";

const std::string_view kReportingLine =
    R"(Show the chain of managers from a member up to the top of the organization,
each level with its name and job title.

EXAMPLES
       Show a member's reporting line:

          kt members reporting-line <member-id>)";

}  // namespace members_help

}  // namespace kt::cmd
