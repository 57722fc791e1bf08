#pragma once
// The `config` command group, and two small text helpers that the views of
// every group use.
#include <memory>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "cmd/kit/runtime.h"

namespace kt::cmd {

// The group with its subcommands, whose run functions act on rt.
std::unique_ptr<cli::Command> newConfigCommand(Runtime& rt);

// The text, or "-" when it is empty (blanks are not trimmed).
std::string valueOrDash(std::string_view text);
// The value, or fallback when the value is empty.
std::string valueOrDefault(std::string_view value, std::string_view fallback);

}  // namespace kt::cmd
