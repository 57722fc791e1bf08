#pragma once
// How the success lines of member commands name a member.
#include <optional>
#include <string>
#include <string_view>

#include "api/organizations.h"
#include "identity/identity.h"

namespace kt::cmd {

// "Full Name (member-id)", or nothing when the member has no account name.
std::optional<std::string> memberLabel(const identity::Member& member);
// The same for a member as the platform returns it, or the fallback when the
// record has no account name or cannot be converted.
std::string memberLabel(const api::Member& member, std::string_view fallback);

}  // namespace kt::cmd
