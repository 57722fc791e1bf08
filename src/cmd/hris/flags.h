#pragma once
// The flags of the hris group. `runs` and `run` each bind --metrics to a value
// of their own, since their defaults differ.
#include <string>

#include "cmd/kit/flags.h"

namespace kt::cmd::hris {

inline constexpr FlagKey<bool> kMetrics{"metrics"};
inline constexpr FlagKey<bool> kAudit{"audit"};
inline constexpr FlagKey<std::string> kSubdomain{"subdomain"};
inline constexpr FlagKey<std::string> kFilename{"filename"};

}  // namespace kt::cmd::hris
