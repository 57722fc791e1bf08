#pragma once
// The side lookups of the review views, which name people by member ID: maps
// from IDs to records, each fetched once per command. They are best-effort: a
// lookup that fails gives no map, without a word, and the views print IDs.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "cmd/kit/subcommand.h"
#include "core/result.h"
#include "identity/display.h"
#include "identity/identity.h"

namespace kt::cmd::reviews {

using MemberMap = std::map<std::string, identity::Member>;
// Competency ID to competency name.
using CompetencyMap = std::map<std::string, std::string>;
// Reviewee ID to member ID, for the reviewees of one cycle.
using RevieweeMap = std::map<std::string, std::string>;

// Every member of the organization by member ID (a later duplicate wins); none
// when any page fails or a record does not convert.
std::optional<MemberMap> memberLookup(const RunContext& r);

// The member's account name when the map holds the ID and the name is not
// "-"; otherwise the ID unchanged.
std::string memberName(const std::optional<MemberMap>& members, std::string_view memberID);

// The competency names of the first page the platform lists (one request, its
// own page size); none when the request or a conversion fails.
std::optional<CompetencyMap> competencyLookup(const RunContext& r);

// The member of each reviewee of the cycle; none when any page fails or a
// record does not convert.
std::optional<RevieweeMap> revieweeMemberLookup(const RunContext& r, std::string_view cycleID);

// The ID of the first reviewee of the cycle whose member ID is exactly
// memberID. Fails with "fetching reviewees: ..." or "member %s is not a
// reviewee in cycle %s".
Result<std::string> resolveRevieweeIDForMember(const RunContext& r, std::string_view cycleID,
                                               std::string_view memberID);

// The name the map holds for the competency's ID (an empty name too), else the
// competency ID.
std::string competencyName(const identity::AnswerCompetency& competency,
                           const std::optional<CompetencyMap>& competencies);

}  // namespace kt::cmd::reviews
