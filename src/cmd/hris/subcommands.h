#pragma once
// The subcommands of the hris group, each declared whole (use, help, argument
// rule, flags and run function) in the file of its kind.
#include "cmd/kit/help_page.h"
#include "cmd/kit/subcommand.h"

namespace kt::cmd::hris {

Subcommand statusCommand();          // sync.cpp
Subcommand runsCommand();            // sync.cpp
Subcommand runCommand();             // sync.cpp
Subcommand changesCommand();         // sync.cpp
Subcommand memberCommand();          // member.cpp
Subcommand suppressCommand();        // member.cpp
Subcommand unsuppressCommand();      // member.cpp
Subcommand startCommand();           // connection.cpp
Subcommand testConnectionCommand();  // connection.cpp
Subcommand connectBambooCommand();   // connection.cpp
Subcommand disconnectCSVCommand();   // connection.cpp

Subcommand importsListCommand();    // imports.cpp
Subcommand importsGetCommand();     // imports.cpp
Subcommand importsUploadCommand();  // imports.cpp

// The long help text of the imports subgroup (imports.cpp).
extern const std::string_view kImportsLong;

// The group's styled page (help.cpp).
const HelpPage& helpPage();

}  // namespace kt::cmd::hris
