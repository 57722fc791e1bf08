#pragma once
// The subcommands of the auth group, each declared whole (use, help, argument
// rule, flags and run function) in the file of its kind.
#include "cmd/kit/subcommand.h"

namespace kt::cmd::auth {

Subcommand loginCommand();              // session.cpp
Subcommand logoutCommand();             // session.cpp
Subcommand statusCommand();             // identity.cpp
Subcommand whoamiCommand();             // identity.cpp
Subcommand impersonateCommand();        // identity.cpp
Subcommand stopImpersonationCommand();  // identity.cpp

}  // namespace kt::cmd::auth
