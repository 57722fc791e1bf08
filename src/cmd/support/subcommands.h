#pragma once
// The subcommands of the support group, each declared whole (use, help,
// argument rule, flags and run function) in the file of its kind.
#include "cmd/kit/subcommand.h"

namespace kt::cmd::support {

Subcommand ticketsListCommand();          // tickets.cpp
Subcommand ticketsGetCommand();           // tickets.cpp
Subcommand ticketsReplyCommand();         // tickets.cpp
Subcommand ticketsUpdateStatusCommand();  // tickets.cpp
Subcommand staffListCommand();            // staff.cpp
Subcommand staffAddCommand();             // staff.cpp
Subcommand staffRemoveCommand();          // staff.cpp

// The long help texts of the two subgroups.
extern const std::string_view kTicketsLong;  // tickets.cpp
extern const std::string_view kStaffLong;    // staff.cpp

}  // namespace kt::cmd::support
