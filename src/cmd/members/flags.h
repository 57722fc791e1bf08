#pragma once
// The flags of the members group. A name stands for one value in the whole
// group, whichever subcommands declare it.
#include <cstdint>
#include <string>

#include "cmd/kit/flags.h"

namespace kt::cmd::members {

inline constexpr FlagKey<std::string> kUnitID{"unit-id"};
inline constexpr FlagKey<bool> kClear{"clear"};

inline constexpr FieldKey<std::string> kAccountID{"account_id"};
inline constexpr FieldKey<Texts> kRoles{"roles", "role"};
inline constexpr FieldKey<std::string> kManagerMemberID{"manager_member_id"};
inline constexpr FieldKey<std::int64_t> kStatus{"status"};
inline constexpr FieldKey<std::string> kEmployeeID{"employee_identifier", "employee-id"};
inline constexpr FieldKey<std::string> kJoinDate{"join_date"};
inline constexpr FieldKey<std::string> kLeaveDate{"leave_date"};
inline constexpr FieldKey<std::string> kTitle{"title"};
inline constexpr FieldKey<std::string> kStartDate{"start_date"};
inline constexpr FieldKey<std::string> kEmploymentType{"employment_type"};
inline constexpr FieldKey<std::string> kJobProfileID{"job_profile_id"};
inline constexpr FieldKey<std::string> kMemberJobID{"member_job_id"};

}  // namespace kt::cmd::members
