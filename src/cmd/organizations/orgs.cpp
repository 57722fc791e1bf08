// kt organizations list, get, create and create-sandbox.
#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "api/client.h"
#include "cmd/kit/client_setup.h"
#include "cmd/kit/shapes.h"
#include "cmd/organizations/flags.h"
#include "cmd/organizations/subcommands.h"
#include "core/text.h"
#include "identity/identity.h"
#include "output/print.h"

namespace kt::cmd::organizations {
namespace {

namespace json = core::json;

constexpr std::string_view kListLong =
    R"(List all organizations you belong to, with each one's name, ID, purpose
(production or sandbox) and your roles in it. Under --output json each entry
carries "active": true when it is the active organization.

EXAMPLES
       List your organizations:

          kt organizations list

       Print them as JSON:

          kt organizations list --output json)";

constexpr std::string_view kGetLong =
    R"(Show an organization in detail: its name, ID and purpose, and your
membership in it (member ID and roles). Without an ID it shows the active
organization.

EXAMPLES
       Show the active organization:

          kt organizations get

       Show another organization:

          kt organizations get <org-id>)";

constexpr std::string_view kCreateLong =
    R"(Create a new production organization. You are seated as its first
administrator, with the roles system_administrator and people_operations; the
platform sets up its billing subscription. The new organization does not
become the active one.

FIELDS
       --name <name> (string, required)
          The organization name, e.g. "Acme Corporation".

EXAMPLES
       Create an organization:

          kt organizations create --name "Acme Corporation")";

constexpr std::string_view kCreateSandboxLong =
    R"(Create a sandbox organization pre-populated with demo data: sample
members, org units, review cycles and more. A sandbox is an isolated test
environment that can be reset or deleted freely. It does not become the
active organization.

EXAMPLES
       Create a sandbox:

          kt organizations create-sandbox)";

// One entry of `organizations list --output json`, keys in sorted order.
struct OrgListEntry {
  // Active is true only for the entry whose ID equals r.rt.organizationFlag.
  bool Active = false;
  std::string ID;
  std::string MemberID;
  std::string Name;
  std::string Purpose;
  std::optional<std::vector<std::string>> Roles;  // null without roles
  static const json::Fields& jsonFields() {
    // The keys are written in the order of this list, which is also the sorted key order.
    static const json::Fields f = json::fields(
        json::field<&OrgListEntry::Active>("active"), json::field<&OrgListEntry::ID>("id"),
        json::field<&OrgListEntry::MemberID>("member_id"), json::field<&OrgListEntry::Name>("name"),
        json::field<&OrgListEntry::Purpose>("purpose"), json::field<&OrgListEntry::Roles>("roles"));
    return f;
  }
};

// The request of the organization list: the session answer, which takes no
// list parameters, so --sort and --filter do not apply.
struct MembershipsRequest {};

Status runOrgsList(RunContext& r) {
  // The list is the caller's memberships, in one answer.
  const auto memberships =
      [&r](const MembershipsRequest&) -> Result<api::APIListResponse<identity::Member>> {
    auto me = fetchMe(r.rt);
    // A failed session lookup becomes the list's failure, which listRecords reports.
    if (!me) return std::move(me).error();
    // The memberships are wrapped as a single list response with only Data set.
    return api::APIListResponse<identity::Member>{.Data = me->memberships()};
  };
  const ListView<identity::Member> view{
      .empty = "No organizations found.",
      .headers = {"ID", "NAME", "PURPOSE", "ROLES"},
      .row =
          [](const identity::Member& m) {
            // The table shows roles through RolesLabel, while the JSON form below uses
            // CanonicalRoles.
            return std::vector<std::string>{identity::memberOrganizationID(m), m.Organization.Name,
                                            m.Organization.PurposeLabel(), m.RolesLabel()};
          },
      .count = "{} organization(s)",
      .blankBeforeCount = true,
      .json =
          [&r](core::json::Sink& out, const identity::Member& m) {
            // A membership whose organization summary lacks its ID still
            // names the organization by organization_id.
            const std::string id = identity::memberOrganizationID(m);
            // Roles holds the canonical form, so JSON entries can differ from what the table
            // shows.
            const OrgListEntry entry{.Active = id == r.rt.organizationFlag,
                                     .ID = id,
                                     .MemberID = m.ID,
                                     .Name = m.Organization.Name,
                                     .Purpose = m.Organization.PurposeLabel(),
                                     .Roles = identity::CanonicalRoles(m.Roles)};
            // Written through OrgListEntry::jsonFields, one object per membership.
            core::json::Codec<OrgListEntry>::write(entry, out);
          },
  };
  return listRecords(r, MembershipsRequest{}, memberships, view);
}

