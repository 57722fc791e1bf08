#pragma once
// The flags of the tasks group. A name stands for one value in the whole
// group, whichever subcommands declare it.
#include <cstdint>
#include <string>

#include "cmd/kit/flags.h"

namespace kt::cmd::tasks {

inline constexpr FieldKey<std::string> kTitle{"title"};
inline constexpr FieldKey<std::string> kBoardID{"board_id"};
inline constexpr FieldKey<std::int64_t> kScheduledPriority{"scheduled_priority"};
// The platform's task has no description: the flag is accepted and warned about.
inline constexpr FieldKey<std::string> kDescription{"description"};
inline constexpr FieldKey<std::string> kDueDate{"due_date"};
inline constexpr FieldKey<std::int64_t> kStatus{"status"};

}  // namespace kt::cmd::tasks
