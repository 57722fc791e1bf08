/*
 * Implements organizations use: it fetches the caller's profile, takes the organization ID from
 * the argument or from an interactive picker over the memberships, and records it as active.
 * setActiveOrg rejects IDs outside the memberships unless the caller is a super admin. It then
 * saves the ID to the config profile, mirrors it into the runtime flag and the loaded config, and,
 * when the organization changed, clears impersonation and rebuilds the API client. Finally it
 * reports the name and purpose, taken from the membership or from a platform lookup, as JSON or
 * styled text.
 */
#include "cmd/organizations/use.h"

#include <fmt/format.h>
#include <optional>

#include "api/client.h"
#include "cmd/kit/client_setup.h"
#include "cmd/kit/lists.h"
#include "config/config.h"
#include "identity/identity.h"
#include "identity/labels.h"
#include "output/io.h"
#include "output/print.h"
#include "tui/form.h"

namespace kt::cmd {
namespace {

namespace json = core::json;

// The JSON answer of use. Its keys are name, organization_id and purpose, filled with the same
// values the text output shows.
struct OrgsUseJSON {
  std::string Name;
  std::string OrganizationID;
  std::string Purpose;
  static const json::Fields& jsonFields() {
    static const json::Fields f =
        json::fields(json::field<&OrgsUseJSON::Name>("name"),
                     json::field<&OrgsUseJSON::OrganizationID>("organization_id"),
                     json::field<&OrgsUseJSON::Purpose>("purpose"));
    return f;
  }
};

// Name and purpose of an organization outside the memberships, from the
// platform; nothing when it cannot be had.
std::optional<identity::Organization> lookupOrganization(const Runtime& rt, const std::string& id) {
  // With no API client, or on any fetch or decode failure, the result is empty, and the caller
  // keeps the ID as the name.
  if (!rt.apiClient) return std::nullopt;
  auto answer = rt.apiClient->GetOrganization(id, api::GetOrganizationParams{});
  if (!answer) return std::nullopt;
  identity::Organization org;
  if (Status st = transcode(answer->Data, org); !st) return std::nullopt;
  return org;
}

Result<std::string> pickOrg(const identity::MeResponse& me) {
  tui::Select select{"Select an organization", "", {}, ""};
  for (const identity::Member& m : me.memberships()) {
    // A membership whose summary lacks the ID still names its organization (a
    // pick must never set an empty active organization).
    select.options.push_back(
        {fmt::format("{} ({})", m.Organization.Name,
                     identity::OrganizationPurposeLabel(m.Organization.Purpose)),
         identity::memberOrganizationID(m)});
  }
  std::vector<tui::Field> fields{std::move(select)};
  if (Status st = tui::runForm(fields, tui::Terminal::standard()); !st)
    return Error("selection cancelled");
  // fields[0] is the Select moved in above, and its value is the ID of the chosen option.
  return std::get<tui::Select>(fields[0]).value;
}

Status setActiveOrg(Runtime& rt, const std::string& id, const identity::MeResponse& me) {
  // A null membership is accepted only for a super admin.
  const identity::Member* member = me.MembershipForOrganization(id);
  if (member == nullptr && !identity::IsSuperAdmin(&me)) {
    return Error(fmt::format("organization {} not found in your memberships", id));
  }
  // Compared before organizationFlag is overwritten below. Impersonation is cleared only when this
  // is true.
  const bool changed = id != rt.organizationFlag;
  if (Status st = rt.configStore->UpdateField([&](config::Profile& p) {
        p.OrganizationID = id;
        if (changed) p.ImpersonatedMemberID = "";
      });
      !st) {
    return wrap("saving config", std::move(st).error());
  }
  // Mirrors the saved change into this run's state, so the later steps and the rebuilt client see
  // the new ID.
  rt.organizationFlag = id;
  if (rt.activeConfig) {
    rt.activeConfig->profile.OrganizationID = id;
    if (changed) rt.activeConfig->profile.ImpersonatedMemberID = "";
  }
  if (changed) {
    // The impersonation header is applied to the session client before the API client is rebuilt
    // from the runtime.
    applyClientImpersonationHeader(rt, rt.sessionClient.get());
    if (rt.sessionClient) rt.apiClient = newGeneratedAPIClient(rt);
  }

  std::string name = id;
  std::string purpose;
  if (member != nullptr) {
    name = member->Organization.Name;
    purpose = identity::OrganizationPurposeLabel(member->Organization.Purpose);
  } else if (auto org = lookupOrganization(rt, id)) {
    name = org->Name;
    purpose = identity::OrganizationPurposeLabel(org->Purpose);
  }

  // The JSON path returns here and skips all the text lines.
  if (rt.json()) return output::WriteJSON(*rt.io, OrgsUseJSON{name, id, purpose});
  if (!purpose.empty()) {
    output::Success(*rt.io, fmt::format("Active organization set to {} ({})", name, purpose));
  } else {
    output::Success(*rt.io, "Active organization set to " + name);
  }
  output::Muted(*rt.io, "Organization ID: " + id);
  if (member == nullptr) {
    output::Muted(*rt.io, "Selected as a super admin — not one of your memberships.");
  }
  if (changed)
    output::Muted(*rt.io, "Cleared impersonation because the active organization changed.");
  return {};
}

Status runOrgsUse(Runtime& rt, const cli::Args& args) {
  auto me = fetchMe(rt);
  if (!me) return std::move(me).error();
  if (!args.empty()) return setActiveOrg(rt, args[0], *me);
  // Only the picker needs memberships. An explicit ID can still succeed for a super admin who has
  // none.
  if (me->memberships().empty()) return Error("no organizations available");
  auto picked = pickOrg(*me);
  if (!picked) return std::move(picked).error();
  return setActiveOrg(rt, *picked, *me);
}

}  // namespace

namespace organizations {

// Needs::Nothing is set because runOrgsUse fetches the profile itself. atMost(1) makes args[0] the
// only possible ID.
Subcommand useCommand() {
  return {.use = "use [org-id]",
          .shortText = "Set the active organization",
          .longText =
              "Set the active organization.\n\nIf no org ID is provided, shows an "
              "interactive picker. The selection is\nsaved to your config and used for "
              "all subsequent commands that require\nan organization context.\n\n"
              "EXAMPLES\n       kt organizations use\n       kt organizations use "
              "org_01HQRS4Z6Q0O9MRXYB5V",
          .args = atMost(1),
          .needs = Needs::Nothing,
          .run = [](RunContext& r) { return runOrgsUse(r.rt, r.args); }};
}

}  // namespace organizations
}  // namespace kt::cmd
