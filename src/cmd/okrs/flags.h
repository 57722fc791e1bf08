#pragma once
// The flags of the okrs group. A name stands for one value in the whole group,
// whichever subcommands declare it; only --strategy has a default of its own.
#include <cstdint>
#include <string>

#include "cmd/kit/flags.h"

namespace kt::cmd::okrs {

// Cycles.
inline constexpr FieldKey<std::string> kStartDate{"start_date"};
inline constexpr FieldKey<std::string> kEndDate{"end_date"};

// Themes (and key results, for --title).
inline constexpr FieldKey<std::string> kTitle{"title"};
inline constexpr FieldKey<std::string> kDescription{"description"};
inline constexpr FlagKey<std::string> kStrategy{"strategy"};

// Objectives (and check-ins, for --confidence).
inline constexpr FieldKey<std::string> kStatement{"statement"};
inline constexpr FieldKey<std::string> kThemeID{"theme_id"};
inline constexpr FieldKey<std::string> kOwnerMemberID{"owner_member_id"};
inline constexpr FieldKey<std::int64_t> kConfidence{"confidence"};

// Key results: the values are texts, read as whole numbers.
inline constexpr FieldKey<std::string> kResultType{"result_type"};
inline constexpr FieldKey<std::string> kTargetValue{"target_value"};
inline constexpr FieldKey<std::string> kStartValue{"start_value"};
inline constexpr FieldKey<std::string> kCurrentValue{"current_value"};
inline constexpr FieldKey<std::string> kUnit{"unit"};

// Collaborators.
inline constexpr FlagKey<Texts> kMemberID{"member-id"};

// Check-ins.
inline constexpr FieldKey<std::string> kNote{"note"};
inline constexpr FlagKey<std::string> kKeyResultUpdates{"key-result-updates"};

}  // namespace kt::cmd::okrs
