// kt organizations show: the organization with its units and a summary of its
// members and roles, in one styled view.
#include <fmt/format.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "api/client.h"
#include "cmd/kit/client_setup.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/shapes.h"
#include "cmd/kit/show_view.h"
#include "cmd/kit/view_key_value.h"
#include "cmd/organizations/subcommands.h"
#include "identity/identity.h"
#include "output/print.h"
#include "output/table.h"

namespace kt::cmd::organizations {
namespace {

constexpr std::string_view kShowLong =
    R"(Show a rich view of an organization: its details, your membership, its org
units and a summary of its members with a breakdown by role. Without an ID it
shows the active organization.

EXAMPLES
       Show the active organization:

          kt organizations show

       Show another organization:

          kt organizations show <org-id>)";

// The roles the summary counts by name, in the order it lists them.
constexpr std::array<std::string_view, 4> kSummaryRoles = {"member", "manager", "people_operations",
                                                           "system_administrator"};

// The units of the view: the platform's first page, asked for without any
// list parameters.
std::vector<identity::OrgUnit> lookupUnits(const RunContext& r, const std::string& id,
                                           partialLookupWarnings& warnings) {
  std::vector<identity::OrgUnit> units;
  // A single call with default params, so only what that one answer holds reaches the view.
  auto answer = r.api().ListOrganizationalUnits(id, api::ListOrganizationalUnitsParams{});
  if (!answer) {
    // On failure a warning is recorded and an empty list returned, so printUnits prints nothing.
    warnings.addf("Org-unit lookup failed: {}", answer.error().message());
    return units;
  }
  // What converts stays in the view.
  if (auto st = transcode(answer->Data, units); !st) {
    // A conversion failure is recorded as a warning, and whatever units did convert are still
    // returned.
    warnings.addf("Org-unit lookup returned unreadable data: {}", st.error().message());
  }
  return units;
}

std::vector<identity::Member> lookupMembers(const RunContext& r, const std::string& id,
                                            partialLookupWarnings& warnings) {
  std::vector<identity::Member> members;
  api::ListMembersParams request;
  // IncludeJobs is asked for on every page of the member list.
  request.IncludeJobs = true;
  // pagesOf and collectAll go through the member pages starting from request.ListParams. If any
  // page fails, one warning is recorded and no members are kept.
  auto fetched = collectAll(
      pagesOf(request, [&](const api::ListMembersParams& p) { return r.api().ListMembers(id, p); }),
      request.ListParams);
  if (!fetched) {
    warnings.addf("Member summary lookup failed: {}", fetched.error().message());
    return members;
  }
  if (auto st = transcode(*fetched, members); !st) {
    warnings.addf("Member summary lookup returned unreadable data: {}", st.error().message());
  }
  return members;
}

void printUnits(const output::IO& io, const std::vector<identity::OrgUnit>& units) {
  // With no units the whole section, heading included, is left out.
  if (units.empty()) return;
  viewHeading(io, "  Org Units");
  auto table = output::NewTable({"ID", "NAME", "PATH"});
  for (const auto& u : units) table.AddRow({u.ID, u.Name, orDash(u.Path)});
  table.Print(io);
  output::Muted(io, fmt::format("  {} unit(s)", units.size()));
}

void printMemberSummary(const output::IO& io, const std::vector<identity::Member>& members) {
  if (members.empty()) return;
  std::size_t active = 0;
  std::map<std::string, std::size_t> roles;
  std::size_t roleTexts = 0;
  for (const auto& m : members) {
    // Only Status 0 counts as active, and every other status counts as disabled. For example, 10
    // members with 7 at status 0 give Active 7 and Disabled 3.
    if (m.Status == 0) ++active;
    if (!m.Roles) continue;
    // Counted as the platform wrote them, not in canonical form.
    for (const auto& role : *m.Roles) {
      // The map is keyed by the exact role text. roleTexts counts every role entry, including
      // roles outside kSummaryRoles.
      ++roles[role];
      ++roleTexts;
    }
  }
  const std::size_t disabled = members.size() - active;
  viewHeading(io, "  Members");
  output::KeyValue(io, "  Total", std::to_string(members.size()));
  output::KeyValue(io, "  Active", std::to_string(active));
  if (disabled > 0) output::KeyValue(io, "  Disabled", std::to_string(disabled));
  // The Roles heading is printed only when at least one member has a role.
  if (roleTexts == 0) return;
  viewHeading(io, "  Roles");
  // Rows appear only for the four roles in kSummaryRoles, in that order, and only when their count
  // is at least one.
  for (const auto role : kSummaryRoles) {
    const auto it = roles.find(std::string(role));
    if (it == roles.end()) continue;
    output::KeyValue(io, "  " + it->first, std::to_string(it->second));
  }
}

Status runShowOrganization(RunContext& r) {
  auto named = namedOrActiveOrganization(r);
  if (!named) return std::move(named).error();
  const std::string& id = *named;
  // A failure to fetch or parse the organization ends the command. The units, members and session
  // lookups below only add warnings.
  auto org =
      converted<identity::Organization>(r.api().GetOrganization(id, api::GetOrganizationParams{}),
                                        "fetching organization", "parsing organization");
  if (!org) return std::move(org).error();

  partialLookupWarnings warnings;
  // Both lookups finish before anything is printed, so all their warnings are collected before the
  // view starts.
  const auto units = lookupUnits(r, id, warnings);
  const auto members = lookupMembers(r, id, warnings);

  const output::IO& io = r.io();
  io.writeOut("\n");
  output::Banner(io, org->Name, org->PurposeLabel());
  viewHeading(io, "  Organization");
  mutedKeyValue(io, "  ID", org->ID);
  output::KeyValue(io, "  Name", org->Name);
  output::KeyValue(io, "  Purpose", org->PurposeLabel());

  auto me = fetchMe(r.rt);
  if (!me) {
    // A failed session lookup leaves out the membership section and adds a warning, unlike get,
    // which leaves it out silently.
    warnings.addf("Unable to resolve your membership context: {}", me.error().message());
  } else if (const identity::Member* m = me->MembershipForOrganization(id)) {
    viewHeading(io, "  Your Membership");
    mutedKeyValue(io, "  Member ID", m->ID);
    output::KeyValue(io, "  Roles", m->RolesLabel());
  }

  printUnits(io, units);
  printMemberSummary(io, members);
  // All collected warnings are printed together after the sections.
  warnings.print(io);
  io.writeOut("\n");
  return {};
}

}  // namespace

Subcommand showCommand() {
  // atMost(1) makes the organization ID optional, and namedOrActiveOrganization falls back to the
  // active one.
  return {.use = "show [org-id]",
          .shortText = "Rich org view with units and member summary",
          .longText = kShowLong,
          .args = atMost(1),
          .needs = Needs::APIClient,
          .run = runShowOrganization};
}

}  // namespace kt::cmd::organizations
