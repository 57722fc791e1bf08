#pragma once
// The `members` command group: listing, lookups, the reporting line, creation,
// status, roles, manager, org unit, employment details and job history of the
// members of the active organization.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "cmd/kit/runtime.h"
#include "core/result.h"
#include "identity/identity.h"

namespace kt::cmd {

// The group with its subcommands, whose run functions act on rt.
std::unique_ptr<cli::Command> newMembersCommand(Runtime& rt);

// One --filter entry as `members list` reads it to find its org-unit filter.
struct MembersFilter {
  std::string field;
  std::string op;
  std::string value;
  bool recognised = false;
};
MembersFilter parseMembersFilter(std::string_view filter);

// "unit_id", "org_unit_id", "organization_unit.id" or "organization_unit_id",
// exactly.
bool isMembersUnitIDFilterField(std::string_view field);

struct MembersUnitIDFilter {
  std::string unitID;                  // "" for no org-unit filter
  std::vector<std::string> remaining;  // the --filter entries left for the platform
};
// Takes the org-unit filter out of the --filter values, combined with the
// --unit-id value. Fails on an operator other than "==", a blank value and two
// different unit IDs.
Result<MembersUnitIDFilter> extractMembersUnitIDFilter(const std::vector<std::string>& filters,
                                                       std::string_view unitFlag);

// Whether the member's org unit has exactly that ID.
bool memberInOrgUnit(const identity::Member& member, std::string_view unitID);

}  // namespace kt::cmd
