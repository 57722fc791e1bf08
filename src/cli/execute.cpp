// Finding the command for a command line, parsing its flags and running it.
#include <fmt/format.h>

#include "cli/builtin.h"
#include "cli/command.h"
#include "core/quote.h"
#include "output/io.h"

namespace kt::cli {
namespace {

void resetFlags(Command& cmd) {
  for (const auto& f : cmd.flags().all()) f->reset();
  for (const auto& f : cmd.persistentFlags().all()) f->reset();
  for (const auto& c : cmd.commands()) resetFlags(*c);
}

// Whether the flag word (without its "=value") consumes the next word as its
// value. Unknown flags are taken to have one, so that the search for
// subcommands does not mistake a value for a command name.
bool consumesNextWord(const Command& cmd, std::string_view word) {
  if (word.find('=') != std::string_view::npos) return false;
  const Flag* f = nullptr;
  if (word.starts_with("--")) {
    f = cmd.flag(word.substr(2));
  } else if (word.size() == 2) {
    f = cmd.flagByShorthand(word[1]);
  } else {
    return false;  // "-abc": shorthands with their value attached
  }
  return f == nullptr || f->takesValue();
}

// The index of the first word that is neither a flag nor a flag's value, or
// args.size() when there is none.
std::size_t firstWord(const Command& cmd, const Args& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& s = args[i];
    if (s == "--") break;
    if (s.size() > 1 && s[0] == '-') {
      if (consumesNextWord(cmd, s)) ++i;
      continue;
    }
    if (s != "-" && !s.empty()) return i;
  }
  return args.size();
}

Error unknownCommand(const Command& cmd, const std::string& word) {
  std::string message =
      fmt::format("unknown command {} for {}", core::quote(word), core::quote(cmd.commandPath()));
  const auto suggestions = suggestionsFor(cmd, word);
  if (suggestions.empty()) return Error(message);
  auto kind = std::make_shared<Suggestions>();
  kind->lines = "\n\nDid you mean this?\n";
  for (const auto& s : suggestions) kind->lines += "\t" + s + "\n";
  message += kind->lines;
  return Error(std::move(message), std::move(kind));
}

// The default rule of a command without one: only the root refuses words that
// name none of its subcommands.
Status defaultArgs(const Command& cmd, const Args& args) {
  if (cmd.parent() == nullptr && cmd.hasSubcommands() && !args.empty()) {
    return unknownCommand(cmd, args[0]);
  }
  return {};
}

Error invalidValue(std::string_view text, const Flag& f, const Error& why) {
  const std::string name =
      f.shorthand() != 0 ? fmt::format("-{}, --{}", f.shorthand(), f.name()) : "--" + f.name();
  return Error(fmt::format("invalid argument {} for {} flag: {}", core::quote(text),
                           core::quote(name), why.message()));
}

}  // namespace

FoundCommand findCommand(Command& root, Args args) {
  Command* cur = &root;
  for (;;) {
    if (cur->disableFlagParsing) break;
    const std::size_t i = firstWord(*cur, args);
    if (i == args.size()) break;
    Command* next = cur->subcommand(args[i]);
    if (next == nullptr) break;
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
    cur = next;
  }
  return {cur, std::move(args)};
}

std::string_view firstCommandWord(const Command& cmd, const Args& args) {
  const std::size_t i = firstWord(cmd, args);
  return i < args.size() ? std::string_view(args[i]) : std::string_view();
}

Result<Args> parseFlags(Command& cmd, const Args& args) {
  if (cmd.disableFlagParsing) return args;
  Args positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& s = args[i];
    if (s == "--") {
      positional.insert(positional.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                        args.end());
      break;
    }
    if (s.size() > 2 && s.starts_with("--")) {
      const auto eq = s.find('=');
      const std::string name = s.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
      Flag* f = cmd.flag(name);
      if (f == nullptr) return Error("unknown flag: --" + name);
      std::string value;
      if (eq != std::string::npos) {
        value = s.substr(eq + 1);
      } else if (!f->takesValue()) {
        value = "true";
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        return Error("flag needs an argument: --" + name);
      }
      if (auto st = f->set(value); !st) return invalidValue(value, *f, st.error());
      continue;
    }
    if (s.size() > 1 && s[0] == '-' && s != "--") {
      // One or more shorthands: "-h", "-hv", "-x value", "-xvalue", "-x=value".
      for (std::size_t j = 1; j < s.size(); ++j) {
        Flag* f = cmd.flagByShorthand(s[j]);
        if (f == nullptr) {
          return Error(fmt::format("unknown shorthand flag: '{}' in {}", s[j], s));
        }
        std::string value;
        bool last = false;
        if (j + 1 < s.size() && s[j + 1] == '=') {
          value = s.substr(j + 2);
          last = true;
        } else if (!f->takesValue()) {
          value = "true";
        } else if (j + 1 < s.size()) {
          value = s.substr(j + 1);
          last = true;
        } else if (i + 1 < args.size()) {
          value = args[++i];
          last = true;
        } else {
          return Error(fmt::format("flag needs an argument: '{}' in -{}", s[j], s[j]));
        }
        if (auto st = f->set(value); !st) return invalidValue(value, *f, st.error());
        if (last) break;
      }
      continue;
    }
    positional.push_back(s);
  }
  return positional;
}

Status execute(Command& root, const Args& args, output::IO& io) {
  addBuiltinCommands(root);
  root.setIO(&io);
  resetFlags(root);

  auto [cmd, rest] = findCommand(root, args);
  if (!cmd->args && !cmd->disableFlagParsing) {
    // Refuse an unknown command before its flags, whose errors would hide it.
    const std::size_t i = firstWord(*cmd, rest);
    if (i < rest.size()) {
      if (auto st = defaultArgs(*cmd, {rest[i]}); !st) return st;
    }
  }

  auto positional = parseFlags(*cmd, rest);
  if (!positional) return std::move(positional).error();

  if (cmd->boolFlag("help")) {
    cmd->help(*positional);
    return {};
  }
  if (!cmd->version().empty() && cmd->boolFlag("version")) {
    io.writeOut(fmt::format("{} version {}\n", cmd->name(), cmd->version()));
    return {};
  }
  if (!cmd->run) {
    // A group with a rule of its own refuses the words the rule does not take
    // instead of showing its help over them.
    if (cmd->args) {
      if (auto st = cmd->args(*cmd, *positional); !st) return st;
    }
    cmd->help(*positional);
    return {};
  }

  if (auto st = cmd->args ? cmd->args(*cmd, *positional) : defaultArgs(*cmd, *positional); !st) {
    return st;
  }
  for (Command* c = cmd; c != nullptr; c = c->parent()) {
    if (c->persistentPreRun) {
      if (auto st = c->persistentPreRun(*cmd, *positional); !st) return st;
      break;
    }
  }
  return cmd->run(*cmd, *positional);
}

}  // namespace kt::cli
