#pragma once
// The flags of the engagement group. A name stands for one value in the whole
// group, whichever subcommands declare it.
#include <cstdint>

#include "cmd/kit/flags.h"

namespace kt::cmd::engagement {

inline constexpr FieldKey<std::int64_t> kOpenDurationDays{"open_duration_days"};

}  // namespace kt::cmd::engagement
