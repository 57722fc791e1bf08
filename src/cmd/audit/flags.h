#pragma once
// The flags of the audit group. A name stands for one value in the whole
// group, whichever subcommands declare it.
#include <cstdint>
#include <string>

#include "cmd/kit/flags.h"

namespace kt::cmd::audit {

inline constexpr FlagKey<std::string> kAccountID{"account-id"};
inline constexpr FlagKey<std::string> kSince{"since"};
inline constexpr FlagKey<std::string> kUntil{"until"};
inline constexpr FlagKey<std::int64_t> kLimit{"limit"};
inline constexpr std::int64_t kDefaultLimit = 200;
inline constexpr FlagKey<std::string> kEntityID{"entity-id"};
inline constexpr FlagKey<std::string> kEntityType{"entity-type"};
inline constexpr FlagKey<std::string> kEventName{"event-name"};
inline constexpr FlagKey<std::string> kEventContext{"event-context"};
inline constexpr FlagKey<bool> kPayload{"payload"};

}  // namespace kt::cmd::audit
