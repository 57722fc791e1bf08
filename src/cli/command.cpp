/*
 * Implements the command tree's lookups and helpers. Each Command owns its children through
 * unique_ptr and keeps a raw parent pointer that addCommand sets. Most queries either climb that
 * parent chain (flags, help function, IO, path) or scan the children (subcommand, commandAt,
 * isAvailable). Flag lookup checks the command's own flags first, then persistent flags from the
 * command up to the root, so the nearest persistent flag wins. The argument rules are closures
 * that carry the parser's standard messages, and io() asserts unless setIO was called on the tree
 * first.
 */
#include "cli/command.h"

#include <algorithm>
#include <cassert>

#include <fmt/format.h>

#include "core/ascii.h"
#include "core/quote.h"
#include "output/io.h"

namespace kt::cli {

Command::Command(std::string use_, std::string shortText_)
    : use(std::move(use_)), shortText(std::move(shortText_)) {
  // Every command gets its own local --help/-h here, so boolFlag("help") always finds a flag and
  // the assertion in existing never fires for that name.
  flags_.addBool("help", false, "help for " + name()).setShorthand('h');
}

void Command::setVersion(std::string version) {
  version_ = std::move(version);
  // A second call only replaces the text, so no duplicate flag is added; -v is left off when this
  // command or an ancestor's persistent flags already use that shorthand at call time.
  if (flags_.lookup("version") == nullptr) {
    Flag& v = flags_.addBool("version", false, "version for " + name());
    if (flagByShorthand('v') == nullptr) v.setShorthand('v');
  }
}

std::string Command::name() const {
  // "get <member-id>" gives "get"; a use without a space gives npos, and substr then takes the
  // whole string.
  return use.substr(0, use.find(' '));
}

std::string Command::commandPath() const {
  return parent_ == nullptr ? name() : parent_->commandPath() + " " + name();
}

std::string Command::useLine() const {
  // A child's usage line takes its parent's full path plus its own use: "kt members" and "list
  // [member-id]" give "kt members list [member-id] [flags]".
  std::string line = parent_ == nullptr ? use : parent_->commandPath() + " " + use;
  if (line.find("[flags]") == std::string::npos) line += " [flags]";
  return line;
}

Command& Command::root() {
  Command* c = this;
  while (c->parent_ != nullptr) c = c->parent_;
  return *c;
}

const Command& Command::root() const {
  const Command* c = this;
  while (c->parent_ != nullptr) c = c->parent_;
  return *c;
}

Command* Command::addCommand(std::unique_ptr<Command> child) {
  // The parent link is set before ownership moves, and the returned pointer stays valid after the
  // vector reallocates, because only the unique_ptrs move.
  child->parent_ = this;
  children_.push_back(std::move(child));
  return children_.back().get();
}

Command* Command::subcommand(std::string_view nameOrAlias) const {
  for (const auto& c : children_) {
    if (c->name() == nameOrAlias) return c.get();
  }
  // Aliases are checked only after every name, so one child's name beats another child's identical
  // alias.
  for (const auto& c : children_) {
    if (std::find(c->aliases.begin(), c->aliases.end(), nameOrAlias) != c->aliases.end()) {
      return c.get();
    }
  }
  return nullptr;
}

Command* Command::commandAt(std::string_view path) const {
  const Command* c = this;
  while (!path.empty()) {
    const auto blank = path.find(' ');
    const std::string_view word = path.substr(0, blank);
    // Empty words from doubled or leading spaces are skipped, so "members  get" resolves like
    // "members get", and an empty path returns this command itself.
    if (!word.empty()) {
      c = c->subcommand(word);
      if (c == nullptr) return nullptr;
    }
    path = blank == std::string_view::npos ? std::string_view() : path.substr(blank + 1);
  }
  return const_cast<Command*>(c);
}

Flag* Command::flag(std::string_view name) const {
  if (Flag* f = flags_.lookup(name)) return f;
  // The walk starts at this command, so its own persistent flags shadow an ancestor's flag of the
  // same name.
  for (const Command* c = this; c != nullptr; c = c->parent_) {
    if (Flag* f = c->persistentFlags_.lookup(name)) return f;
  }
  return nullptr;
}

Flag* Command::flagByShorthand(char ch) const {
  if (Flag* f = flags_.lookupShorthand(ch)) return f;
  for (const Command* c = this; c != nullptr; c = c->parent_) {
    if (Flag* f = c->persistentFlags_.lookupShorthand(ch)) return f;
  }
  return nullptr;
}

bool Command::flagChanged(std::string_view name) const {
  const Flag* f = flag(name);
  return f != nullptr && f->changed();
}

namespace {
const Flag& existing(const Command& c, std::string_view name) {
  const Flag* f = c.flag(name);
  assert(f != nullptr && "the command has no flag of that name");
  return *f;
}
}  // namespace

const std::string& Command::stringFlag(std::string_view name) const {
  return existing(*this, name).stringValue();
}
std::int64_t Command::intFlag(std::string_view name) const {
  return existing(*this, name).intValue();
}
bool Command::boolFlag(std::string_view name) const {
  return existing(*this, name).boolValue();
}
const std::vector<std::string>& Command::listFlag(std::string_view name) const {
  return existing(*this, name).listValue();
}

HelpFunc Command::helpFunc() const {
  for (const Command* c = this; c != nullptr; c = c->parent_) {
    if (c->helpFunc_) return c->helpFunc_;
  }
  // The fallback renders the help of whichever command it is called with, not the one that
  // returned it.
  return [](Command& cmd, const Args&) {
    const std::string text = cmd.generatedHelp();
    cmd.io().writeOut(text);
  };
}

void Command::help(const Args& args) {
  helpFunc()(*this, args);
}

output::IO& Command::io() const {
  // Only the root stores the IO, so setIO on any node serves the whole tree.
  output::IO* io = root().io_;
  assert(io != nullptr && "no IO: the command is not running");
  return *io;
}

bool Command::isAvailable() const {
  if (hidden) return false;
  if (run) return true;
  // A group without a run function is listed only when some descendant, checked recursively, is
  // listed.
  return std::any_of(children_.begin(), children_.end(),
                     [](const auto& c) { return c->isAvailable(); });
}

// ---- argument rules ---------------------------------------------------------

ArgRule noArgs() {
  return [](const Command& cmd, const Args& args) -> Status {
    if (args.empty()) return {};
    return Error(fmt::format("unknown command {} for {}", core::quote(args[0]),
                             core::quote(cmd.commandPath())));
  };
}

ArgRule arbitraryArgs() {
  return [](const Command&, const Args&) -> Status { return {}; };
}

ArgRule exactArgs(int n) {
  return [n](const Command&, const Args& args) -> Status {
    if (static_cast<int>(args.size()) == n) return {};
    return Error(fmt::format("accepts {} arg(s), received {}", n, args.size()));
  };
}

ArgRule maximumNArgs(int n) {
  return [n](const Command&, const Args& args) -> Status {
    if (static_cast<int>(args.size()) <= n) return {};
    return Error(fmt::format("accepts at most {} arg(s), received {}", n, args.size()));
  };
}

ArgRule rangeArgs(int min, int max) {
  return [min, max](const Command&, const Args& args) -> Status {
    const int got = static_cast<int>(args.size());
    if (got >= min && got <= max) return {};
    return Error(fmt::format("accepts between {} and {} arg(s), received {}", min, max, got));
  };
}

Status showHelp(Command& cmd, const Args& args) {
  cmd.help(args);
  return {};
}

void setGroupHelpPage(Command& group, std::function<void(Command&)> page) {
  // The previous function is captured first, because setHelpFunc replaces it and subcommands
  // without their own help function will now resolve to this wrapper.
  HelpFunc kept = group.helpFunc();
  Command* self = &group;
  group.setHelpFunc(
      [kept = std::move(kept), page = std::move(page), self](Command& cmd, const Args& args) {
        // The check is by identity, so only the group itself gets page; any other command passed
        // in gets the kept function.
        if (&cmd == self) {
          page(cmd);
        } else {
          kept(cmd, args);
        }
      });
}

// ---- suggestions --------------------------------------------------------------

namespace {

// Levenshtein distance kept in two rows. After each swap, prev holds the finished row, so it is
// the one returned. Example: "lsit" against "list" needs two substitutions and gives 2, and an
// empty a gives b.size().
std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> prev(b.size() + 1), cur(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) prev[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    cur[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t substitute = prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, substitute});
    }
    std::swap(prev, cur);
  }
  return prev[b.size()];
}

}  // namespace

std::vector<std::string> suggestionsFor(const Command& cmd, std::string_view typed) {
  const std::string want = core::toLowerASCII(typed);
  std::vector<std::string> out;
  for (const auto& c : cmd.commands()) {
    if (!c->isAvailable() || c->name() == "help") continue;
    const std::string have = core::toLowerASCII(c->name());
    // The prefix test admits longer names: "memb" is 3 edits from "members" but still matches. An
    // empty typed word matches every available subcommand except help.
    if (editDistance(want, have) <= 2 || have.starts_with(want)) out.push_back(c->name());
  }
  return out;
}

}  // namespace kt::cli
