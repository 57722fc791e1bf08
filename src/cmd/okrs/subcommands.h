#pragma once
// The subcommands of the okrs group, each declared whole (use, help, argument
// rule, flags and run function) in the file of its kind, and the group's two
// printed screens.
#include <string>
#include <string_view>

#include "cmd/kit/help_page.h"
#include "cmd/kit/subcommand.h"

namespace kt::cmd::okrs {

Subcommand cyclesListCommand();       // cycles.cpp
Subcommand cyclesGetCommand();        // cycles.cpp
Subcommand cyclesCreateCommand();     // cycles.cpp
Subcommand cyclesUpdateCommand();     // cycles.cpp
Subcommand cyclesArchiveCommand();    // cycles.cpp
Subcommand cyclesUnarchiveCommand();  // cycles.cpp

Subcommand themesListCommand();       // themes.cpp
Subcommand themesGetCommand();        // themes.cpp
Subcommand themesCreateCommand();     // themes.cpp
Subcommand themesUpdateCommand();     // themes.cpp
Subcommand themesArchiveCommand();    // themes.cpp
Subcommand themesUnarchiveCommand();  // themes.cpp

Subcommand listCommand();       // objectives.cpp
Subcommand getCommand();        // objectives.cpp
Subcommand createCommand();     // objectives.cpp
Subcommand updateCommand();     // objectives.cpp
Subcommand deleteCommand();     // objectives.cpp
Subcommand archiveCommand();    // objectives.cpp
Subcommand unarchiveCommand();  // objectives.cpp

Subcommand keyResultsCreateCommand();     // key_results.cpp
Subcommand keyResultsUpdateCommand();     // key_results.cpp
Subcommand keyResultsDeleteCommand();     // key_results.cpp
Subcommand collaboratorsAddCommand();     // key_results.cpp
Subcommand collaboratorsRemoveCommand();  // key_results.cpp

Subcommand checkInsListCommand();     // check_ins.cpp
Subcommand checkInsGetCommand();      // check_ins.cpp
Subcommand checkInsCreateCommand();   // check_ins.cpp
Subcommand checkInsArchiveCommand();  // check_ins.cpp

Subcommand guideCommand();  // guide.cpp

// The group's styled page (help.cpp), shown by the group and its subgroups.
const HelpPage& helpPage();

// --data as every command of the group declares it.
FlagDecl okrsDataFlag();

}  // namespace kt::cmd::okrs
