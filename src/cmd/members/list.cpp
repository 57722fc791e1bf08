// kt members list, with its org-unit filter.
#include <fmt/format.h>

#include <utility>

#include "api/client.h"
#include "cmd/kit/shapes.h"
#include "cmd/members/flags.h"
#include "cmd/members/members.h"
#include "cmd/members/subcommands.h"
#include "core/quote.h"
#include "core/text.h"

namespace kt::cmd {

namespace {

// Compared exactly, so a field spelled any other way, for example "Unit_ID", stays a server
// filter.
constexpr std::string_view kUnitFields[] = {"unit_id", "org_unit_id", "organization_unit.id",
                                            "organization_unit_id"};

}  // namespace

// With an operator list, ">=" must come before ">". Otherwise "unit_id:>=5" would match ">" and
// give the value "=5". A full example: "unit_id:in=a,b" yields field "unit_id", op "in", value
// "a,b", recognised.
MembersFilter parseMembersFilter(std::string_view filter) {
  // Operators after "field:", tried in this order. Unlike the server-side
  // filter grammar there is no "ilike=": such an entry stays a server filter.
  static constexpr std::pair<std::string_view, std::string_view> kOps[] = {
      {"not_in=", "not_in"}, {"in=", "in"}, {">=", ">="}, {"<=", "<="},
      {"!=", "!="},          {"==", "=="},  {">", ">"},   {"<", "<"},
  };
  MembersFilter out;
  // A colon at index 0 names no field, so such an entry skips this branch and is checked for '='
  // instead.
  if (const auto colon = filter.find(':'); colon != std::string_view::npos && colon > 0) {
    const std::string_view rest = filter.substr(colon + 1);
    for (const auto& [prefix, op] : kOps) {
      if (rest.starts_with(prefix)) {
        return {std::string(filter.substr(0, colon)), std::string(op),
                std::string(rest.substr(prefix.size())), true};
      }
    }
    // A colon with no known operator after it, such as "unit_id:ilike=x", returns unrecognised
    // even if the entry also holds '='.
    return out;
  }
  if (const auto eq = filter.find('='); eq != std::string_view::npos && eq > 0) {
    // The "field=value" shorthand means equality: "unit_id=u1" gives {unit_id, ==, u1}. The colon
    // branch runs first, so "unit_id=a:b" is unrecognised.
    return {std::string(filter.substr(0, eq)), "==", std::string(filter.substr(eq + 1)), true};
  }
  return out;
}

bool isMembersUnitIDFilterField(std::string_view field) {
  for (const auto name : kUnitFields) {
    if (field == name) return true;
  }
  return false;
}

Result<MembersUnitIDFilter> extractMembersUnitIDFilter(const std::vector<std::string>& filters,
                                                       std::string_view unitFlag) {
  MembersUnitIDFilter out;
  // The trimmed --unit-id value seeds the result, so every org-unit filter entry must agree with
  // it.
  out.unitID = std::string(core::trimSpace(unitFlag));
  for (const auto& entry : filters) {
    const auto f = parseMembersFilter(entry);
    // Entries that are not org-unit filters pass through unchanged, in their original order, for
    // the platform to apply.
    if (!f.recognised || !isMembersUnitIDFilterField(f.field)) {
      out.remaining.push_back(entry);
      continue;
    }
    // Any other operator on a unit field fails the whole command instead of being passed on.
    if (f.op != "==") {
      return Error("members org-unit filters only support equality; use --unit-id <unit-id>");
    }
    const std::string value(core::trimSpace(f.value));
    if (value.empty()) return Error("members org-unit filter value cannot be blank");
    // A repeated identical ID is accepted. For example, --unit-id u1 with unit_id=u1 passes, but
    // unit_id=u2 fails.
    if (!out.unitID.empty() && out.unitID != value) {
      return Error(fmt::format("conflicting org-unit filters: {} and {}", core::quote(out.unitID),
                               core::quote(value)));
    }
    out.unitID = value;
  }
  return out;
}

// A member with no org unit never matches.
bool memberInOrgUnit(const identity::Member& member, std::string_view unitID) {
  return member.OrganizationUnit && member.OrganizationUnit->ID == unitID;
}

namespace members {
namespace {

constexpr std::string_view kListLong =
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

Status runMembersList(RunContext& r) {
  auto unit = extractMembersUnitIDFilter(r.rt.filterFlags, r.value(kUnitID));
  if (!unit) return std::move(unit).error();
  api::ListMembersParams request;
  // Only the remaining entries reach listParams, so the org-unit filter is never sent to the
  // platform. It is applied on the client through view.keep.
  request.ListParams = listParams(r, unit->remaining);
  request.IncludeJobs = true;
  // The org unit must be included, because memberInOrgUnit reads member.OrganizationUnit and would
  // reject every member without it.
  request.IncludeOrganizationUnit = true;

  ListView<identity::Member> view{
      .fetching = "fetching members",
      .parsing = "parsing members",
      .empty = "No members found.",
      .headers = {"ID", "NAME", "ROLES", "JOB TITLE", "ORG UNIT", "MANAGER"},
      .row =
          [](const identity::Member& m) {
            return std::vector<std::string>{m.ID,         m.AccountName(), m.RolesLabel(),
                                            m.JobTitle(), m.OrgUnitName(), m.ManagerName()};
          },
      .count = "{} member(s)",
  };
  if (!unit->unitID.empty()) {
    // The ID is captured by value, so the predicate holds its own copy of the string.
    view.keep = [id = unit->unitID](const identity::Member& m) { return memberInOrgUnit(m, id); };
  }
  // inOrg binds ListMembers to the active organization. listRecords fetches, parses and prints the
  // rows through the view.
  return listRecords(r, request, inOrg(r, &api::Client::ListMembers), view);
}

}  // namespace

// alias makes --unit a second name for the same kUnitID flag.
Subcommand listCommand() {
  return {
      .use = "list",
      .shortText = "List members in the active organization",
      .longText = kListLong,
      .flags = {flag(kUnitID, "only show members in this org unit ID"),
                alias(kUnitID, "unit", "alias for --unit-id")},
      .run = runMembersList,
  };
}

}  // namespace members
}  // namespace kt::cmd
