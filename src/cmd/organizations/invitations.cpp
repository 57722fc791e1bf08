// kt organizations invitations list, create and delete.
#include <fmt/format.h>

#include <chrono>
#include <string>
#include <vector>

#include "api/client.h"
#include "cmd/kit/shapes.h"
#include "cmd/organizations/flags.h"
#include "cmd/organizations/organizations.h"
#include "cmd/organizations/subcommands.h"
#include "core/time.h"
#include "identity/display.h"
#include "output/print.h"

namespace kt::cmd {

namespace {
// How long a new invitation stays open unless --expires-at says otherwise.
constexpr std::int64_t kInvitationLifetimeSeconds = 5 * 24 * 60 * 60;
}  // namespace

// Floors now to whole seconds, converts it with core::Time::fromSystem, adds
// kInvitationLifetimeSeconds (5*24*60*60 = 432000) and formats the result as RFC 3339. For
// example, a now of 09:30:00.7 on some day gives 09:30:00 on the fifth day after it.
std::string invitationExpiry(std::chrono::system_clock::time_point now) {
  // Whole seconds, cut down: the fraction of the current second is dropped.
  const auto whole = std::chrono::floor<std::chrono::seconds>(now);
  return core::Time::fromSystem(whole).addSeconds(kInvitationLifetimeSeconds).formatRFC3339();
}

// body arrives by value, so the keys added here never reach the caller's Body. The steps run in a
// fixed order: the default expiry is filled in, the roles are normalized, email is copied to
// recipient_email, and only then is the body decoded, so the decoded params see every change.
Result<api::CreateOrganizationInvitationParams> invitationRequest(
    Body body, std::chrono::system_clock::time_point now) {
  // Only a missing key triggers the default. A key that is present is kept as it is, even when its
  // value is empty.
  if (body.get("expires_at") == nullptr) body.set("expires_at", invitationExpiry(now));
  // A roles failure is returned at once. The expiry set just before is lost with the local body
  // copy.
  if (auto st = normalizeRolesBody(body); !st) return std::move(st).error();
  // The flag is --email; the platform reads recipient_email.
  if (const core::json::Value* email = body.get("email")) {
    // The value is copied rather than moved, so email stays in the body and both keys go to
    // decodeBody.
    core::json::Value copy = *email;
    body.set("recipient_email", std::move(copy));
  }
  // Decoding is the last step that can fail; its error is returned as this function's result.
  return decodeBody<api::CreateOrganizationInvitationParams>(body);
}

namespace organizations {

const std::string_view kInvitationsLong =
    R"(Manage invitations to the active organization.

Invitations let new accounts join the organization. An invitation is sent to
an email address with specified roles; once it is accepted, a member is
created linking the account to the organization.

Subcommands: list, create, delete.)";

namespace {

constexpr std::string_view kListLong =
    R"(List the pending invitations of the active organization, with each one's
ID, email, assigned roles and status.

EXAMPLES
       List the invitations:

          kt organizations invitations list)";

constexpr std::string_view kCreateLong =
    R"(Create an invitation to join the active organization. The invited person
receives an email with a link to accept it. Requires the system_administrator
or people_operations role.

FIELDS
       --email <email> (string, required)
          The email address to invite.

       --expires-at <datetime> (string)
          An ISO 8601 date-time such as "2026-06-21T00:00:00Z".
          Default: 5 days from now.

       --role <role> (string, repeatable)
          A role to assign: member, manager, people_operations or
          system_administrator ("people ops" and "people_ops" are accepted).
          Default: member.

EXAMPLES
       Invite someone as a manager:

          kt organizations invitations create --email pat@example.com --role manager

       Invite with an explicit expiry:

          kt organizations invitations create --email pat@example.com --expires-at 2026-06-21T00:00:00Z

       Legacy JSON form (still supported):

          kt organizations invitations create --data '{"email": "pat@example.com", "expires_at": "2026-06-21T00:00:00Z", "roles": ["member"]}')";

constexpr std::string_view kDeleteLong =
    R"(Delete a pending invitation so that it can no longer be accepted. Members
who already accepted an invitation are not affected. Requires the
system_administrator or people_operations role.

EXAMPLES
       Delete an invitation:

          kt organizations invitations delete <invitation-id>)";

// The answer of `invitations delete --output json`.
struct Deleted {
  // Serialised under the single key "deleted", so the JSON answer looks like {"deleted": "<id>"}.
  std::string ID;
  static const core::json::Fields& jsonFields() {
    // The field table is a function-local static: it is built once, on the first call, and shared
    // by every later call.
    static const core::json::Fields f =
        core::json::fields(core::json::field<&Deleted::ID>("deleted"));
    return f;
  }
};

