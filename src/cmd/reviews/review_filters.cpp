/*
 * Splits the --filter values of list-reviews into one reviewed member ID and the filters passed
 * on, and picks an ID given either positionally or by flag. equalityValue recognises the two
 * equality spellings. splitRevieweeFilter runs those values, then the two flags, through one take
 * step that trims, rejects blanks and rejects a second, different ID, so a repeat of the same ID
 * is accepted. resolveRequiredIDArg allows exactly one source of the ID.
 */
#include "cmd/reviews/review_filters.h"

#include <fmt/format.h>

#include <optional>

#include "core/quote.h"
#include "core/text.h"

namespace kt::cmd::reviews {
namespace {

// The member ID of an equality filter on reviewee_member_id.
std::optional<std::string_view> equalityValue(std::string_view filter) {
  // Only these two exact prefixes count, and the value comes back untrimmed:
  // "reviewee_member_id:==m1" gives "m1", while "reviewee_member_id:=m1" gives nullopt and is
  // refused by the caller.
  for (std::string_view prefix : {"reviewee_member_id=", "reviewee_member_id:=="}) {
    if (filter.starts_with(prefix)) return filter.substr(prefix.size());
  }
  return std::nullopt;
}

}  // namespace

Result<RevieweeFilter> splitRevieweeFilter(const std::vector<std::string>& filters,
                                           std::string_view revieweeMemberFlag,
                                           std::string_view memberFlag) {
  RevieweeFilter out;
  // take is shared by the filter loop and the flag loop, so every source must name the same member
  // after trimming: filter "reviewee_member_id= m1 " with flag "m1" succeeds, while flag "m2"
  // fails with both IDs quoted.
  auto take = [&out](std::string_view value) -> Status {
    const std::string id(core::trimSpace(value));
    if (id.empty()) return Error("reviewee member ID cannot be blank");
    // The first ID wins; a later equal ID only rewrites the same value.
    if (!out.memberID.empty() && out.memberID != id) {
      return Error(fmt::format("conflicting reviewee member IDs: {} and {}",
                               core::quote(out.memberID), core::quote(id)));
    }
    out.memberID = id;
    return {};
  };
  for (const auto& filter : filters) {
    if (const auto value = equalityValue(filter)) {
      if (auto st = take(*value); !st) return std::move(st).error();
    } else if (filter.starts_with("reviewee_member_id:")) {
      return Error(
          "reviewee_member_id only supports equality filters; use --reviewee-member-id "
          "<member-id>");
    } else {
      // Unrelated filters keep their original order.
      out.filters.push_back(filter);
    }
  }
  for (std::string_view flag : {revieweeMemberFlag, memberFlag}) {
    // An empty flag counts as not given, but a flag of spaces is not empty here, so it reaches
    // take and fails as blank.
    if (flag.empty()) continue;
    if (auto st = take(flag); !st) return std::move(st).error();
  }
  return out;
}

Result<std::string> resolveRequiredIDArg(const std::vector<std::string>& args,
                                         std::string_view flagValue, std::string_view name) {
  // The count is checked before the flag, so two arguments fail even when --id is absent.
  if (args.size() > 1) return Error(fmt::format("expected at most one {}", name));
  if (args.size() == 1) {
    if (!flagValue.empty()) {
      return Error(fmt::format("provide {} either positionally or with --id, not both", name));
    }
    // The positional argument is returned as given, without trimming or a blank check.
    return args.front();
  }
  if (!flagValue.empty()) return std::string(flagValue);
  return Error(fmt::format("{} is required", name));
}

}  // namespace kt::cmd::reviews
