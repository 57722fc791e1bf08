#pragma once
// The flags of the organizations group. A name stands for one value in the
// whole group, whichever subcommands declare it; where two commands declare
// one name (--name of create and of units create) they give it one default.
#include <cstdint>
#include <string>

#include "cmd/kit/flags.h"

namespace kt::cmd::organizations {

// create: read and trimmed by the command, not a body field.
inline constexpr FlagKey<std::string> kOrgName{"name"};

// units create
inline constexpr FieldKey<std::string> kUnitName{"name"};
inline constexpr FieldKey<std::string> kParentID{"parent_id"};

// invitations create
inline constexpr FieldKey<std::string> kEmail{"email"};
inline constexpr FieldKey<Texts> kRoles{"roles", "role"};
inline constexpr FieldKey<std::string> kExpiresAt{"expires_at"};

// onboarding set: the request is built from the values, not from the flags given.
inline constexpr FlagKey<std::string> kWebsiteURL{"website-url"};
inline constexpr FlagKey<std::int64_t> kSizeMin{"size-min"};
inline constexpr FlagKey<std::int64_t> kSizeMax{"size-max"};
inline constexpr FlagKey<std::string> kHqCountryCode{"hq-country-code"};

}  // namespace kt::cmd::organizations
