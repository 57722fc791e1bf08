#pragma once
// The reviewed-member filter of `reviews list-reviews`: the platform filters
// reviews by reviewee, so a member named by --reviewee-member-id, --member-id
// or a reviewee_member_id filter is turned into that member's reviewee first.
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace kt::cmd::reviews {

struct RevieweeFilter {
  std::vector<std::string> filters;  // the --filter values left for the platform, in order
  std::string memberID;              // "" when no reviewed member is asked for
};

// Takes "reviewee_member_id=<id>" and "reviewee_member_id:==<id>" out of the
// filters, then the two flags (in that order); each value is trimmed. Fails
// with "reviewee_member_id only supports equality filters; use
// --reviewee-member-id <member-id>", "reviewee member ID cannot be blank" or
// "conflicting reviewee member IDs: %q and %q".
Result<RevieweeFilter> splitRevieweeFilter(const std::vector<std::string>& filters,
                                           std::string_view revieweeMemberFlag,
                                           std::string_view memberFlag);

// "expected at most one %s", "provide %s either positionally or with --id,
// not both" or "%s is required"; else the one argument or the flag's value.
Result<std::string> resolveRequiredIDArg(const std::vector<std::string>& args,
                                         std::string_view flagValue, std::string_view name);

}  // namespace kt::cmd::reviews
