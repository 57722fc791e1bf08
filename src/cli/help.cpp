// The generated help page of a command.
#include <algorithm>

#include <fmt/format.h>

#include "cli/command.h"
#include "core/text.h"

namespace kt::cli {
namespace {

std::string trimmedRight(std::string_view s) {
  return std::string(core::trimRightSpace(s));
}

// One line per flag, sorted by name: the shorthand and name with the type
// word, then the usage in a column of its own and the default when it is not
// the zero value.
std::string flagUsages(std::vector<const Flag*> flags) {
  // The vector is taken by value, so sorting reorders only this copy and not the caller's list.
  std::sort(flags.begin(), flags.end(),
            [](const Flag* a, const Flag* b) { return a->name() < b->name(); });
  std::vector<std::pair<std::string, std::string>> lines;
  std::size_t widest = 0;
  for (const Flag* f : flags) {
    std::string left = f->shorthand() != 0 ? fmt::format("  -{}, --{}", f->shorthand(), f->name())
                                           : fmt::format("      --{}", f->name());
    // Booleans have an empty type word, so they get no trailing space either.
    if (const std::string type = f->typeName(); !type.empty()) left += " " + type;
    std::string right = f->usage();
    if (const std::string def = f->defaultText(); !def.empty()) right += " (default " + def + ")";
    // The widest left column must be known before any line is padded, which is why lines are
    // collected first and written in a second loop.
    widest = std::max(widest, left.size());
    lines.emplace_back(std::move(left), std::move(right));
  }
  std::string out;
  for (const auto& [left, right] : lines) {
    out += left;
    // Each usage starts three spaces past the widest left column. Example: left parts of 14 and 20
    // characters get 9 and 3 spaces.
    out.append(widest - left.size() + 3, ' ');
    out += right;
    out += '\n';
  }
  return out;
}

std::vector<const Flag*> localFlags(const Command& cmd) {
  std::vector<const Flag*> out;
  for (const auto& f : cmd.flags().all()) {
    if (!f->hidden()) out.push_back(f.get());
  }
  for (const auto& f : cmd.persistentFlags().all()) {
    // A persistent flag that shares a name with a local flag is listed once, as the local flag.
    if (!f->hidden() && cmd.flags().lookup(f->name()) == nullptr) out.push_back(f.get());
  }
  return out;
}

std::vector<const Flag*> inheritedFlags(const Command& cmd) {
  std::vector<const Flag*> out;
  // Walks from the parent toward the root. On duplicate names the nearest ancestor's flag wins,
  // because later ones are skipped as already seen.
  for (const Command* c = cmd.parent(); c != nullptr; c = c->parent()) {
    for (const auto& f : c->persistentFlags().all()) {
      // Flags the command declares itself, locally or persistently, hide inherited ones of the
      // same name; those appear under Flags.
      if (f->hidden() || cmd.flags().lookup(f->name()) != nullptr ||
          cmd.persistentFlags().lookup(f->name()) != nullptr) {
        continue;
      }
      const bool seen = std::any_of(out.begin(), out.end(),
                                    [&](const Flag* g) { return g->name() == f->name(); });
      if (!seen) out.push_back(f.get());
    }
  }
  return out;
}

}  // namespace

std::string Command::usageString() const {
  std::vector<const Command*> listed;
  for (const auto& c : children_) {
    // "help" is listed even when not available, but hasCommands ignores that exception, so help
    // alone opens no Available Commands section.
    if (c->isAvailable() || c->name() == "help") listed.push_back(c.get());
  }
  std::sort(listed.begin(), listed.end(),
            [](const Command* a, const Command* b) { return a->name() < b->name(); });
  const bool hasCommands = std::any_of(children_.begin(), children_.end(),
                                       [](const auto& c) { return c->isAvailable(); });

  std::string out = "Usage:";
  if (run) out += "\n  " + useLine();
  if (hasCommands) out += "\n  " + commandPath() + " [command]";
  if (!aliases.empty()) {
    out += "\n\nAliases:\n  " + name();
    for (const auto& a : aliases) out += ", " + a;
  }
  if (!example.empty()) out += "\n\nExamples:\n" + example;
  if (hasCommands) {
    // Names are padded to at least 11 columns, or to the longest listed name.
    std::size_t pad = 11;
    for (const Command* c : listed) pad = std::max(pad, c->name().size());
    out += "\n\nAvailable Commands:";
    for (const Command* c : listed) {
      out += fmt::format("\n  {:<{}} {}", c->name(), pad, c->shortText);
    }
  }
  if (auto local = localFlags(*this); !local.empty()) {
    // trimmedRight removes the final newline, so sections join cleanly with "\n\n".
    out += "\n\nFlags:\n" + trimmedRight(flagUsages(std::move(local)));
  }
  if (auto inherited = inheritedFlags(*this); !inherited.empty()) {
    out += "\n\nGlobal Flags:\n" + trimmedRight(flagUsages(std::move(inherited)));
  }
  if (hasCommands) {
    out += fmt::format("\n\nUse \"{} [command] --help\" for more information about a command.",
                       commandPath());
  }
  out += '\n';
  return out;
}

std::string Command::generatedHelp() const {
  std::string out;
  const std::string description = trimmedRight(longText.empty() ? shortText : longText);
  if (!description.empty()) out += description + "\n\n";
  // A command with neither a run function nor subcommands shows only its description.
  if (run || hasSubcommands()) out += usageString();
  return out;
}

}  // namespace kt::cli
