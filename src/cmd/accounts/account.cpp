// kt accounts get, update-name and management.
#include <fmt/format.h>

#include <string>

#include "api/client.h"
#include "cmd/accounts/flags.h"
#include "cmd/accounts/subcommands.h"
#include "cmd/kit/client_setup.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/shapes.h"
#include "config/config.h"
#include "identity/identity.h"
#include "output/print.h"

namespace kt::cmd::accounts {
namespace {

namespace json = core::json;

constexpr std::string_view kGetLong =
    R"(Show your account: name, email, account ID and the number of organizations
you belong to, and the impersonation in force when there is one.

EXAMPLES
       Show your account:

          kt accounts get

       Print it as JSON:

          kt accounts get --output json)";

constexpr std::string_view kUpdateNameLong =
    R"(Update your account's display name. The name changes across all
organizations the account belongs to.

FIELDS
       --full-name <name> (string, required)
          The new display name.

EXAMPLES
       Set your name:

          kt accounts update-name --full-name "Pat Example"

       Legacy JSON form (still supported):

          kt accounts update-name --data '{"full_name": "Pat Example"}')";

constexpr std::string_view kManagementLong =
    R"(Show whether a member's account is managed by its organization. A managed
account is owned by the organization: the person cannot change their own
account name, and the output names the managing organization. This is the
first thing to check when someone reports that they cannot edit their own
profile.

EXAMPLES
       Check a member's account:

          kt accounts management <member-id>

       Print the answer as JSON:

          kt accounts management <member-id> --output json)";

// `accounts get --output json`, keys in sorted order.
struct AccountSummary {
  // The fields are declared in the same alphabetical order as their JSON keys.
  std::string Email;
  std::string FullName;
  std::string ID;
  std::int64_t OrgCount = 0;
  // The field table is built once, on the first call, and the same instance is returned
  // afterwards.
  static const json::Fields& jsonFields() {
    static const json::Fields f = json::fields(json::field<&AccountSummary::Email>("email"),
                                               json::field<&AccountSummary::FullName>("full_name"),
                                               json::field<&AccountSummary::ID>("id"),
                                               json::field<&AccountSummary::OrgCount>("org_count"));
    return f;
  }
};

// An active impersonation prints its own section and returns early. Without one, a warning is
// printed only when the active profile stores a non-empty impersonated member ID.
void printImpersonation(const Runtime& rt, const identity::MeResponse& me) {
  const output::IO& io = *rt.io;
  if (me.Impersonation) {
    const auto& imp = *me.Impersonation;
    output::Section(io, "Impersonation (active)");
    output::KeyValue(io, "As", fmt::format("{} ({})", imp.Account.FullName, imp.Account.Email));
    output::KeyValue(io, "Member ID", imp.Member.ID);
    output::KeyValue(io, "Roles", imp.Member.RolesLabel());
    return;
  }
  // Configured but not in force: the stored value as it stands, so that one of
  // blanks only, which is never applied, is reported too.
  if (rt.activeConfig && !rt.activeConfig->profile.ImpersonatedMemberID.empty()) {
    io.writeOut("\n");
    output::Warn(io, "Impersonation is configured, but the target member could not be loaded.");
  }
}

Status runAccountsGet(RunContext& r) {
  auto me = fetchMe(r.rt);
  if (!me) return std::move(me).error();
  // The organization count is the number of memberships in the session answer, widened to int64
  // for the OrgCount field.
  const auto count = static_cast<std::int64_t>(me->memberships().size());
  // The JSON path returns here, so impersonation is never part of the JSON output.
  if (r.json()) {
    return output::WriteJSON(
        r.io(), AccountSummary{me->Account.Email, me->Account.FullName, me->Account.ID, count});
  }
  output::Section(r.io(), "Account");
  output::KeyValue(r.io(), "Name", me->Account.FullName);
  output::KeyValue(r.io(), "Email", me->Account.Email);
  output::KeyValue(r.io(), "ID", me->Account.ID);
  output::KeyValue(r.io(), "Organizations", std::to_string(count));
  printImpersonation(r.rt, *me);
  r.io().writeOut("\n");
  return {};
}

Status runAccountsUpdateName(RunContext& r) {
  // The request is built before fetchMe, so an error in it returns without the session call being
  // made.
  auto request = r.request<api::UpdateAccountNameParams>();
  if (!request) return std::move(request).error();
  // The name is changed on the caller's own account.
  auto me = fetchMe(r.rt);
  if (!me) return std::move(me).error();
  // change receives the parsed request, the call that sends it, a label for its errors and the
  // success message built from the returned account.
  return change(
      r, std::move(request),
      [&](const api::UpdateAccountNameParams& p) {
        return r.api().UpdateAccountName(me->Account.ID, p);
      },
      "updating name", [](const api::Account&) { return "Account name updated"; });
}

Status runAccountsManagement(RunContext& r) {
  api::GetAccountManagementForMemberParams request;
  // The single argument required by exactly(1) becomes the member ID. The organization comes from
  // r.org.
  request.MemberID = r.arg();
  return showAnswer(r, r.api().GetAccountManagementForMember(r.org, request),
                    "fetching account management", [&r](const api::MemberAccountManagement& m) {
                      output::Section(r.io(), "Account Management");
                      output::KeyValue(r.io(), "Member ID", m.MemberID);
                      output::KeyValue(r.io(), "Managed", yesNo(m.IsManaged));
                      output::KeyValue(r.io(), "Can Update Account Name",
                                       yesNo(m.CanUpdateAccountName));
                      // The managing organization is optional, so its two rows appear only when
                      // the answer carries one.
                      if (m.ManagingOrganization) {
                        output::KeyValue(r.io(), "Managed By", m.ManagingOrganization->Name);
                        output::KeyValue(r.io(), "Managing Org ID", m.ManagingOrganization->ID);
                      }
                      r.io().writeOut("\n");
                    });
}

}  // namespace

Subcommand getCommand() {
  return {.use = "get",
          .shortText = "Show your account details",
          .longText = kGetLong,
          .needs = Needs::Nothing,
          .run = runAccountsGet};
}

Subcommand updateNameCommand() {
  return {.use = "update-name",
          .shortText = "Update your account name",
          .longText = kUpdateNameLong,
          .needs = Needs::APIClient,
          .flags = {field(kFullName, "the new display name"), dataFlag()},
          .run = runAccountsUpdateName};
}

Subcommand managementCommand() {
  return {.use = "management <member-id>",
          .shortText = "Show who manages a member's account",
          .longText = kManagementLong,
          .args = exactly(1),
          .run = runAccountsManagement};
}

}  // namespace kt::cmd::accounts
