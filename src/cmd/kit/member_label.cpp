#include "cmd/kit/member_label.h"

#include <fmt/format.h>

#include "cmd/kit/lists.h"

namespace kt::cmd {

std::optional<std::string> memberLabel(const identity::Member& member) {
  const std::string name = member.AccountName();
  if (name == "-") return std::nullopt;
  return fmt::format("{} ({})", name, member.ID);
}

std::string memberLabel(const api::Member& member, std::string_view fallback) {
  identity::Member converted;
  if (!transcode(member, converted)) return std::string(fallback);
  return memberLabel(converted).value_or(std::string(fallback));
}

}  // namespace kt::cmd
