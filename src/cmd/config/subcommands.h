#pragma once
// The subcommands of the config group, each declared whole (use, help, argument
// rule and run function) in profile.cpp. Their namespace is not "config": that
// one is the configuration store's.
#include "cmd/kit/subcommand.h"

namespace kt::cmd::configuration {

Subcommand initCommand();
Subcommand showCommand();
Subcommand setCommand();
Subcommand pathCommand();

}  // namespace kt::cmd::configuration
