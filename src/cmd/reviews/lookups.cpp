#include "cmd/reviews/lookups.h"

#include "api/client.h"
#include "cmd/kit/shapes.h"

namespace kt::cmd::reviews {

std::optional<MemberMap> memberLookup(const RunContext& r) {
  // No filter, no sort, no jobs, units or disabled members: the names alone.
  const api::ListMembersParams request;
  auto members =
      gather<identity::Member>(pagesOf(request, inOrg(r, &api::Client::ListMembers)),
                               request.ListParams, "fetching members", "parsing members");
  if (!members) return std::nullopt;
  MemberMap byID;
  for (auto& m : *members) {
    std::string id = m.ID;
    byID.insert_or_assign(std::move(id), std::move(m));
  }
  return byID;
}

std::string memberName(const std::optional<MemberMap>& members, std::string_view memberID) {
  if (members) {
    if (auto it = members->find(std::string(memberID)); it != members->end()) {
      std::string name = it->second.AccountName();
      if (name != "-") return name;
    }
  }
  return std::string(memberID);
}

}  // namespace kt::cmd::reviews
