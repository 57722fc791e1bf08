// kt support staff list, add and remove: who may work the support queue.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "api/client.h"
#include "cmd/kit/shapes.h"
#include "cmd/support/subcommands.h"
#include "cmd/support/support.h"

namespace kt::cmd::support {

// Declared extern in subcommands.h; support.cpp copies it into the staff subgroup's long help.
const std::string_view kStaffLong =
    R"(Manage the active support staff. Super admins only.

Active support staff can read and answer every organization's tickets, so keep
the list short.)";

namespace {

constexpr std::string_view kListLong =
    R"(List the accounts allowed to work the support queue. Super admins only.

EXAMPLES
       List the support staff:

          kt support staff list

       Print them as JSON:

          kt support staff list --output json)";

constexpr std::string_view kAddLong =
    R"(Make an account active support staff: it may then read and answer every
organization's tickets. Adding an account that is already active support staff
changes nothing. Super admins only.

EXAMPLES
       Add an account:

          kt support staff add <account-id>)";

constexpr std::string_view kRemoveLong =
    R"(Remove an account from the active support staff, which takes away its access
to the support queue. Super admins only.

EXAMPLES
       Remove an account:

          kt support staff remove <account-id>)";

// The call goes through withoutOrg, because the support commands need the API client but no active
// organization.
Status runSupportStaffList(RunContext& r) {
  api::ListSupportStaffParams request;
  request.ListParams = listParams(r);
  return listRecords(r, request, withoutOrg(r, &api::Client::ListSupportStaff),
                     ListView<api::SupportStaff>{
                         .fetching = "fetching support staff",
                         .parsing = "parsing support staff",
                         .empty = "No support staff. Only super admins can work the queue.",
                         .headers = {"ACCOUNT ID", "NAME", "EMAIL", "ADDED"},
                         .row =
                             [](const api::SupportStaff& s) {
                               // Cells follow the header order. NAME and EMAIL fall back to "-"
                               // when the record carries no account, and ADDED is InsertedAt as
                               // the server returned it.
                               return std::vector<std::string>{
                                   s.AccountID, supportStaffAccountName(s),
                                   supportStaffAccountEmail(s), s.InsertedAt};
                             },
                         .count = "{} support staff",
                         // The whole list is shown: --match is not applied here.
                         .match = false,
                     });
}

// add and remove: the operation on the account named by the argument, and the
// success line naming the account's e-mail.
template <class Op>
RunFunction changesStaff(Op op, std::string_view failure, std::string_view done) {
  // failure and done are string_views captured by value, so what they point at must outlive the
  // returned function. The string literals passed by add and remove do.
  return [op, failure, done](RunContext& r) {
    // Add and remove both send this same AddSupportStaffParams request, holding only the account
    // ID, to whichever client method was bound as op.
    api::AddSupportStaffParams request;
    // The one account ID argument; the exactly(1) rule of add and remove guarantees there is one.
    request.AccountID = r.arg();
    return change(r, Result<api::AddSupportStaffParams>(std::move(request)), withoutOrg(r, op),
                  failure, [done](const api::SupportStaff& s) {
                    // The e-mail comes from the record the server returned. With no account on it
                    // the line reads, for example, "- can no longer work the support queue".
                    return fmt::format("{} {}", supportStaffAccountEmail(s), done);
                  });
  };
}

}  // namespace

// No argument rule is set here, unlike add and remove, which each demand exactly one account ID.
Subcommand staffListCommand() {
  return {.use = "list",
          .shortText = "List the active support staff",
          .longText = kListLong,
          .needs = Needs::APIClient,
          .run = runSupportStaffList};
}

// Adding an account that is already active staff is described by its help as changing nothing, and
// it still prints the success line.
Subcommand staffAddCommand() {
  return {.use = "add <account-id>",
          .shortText = "Make an account active support staff",
          .longText = kAddLong,
          .args = exactly(1),
          .needs = Needs::APIClient,
          .run = changesStaff(&api::Client::AddSupportStaff, "adding support staff",
                              "can now work the support queue")};
}

Subcommand staffRemoveCommand() {
  return {.use = "remove <account-id>",
          .shortText = "Remove an account from the active support staff",
          .longText = kRemoveLong,
          .args = exactly(1),
          .needs = Needs::APIClient,
          .run = changesStaff(&api::Client::RemoveSupportStaff, "removing support staff",
                              "can no longer work the support queue")};
}

}  // namespace kt::cmd::support
