/*
 * Builds the label that member success lines use, "name (id)", and falls back to a caller's text
 * when no name is available.
 */
#include "cmd/kit/member_label.h"

#include <fmt/format.h>

#include "cmd/kit/shapes.h"

namespace kt::cmd {

std::optional<std::string> memberLabel(const identity::Member& member) {
  const std::string name = member.AccountName();
  // An account name of "-" counts as no name, so callers get nothing and use their own fallback.
  if (name == "-") return std::nullopt;
  return fmt::format("{} ({})", name, member.ID);
}

std::string memberLabel(const api::Member& member, std::string_view fallback) {
  // Nameless members map to the fallback too, so an unconvertible record and a nameless one print
  // the same line.
  return lineFor<identity::Member>(member, fallback, [fallback](const identity::Member& m) {
    return memberLabel(m).value_or(std::string(fallback));
  });
}

}  // namespace kt::cmd
