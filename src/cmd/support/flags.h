#pragma once
// The flags of the support group.
#include <cstdint>
#include <string>

#include "cmd/kit/flags.h"

namespace kt::cmd::support {

inline constexpr FlagKey<std::string> kMessage{"message"};
inline constexpr FlagKey<std::int64_t> kStatus{"status"};

}  // namespace kt::cmd::support
