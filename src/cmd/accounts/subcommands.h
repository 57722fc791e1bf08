#pragma once
// The subcommands of the accounts group, each declared whole in the file of
// its kind, and the group's pages.
#include "cmd/kit/help_page.h"
#include "cmd/kit/subcommand.h"

namespace kt::cmd::accounts {

Subcommand getCommand();         // account.cpp
Subcommand updateNameCommand();  // account.cpp
Subcommand managementCommand();  // account.cpp
Subcommand showCommand();        // show.cpp
Subcommand guideCommand();       // help.cpp

// The styled pages (help.cpp).
const HelpPage& helpPage();
const HelpPage& guidePage();

}  // namespace kt::cmd::accounts