Status runOrgsInvitationsList(RunContext& r) {
  api::ListOrganizationInvitationsParams request;
  // Only the shared list parameters are filled in; nothing specific to invitations is set on the
  // request.
  request.ListParams = listParams(r);
  const ListView<identity::Invitation> view{
      .fetching = "fetching invitations",
      .parsing = "parsing invitations",
      .empty = "No invitations found.",
      .headers = {"ID", "EMAIL", "ROLES", "STATUS"},
      .row =
          [](const identity::Invitation& inv) {
            // A missing or empty role list shows "-". Otherwise the roles are joined with ", ", so
            // ["member", "manager"] becomes "member, manager".
            const std::string roles = inv.Roles && !inv.Roles->empty()
                                          ? fmt::format("{}", fmt::join(*inv.Roles, ", "))
                                          : "-";
            return std::vector<std::string>{inv.ID, inv.Email, roles, inv.Status};
          },
      .count = "{} invitation(s)",
      // --match and the output see the address under email.
      .prepare = [](identity::Invitation& inv) { inv.Normalize(); },
  };
  // inOrg binds ListOrganizationInvitations for r. listRecords then drives fetching, parsing,
  // prepare and printing with the view above.
  return listRecords(r, request, inOrg(r, &api::Client::ListOrganizationInvitations), view);
}

Status runOrgsInvitationsCreate(RunContext& r) {
  // A failure of r.body() is not returned here: it becomes request's error and is passed on to
  // change like any other failure.
  auto body = r.body();
  Result<api::CreateOrganizationInvitationParams> request =
      body ? invitationRequest(*body, r.rt.clock.now())
           : Result<api::CreateOrganizationInvitationParams>(std::move(body).error());
  // The field flags are checked against the request; the default expiry is
  // not the user's, so it does not count as one of theirs.
  if (request) {
    // carried answers whether a key from the user's body ended up in the decoded request.
    const KeyCarried carried = carriedBy(*request);
    // *body is the user's body as given, without the additions made by invitationRequest. email is
    // looked up as recipient_email because that is the key the request holds the address under.
    auto st = r.checkSent(*body, [&carried](std::string_view key) {
      return carried(key == "email" ? "recipient_email" : key);
    });
    // A failed check replaces the built request with its error, so change receives a failure
    // instead of params.
    if (!st) request = std::move(st).error();
  }
  // Under --output json the answer is written whole, token included: the
  // administrator who invites may pass the link on. The human form leaves the
  // token out.
  return change(
      r, std::move(request), inOrg(r, &api::Client::CreateOrganizationInvitation),
      "creating invitation", [](const api::OrganizationInvitationWithToken& created) {
        // Only the human line is built here. lineFor decodes the created answer as
        // identity::Invitation before the callback runs.
        return lineFor<identity::Invitation>(
            created, "Invitation created", [](identity::Invitation inv) {
              // inv is taken by value, so Normalize can rewrite it and the address can be read
              // from Email.
              inv.Normalize();
              return Outcome("Invitation created").field("Email", inv.Email).field("ID", inv.ID);
            });
      });
}

Status runOrgsInvitationsDelete(RunContext& r) {
  api::DeleteOrganizationInvitationParams request;
  // invitationsDeleteCommand declares exactly(1), so r.arg() is the single invitation ID.
  request.InvitationID = r.arg();
  // The request cannot fail before it is sent, so it is wrapped as a successful Result. The two
  // callbacks give the human line and the JSON answer, and both read the ID again from r.arg().
  return change(
      r, Result<api::DeleteOrganizationInvitationParams>(std::move(request)),
      inOrg(r, &api::Client::DeleteOrganizationInvitation), "deleting invitation",
      [&r](const auto&) { return fmt::format("Invitation {} deleted", r.arg()); },
      [&r](const auto&) { return output::WriteJSON(r.io(), Deleted{r.arg()}); });
}

}  // namespace

Subcommand invitationsListCommand() {
  return {.use = "list",
          .shortText = "List pending invitations",
          .longText = kListLong,
          .run = runOrgsInvitationsList};
}

// dataFlag adds the legacy --data JSON form next to the three field flags.
Subcommand invitationsCreateCommand() {
  return {
      .use = "create",
      .shortText = "Create an invitation",
      .longText = kCreateLong,
      .flags = {field(kEmail, "the email address to invite"),
                field(kRoles, "role to assign (repeatable: --role member --role manager)"),
                field(kExpiresAt, "expiration datetime in ISO 8601 (defaults to 5 days from now)"),
                dataFlag()},
      .run = runOrgsInvitationsCreate};
}

// exactly(1) makes the invitation ID a required positional argument, which
// runOrgsInvitationsDelete reads with r.arg().
Subcommand invitationsDeleteCommand() {
  return {.use = "delete <id>",
          .shortText = "Delete an invitation",
          .longText = kDeleteLong,
          .args = exactly(1),
          .run = runOrgsInvitationsDelete};
}

}  // namespace organizations
}  // namespace kt::cmd
