#pragma once
// The flags of the accomplishments group. A name stands for one value in the
// whole group, whichever subcommands declare it; all of them default to empty.
#include <string>

#include "cmd/kit/flags.h"

namespace kt::cmd::accomplishments {

inline constexpr FieldKey<std::string> kMemberID{"member_id"};
inline constexpr FieldKey<std::string> kContent{"content"};
inline constexpr FieldKey<std::string> kEntryDate{"entry_date"};
inline constexpr FieldKey<std::string> kTitle{"title"};
inline constexpr FieldKey<std::string> kCategory{"category"};

inline constexpr FlagKey<std::string> kStartDate{"start-date"};
inline constexpr FlagKey<std::string> kEndDate{"end-date"};

}  // namespace kt::cmd::accomplishments
