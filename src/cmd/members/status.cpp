// kt members create, update-status, disable and enable.
#include <fmt/format.h>

#include "cmd/members/change.h"
#include "cmd/members/flags.h"
#include "cmd/members/subcommands.h"

namespace kt::cmd {

namespace members {
namespace {

constexpr std::string_view kCreateLong =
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

constexpr std::string_view kUpdateStatusLong =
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

constexpr std::string_view kDisableLong =
    R"(Disable a member. The member loses access to the platform; all of its data
(reviews, accomplishments, OKRs) is kept. Requires the system_administrator or
people_operations role.

EXAMPLES
       Disable a member:

          kt members disable <member-id>)";

constexpr std::string_view kEnableLong =
    R"(Enable a disabled member, which gives it access to the platform again with
all of its data. Requires the system_administrator or people_operations role.

EXAMPLES
       Enable a member:

          kt members enable <member-id>)";

Status runMembersCreate(RunContext& r) {
  // The request comes from requestWithCanonicalRoles, built from the flags or --data. The success
  // line names the created member by memberLabel, or by its ID when memberLabel gives nothing, as
  // in "<id> created".
  return change(r, r.requestWithCanonicalRoles<api::CreateMemberParams>(),
                inOrg(r, &api::Client::CreateMember), "creating member",
                [](const api::Member& created) {
                  return lineFor<identity::Member>(
                      created, "Member created", [](const identity::Member& member) {
                        return memberLabel(member).value_or(member.ID) + " created";
                      });
                });
}

// The status change of the member named by the argument. The word of the
// success line follows the status the platform answered with, not the one
// asked for.
Status updateStatus(const RunContext& r, Result<api::UpdateMemberStatusParams> request) {
  // A request that failed to build keeps its error and goes on to change as it is. Only a built
  // request gets the member ID from the single argument, which replaces any MemberID it already
  // held.
  if (request) request->MemberID = r.arg();
  return change(r, std::move(request), inOrg(r, &api::Client::UpdateMemberStatus),
                "updating status", [&](const api::Member& answered) {
                  return lineFor<identity::Member>(
                      answered, r.arg() + " status updated", [&](const identity::Member& member) {
                        // When memberLabel gives nothing, the line falls back to the ID typed on
                        // the command line.
                        const std::string label = memberLabel(member).value_or(r.arg());
                        // Status 0 reads "enabled" and 1 reads "disabled". Any other code gets
                        // "status updated". Because the word comes from the answer, asking for 1
                        // but getting 0 back prints "<label> enabled".
                        if (member.Status == 0) return label + " enabled";
                        if (member.Status == 1) return label + " disabled";
                        return label + " status updated";
                      });
                });
}

Status runMembersUpdateStatus(RunContext& r) {
  // Here the status comes from --status or --data through r.request, unlike disable and enable,
  // which fix it in code.
  return updateStatus(r, r.request<api::UpdateMemberStatusParams>());
}

// disable and enable: update-status with the status fixed.
RunFunction setsStatus(std::int64_t status) {
  // The status is captured by value, so setsStatus(1) and setsStatus(0) each keep their own code.
  // The request holds only Status, no flags are read, and updateStatus adds the member ID.
  return [status](RunContext& r) {
    api::UpdateMemberStatusParams request;
    request.Status = status;
    return updateStatus(r, request);
  };
}

}  // namespace

// create takes no positional argument. Everything, including the legacy --data body, comes through
// its flags.
Subcommand createCommand() {
  return {.use = "create",
          .shortText = "Create a new member",
          .longText = kCreateLong,
          .flags = {field(kAccountID, "account ID to create a membership for"),
                    field(kRoles, "role to assign (repeatable: --role member --role manager)"),
                    field(kManagerMemberID, "member ID of this person's manager"), dataFlag()},
          .run = runMembersCreate};
}

Subcommand updateStatusCommand() {
  return {.use = "update-status <member-id>",
          .shortText = "Update member status",
          .longText = kUpdateStatusLong,
          .args = exactly(1),
          .flags = {field(kStatus, "new status: 0 (Active) or 1 (Disabled)", -1), dataFlag()},
          .run = runMembersUpdateStatus};
}

// disable and enable declare no flags. Their only input is the member ID, and the status is the
// one fixed by setsStatus.
Subcommand disableCommand() {
  return {.use = "disable <member-id>",
          .shortText = "Disable a member",
          .longText = kDisableLong,
          .args = exactly(1),
          .run = setsStatus(1)};
}

Subcommand enableCommand() {
  return {.use = "enable <member-id>",
          .shortText = "Enable a disabled member",
          .longText = kEnableLong,
          .args = exactly(1),
          .run = setsStatus(0)};
}

}  // namespace members
}  // namespace kt::cmd
