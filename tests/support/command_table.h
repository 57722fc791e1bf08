#pragma once
// A command's declared shape as plain texts, for tests that hold a group to
// its documented tables: the names of its subcommands in order, and its own
// flags (the generated --help aside) as "--name type: usage" (the type word as help shows it, "" for
// booleans, and " (default x)" when the default is not the zero value).
#include <string>
#include <vector>

#include "cli/command.h"

namespace kt::testing {

inline std::vector<std::string> subcommandNames(const cli::Command& cmd) {
  std::vector<std::string> names;
  for (const auto& c : cmd.commands()) names.push_back(c->name());
  return names;
}

inline std::vector<std::string> flagTable(const cli::Command& cmd) {
  std::vector<std::string> rows;
  for (const auto& f : cmd.flags().all()) {
    if (f->name() == "help") continue;
    std::string row = "--" + f->name() + " " + f->typeName() + ": " + f->usage();
    if (!f->defaultText().empty()) row += " (default " + f->defaultText() + ")";
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace kt::testing
