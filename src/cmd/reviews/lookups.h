#pragma once
// The side lookups of the review views, which name people by member ID: maps
// from IDs to records, each fetched once per command. They are best-effort: a
// lookup that fails gives no map, without a word, and the views print IDs.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "cmd/kit/subcommand.h"
#include "identity/identity.h"

namespace kt::cmd::reviews {

using MemberMap = std::map<std::string, identity::Member>;

// Every member of the organization by member ID (a later duplicate wins); none
// when any page fails or a record does not convert.
std::optional<MemberMap> memberLookup(const RunContext& r);

// The member's account name when the map holds the ID and the name is not
// "-"; otherwise the ID unchanged.
std::string memberName(const std::optional<MemberMap>& members, std::string_view memberID);

}  // namespace kt::cmd::reviews