Status runOrgsGet(RunContext& r) {
  // The ID comes from the argument or from the active organization. A failure, such as no active
  // organization, ends the command.
  auto named = namedOrActiveOrganization(r);
  if (!named) return std::move(named).error();
  const std::string& id = *named;
  return showRecord<identity::Organization>(
      r, r.api().GetOrganization(id, api::GetOrganizationParams{}), "fetching organization",
      "parsing organization", JSONForm::AsReturned, [&](const identity::Organization& org) {
        output::Section(r.io(), "Organization");
        output::KeyValue(r.io(), "Name", org.Name);
        output::KeyValue(r.io(), "ID", org.ID);
        output::KeyValue(r.io(), "Purpose", org.PurposeLabel());
        // The membership is extra: without the session answer it is left out.
        if (auto me = fetchMe(r.rt)) {
          if (const identity::Member* m = me->MembershipForOrganization(id)) {
            output::Section(r.io(), "Your Membership");
            output::KeyValue(r.io(), "Member ID", m->ID);
            output::KeyValue(r.io(), "Roles", m->RolesLabel());
          }
        }
        r.io().writeOut("\n");
      });
}

// The success line, then the new organization's name and how to make it active.
auto createdOrganization(std::string_view success) {
  // success is a string_view captured by value, so its text must outlive the returned callback.
  // Both callers pass string literals.
  return [success](const api::Organization& created) {
    return lineFor<identity::Organization>(
        created, success, [success](const identity::Organization& org) {
          // For an ID abc, the last note reads "Run 'kt organizations use abc' to set it as
          // active."
          return Outcome(std::string(success))
              .field("Name", org.Name)
              .note(fmt::format("Organization ID: {}", org.ID))
              .note(fmt::format("Run 'kt organizations use {}' to set it as active.", org.ID));
        });
  };
}

Status runOrgsCreate(RunContext& r) {
  // The name is trimmed first, so a name of only spaces, such as "  ", gets the "--name is
  // required" error and no request is sent.
  const std::string name(core::trimSpace(r.value(kOrgName)));
  Result<api::CreateOrganizationParams> request =
      name.empty() ? Result<api::CreateOrganizationParams>(Error("--name is required"))
                   : api::CreateOrganizationParams{.Name = name};
  // withoutOrg is used because creating an organization is not scoped to an existing one.
  return change(r, std::move(request), withoutOrg(r, &api::Client::CreateOrganization),
                "creating organization", createdOrganization("Organization created"));
}

Status runOrgsCreateSandbox(RunContext& r) {
  // No name: the platform names the sandbox; seed_content fills it with demo data.
  return change(r, Result<api::CreateSandboxOrganizationParams>({.SeedContent = true}),
                withoutOrg(r, &api::Client::CreateSandboxOrganization), "creating sandbox",
                createdOrganization("Sandbox organization created"));
}

}  // namespace

Result<std::string> namedOrActiveOrganization(RunContext& r) {
  // An empty argument would address no organization at all: the active one is meant.
  if (!r.arg().empty()) return r.arg();
  return requireOrg(r.rt);
}

Subcommand listCommand() {
  // Needs::Nothing is declared because the list comes from fetchMe(r.rt) and not from the r.api()
  // client.
  return {.use = "list",
          .shortText = "List all organizations you belong to",
          .longText = kListLong,
          .needs = Needs::Nothing,
          .run = runOrgsList};
}

Subcommand getCommand() {
  // atMost(1) allows both the bare form and the form with one ID, matching
  // namedOrActiveOrganization.
  return {.use = "get [org-id]",
          .shortText = "Get organization details",
          .longText = kGetLong,
          .args = atMost(1),
          .needs = Needs::APIClient,
          .run = runOrgsGet};
}

Subcommand createCommand() {
  return {.use = "create",
          .shortText = "Create a new organization",
          .longText = kCreateLong,
          .needs = Needs::APIClient,
          .flags = {flag(kOrgName, R"(organization name (e.g. "Acme Corporation"))")},
          .run = runOrgsCreate};
}

Subcommand createSandboxCommand() {
  return {.use = "create-sandbox",
          .shortText = "Create a sandbox organization",
          .longText = kCreateSandboxLong,
          .needs = Needs::APIClient,
          .run = runOrgsCreateSandbox};
}

}  // namespace kt::cmd::organizations
