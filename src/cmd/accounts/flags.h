#pragma once
// The flags of the accounts group.
#include <string>

#include "cmd/kit/flags.h"

namespace kt::cmd::accounts {

inline constexpr FieldKey<std::string> kFullName{"full_name"};

}  // namespace kt::cmd::accounts
