// kt members update-roles, update-manager, update-unit and update-employment.
#include "cmd/members/change.h"
#include "cmd/members/flags.h"
#include "cmd/members/subcommands.h"

namespace kt::cmd::members {
namespace {

// The FIELDS section names the --role flag that updateRolesCommand declares through kRoles.
constexpr std::string_view kUpdateRolesLong =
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

constexpr std::string_view kUpdateManagerLong =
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

constexpr std::string_view kUpdateUnitLong =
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

constexpr std::string_view kUpdateEmploymentLong =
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

// Role names in the body are put in canonical form before the record is decoded, so spellings such
// as "people ops" reach the request canonically.
Status runMembersUpdateRoles(RunContext& r) {
  return changeMember(r, r.requestWithCanonicalRoles<api::UpdateMemberRolesParams>(),
                      &api::Client::UpdateMemberRoles, "updating roles", "roles updated");
}

// The decoded record is checked by checkSent, and changeMember then overwrites its member_id with
// the positional argument.
Status runMembersUpdateManager(RunContext& r) {
  return changeMember(r, r.request<api::UpdateMemberManagerParams>(),
                      &api::Client::UpdateMemberManager, "updating manager", "manager updated");
}

// The unit comes from --unit-id (or --unit), --clear or --data; the flags take
// part in the clash check even when --data gives the body.
Result<api::UpdateMemberOrganizationalUnitParams> unitRequest(const RunContext& r) {
  // An empty --unit-id names no unit: it neither assigns one nor clashes with --clear.
  const bool unitGiven = r.given(kUnitID) && !r.value(kUnitID).empty();
  // --clear is read even when --data is set, because the clash check below comes first.
  const bool clear = r.value(kClear);
  // An empty --unit-id does not count as given, so "--unit-id '' --clear" clears without an error.
  if (unitGiven && clear) return Error("--unit-id and --clear are mutually exclusive");
  // The --data path decodes the body directly, without body() or checkSent. With --data and
  // --clear but no --unit-id there is no clash, and the request comes from --data while --clear is
  // ignored.
  if (!r.value(kData).empty()) {
    auto body = parseDataFlag(r.value(kData));
    if (!body) return std::move(body).error();
    return decodeBody<api::UpdateMemberOrganizationalUnitParams>(*body);
  }
  // When none of the three sources is present, the command fails with no request at all.
  if (!unitGiven && !clear) {
    return Error("provide --unit-id <id> to assign a unit, or --clear to remove it");
  }
  // With only --clear, the record keeps its default unit ID, which the API receives as no unit.
  api::UpdateMemberOrganizationalUnitParams request;
  if (unitGiven) request.OrganizationUnitID = r.value(kUnitID);
  return request;
}

Status runMembersUpdateUnit(RunContext& r) {
  // The ID is copied before the request is moved into changeMember. A failed request leaves it
  // empty.
  auto request = unitRequest(r);
  // No unit ID goes out as no key, which removes the member's unit.
  const std::string unitID = request ? request->OrganizationUnitID : "";
  // For example, --unit-id u7 gives the line "moved to unit u7", and --clear gives "org unit
  // cleared"; a unit ID that comes from --data is reported the same way.
  return changeMember(r, std::move(request), &api::Client::UpdateMemberOrganizationalUnit,
                      "updating org unit",
                      unitID.empty() ? "org unit cleared" : "moved to unit " + unitID);
}

// Only the fields given are sent, so dates left out stay as they are, as the long help describes.
Status runMembersUpdateEmployment(RunContext& r) {
  return changeMember(r, r.request<api::UpdateMemberEmploymentDetailsParams>(),
                      &api::Client::UpdateMemberEmploymentDetails, "updating employment details",
                      "employment details updated");
}

}  // namespace

// Each change command takes exactly one member ID and keeps the default Needs::OrgClient, so it
// runs only with an active organization and an API client.
Subcommand updateRolesCommand() {
  return {.use = "update-roles <member-id>",
          .shortText = "Update member roles",
          .longText = kUpdateRolesLong,
          .args = exactly(1),
          .flags = {field(kRoles,
                          "role to assign (repeatable: --role manager --role people operations)"),
                    dataFlag()},
          .run = runMembersUpdateRoles};
}

Subcommand updateManagerCommand() {
  return {.use = "update-manager <member-id>",
          .shortText = "Update member's manager",
          .longText = kUpdateManagerLong,
          .args = exactly(1),
          .flags = {field(kManagerMemberID, "member ID of the new manager"), dataFlag()},
          .run = runMembersUpdateManager};
}

// The unit flags are plain flags read by unitRequest, not by body(). The alias shares kUnitID's
// slot, so r.given(kUnitID) is also true for --unit.
Subcommand updateUnitCommand() {
  return {.use = "update-unit <member-id>",
          .shortText = "Set or clear a member's org unit",
          .longText = kUpdateUnitLong,
          .args = exactly(1),
          .flags = {flag(kUnitID, "org unit ID to assign (omit or use --clear to remove)"),
                    alias(kUnitID, "unit", "alias for --unit-id"),
                    flag(kClear, "remove the member's org unit assignment"), dataFlag()},
          .run = runMembersUpdateUnit};
}

// The three employment fields are optional one by one, but --data or at least one of them must
// provide a field the record carries, or checkSent fails.
Subcommand updateEmploymentCommand() {
  return {.use = "update-employment <member-id>",
          .shortText = "Update a member's employment details",
          .longText = kUpdateEmploymentLong,
          .args = exactly(1),
          .flags = {field(kEmployeeID, "employer-assigned employee identifier"),
                    field(kJoinDate, "join date (YYYY-MM-DD)"),
                    field(kLeaveDate, "leave date (YYYY-MM-DD)"), dataFlag()},
          .run = runMembersUpdateEmployment};
}

}  // namespace kt::cmd::members
