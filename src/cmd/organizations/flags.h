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

// onboarding set: the request is built from the values, not from the flags
// given; the fields the flags stand for tell which of them it leaves out.
inline constexpr FieldKey<std::string> kWebsiteURL{"website_url"};
inline constexpr FieldKey<std::int64_t> kSizeMin{"size_min"};
inline constexpr FieldKey<std::int64_t> kSizeMax{"size_max"};
inline constexpr FieldKey<std::string> kHqCountryCode{"hq_country_code"};

}  // namespace kt::cmd::organizations
