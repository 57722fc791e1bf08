#pragma once
// The command tree: nested commands with their use text, aliases, help texts,
// examples, flags, positional-argument rule, pre-run step and run function,
// and `execute`, which finds the command for a command line and runs it.
//
//   auto list = std::make_unique<cli::Command>("list [member-id]", "List entries");
//   list->args = cli::maximumNArgs(1);
//   auto& limit = list->flags().addInt("limit", 200, "stop after this many rows");
//   list->run = [&rt, &limit](cli::Command& cmd, const cli::Args& args) -> Status {
//     if (cmd.flagChanged("limit")) { ... limit.intValue() ... }
//     return {};
//   };
//   group->addCommand(std::move(list));
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/flags.h"
#include "core/result.h"

namespace kt::output {
class IO;
}

namespace kt::cli {

class Command;
using Args = std::vector<std::string>;
// A run function or pre-run step: the command being run and its positional
// arguments.
using RunFunc = std::function<Status(Command&, const Args&)>;
// A positional-argument rule; fails with the message the user sees.
using ArgRule = std::function<Status(const Command&, const Args&)>;
// Prints the help of the command (the first argument) to its IO.
using HelpFunc = std::function<void(Command&, const Args&)>;

class Command {
 public:
  explicit Command(std::string use, std::string shortText = "");
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  std::string use;  // "get <member-id>": the name, then how arguments are written
  std::vector<std::string> aliases;
  std::string shortText;  // one line in the parent's command list
  std::string longText;   // the help page's description; shortText when empty
  std::string example;    // shown as it stands under "Examples:"
  bool hidden = false;    // left out of help, suggestions and completion lists
  // Every word after the command is positional, flags included.
  bool disableFlagParsing = false;

  // The command's action. A command without one shows its help.
  RunFunc run;
  // Runs after the argument check and before run, for this command and every
  // command below it that has none of its own (the nearest one wins). Never
  // runs for help, version, a command without a run function or a parse error.
  RunFunc persistentPreRun;
  // Empty: the default rule. A command without subcommands accepts anything;
  // a group below the root ignores words that name none of its subcommands;
  // the root refuses such a word as an unknown command. A group without a run
  // function applies a rule of its own before it shows its help.
  ArgRule args;

  // Makes this the root's version: adds --version / -v, which prints
  // "<name> version <version>".
  void setVersion(std::string version);
  const std::string& version() const { return version_; }

  std::string name() const;  // the first word of use
  // "kt members list": the names from the root down.
  std::string commandPath() const;
  // The usage line: the parent's path, use, and " [flags]".
  std::string useLine() const;

  Command* parent() const { return parent_; }
  Command& root();
  const Command& root() const;

  // Adds a subcommand, which the parent then owns.
  Command* addCommand(std::unique_ptr<Command> child);
  const std::vector<std::unique_ptr<Command>>& commands() const { return children_; }
  bool hasSubcommands() const { return !children_.empty(); }
  // The subcommand with that name or alias, or nullptr.
  Command* subcommand(std::string_view nameOrAlias) const;
  // The command at a path of names below this one ("members get"), or nullptr.
  Command* commandAt(std::string_view path) const;

  // Flags of this command only.
  FlagSet& flags() { return flags_; }
  const FlagSet& flags() const { return flags_; }
  // Flags of this command and of every command below it.
  FlagSet& persistentFlags() { return persistentFlags_; }
  const FlagSet& persistentFlags() const { return persistentFlags_; }

  // The flag by name as this command sees it: its own, then the persistent
  // flags of it and its ancestors. nullptr for an unknown name.
  Flag* flag(std::string_view name) const;
  Flag* flagByShorthand(char c) const;
  // Whether the flag was given on the command line (false for unknown names).
  bool flagChanged(std::string_view name) const;
  // Typed values of a flag that the command sees; the name must exist.
  const std::string& stringFlag(std::string_view name) const;
  std::int64_t intFlag(std::string_view name) const;
  bool boolFlag(std::string_view name) const;
  const std::vector<std::string>& listFlag(std::string_view name) const;

  // The help function: this command's own, else the nearest ancestor's, else
  // the generated help.
  void setHelpFunc(HelpFunc f) { helpFunc_ = std::move(f); }
  HelpFunc helpFunc() const;
  void help(const Args& args = {});
  // The parser's help page: the long text (or short text), the usage line,
  // aliases, examples, subcommands, flags and inherited flags.
  std::string generatedHelp() const;
  // The usage part of generatedHelp.
  std::string usageString() const;

  // The IO of the run in progress (the root's).
  output::IO& io() const;
  void setIO(output::IO* io) { root().io_ = io; }

  // Whether this command shows up in lists: not hidden, and runnable or with
  // such subcommands.
  bool isAvailable() const;

 private:
  Command* parent_ = nullptr;
  std::vector<std::unique_ptr<Command>> children_;
  FlagSet flags_;
  FlagSet persistentFlags_;
  HelpFunc helpFunc_;
  std::string version_;
  output::IO* io_ = nullptr;
};

// Argument rules with the parser's standard messages.
ArgRule noArgs();  // "unknown command %q for %q"
ArgRule arbitraryArgs();
ArgRule exactArgs(int n);             // "accepts %d arg(s), received %d"
ArgRule maximumNArgs(int n);          // "accepts at most %d arg(s), received %d"
ArgRule rangeArgs(int min, int max);  // "accepts between %d and %d arg(s), received %d"

// A run function that prints the command's help and succeeds.
Status showHelp(Command& cmd, const Args& args);

// Gives group a help page of its own: help for the group itself (--help, -h,
// `help <group>`, and showHelp) prints page, while its subcommands keep the
// help function the group had until now.
void setGroupHelpPage(Command& group, std::function<void(Command&)> page);

// Runs the command line (without the program name) against the tree of root:
// finds the command, parses its flags, answers --help and --version, checks
// the positional arguments, runs the nearest pre-run step and the run
// function. The error is returned for the caller to print. Adds the `help`,
// `completion` and hidden `__complete` commands to a root with subcommands.
Status execute(Command& root, const Args& args, output::IO& io);

// Close names among the available subcommands of cmd: edit distance of at
// most 2 ignoring case, or starting with the typed word.
std::vector<std::string> suggestionsFor(const Command& cmd, std::string_view typed);

// The error kind of an unknown command that has suggestions: the lines that
// offer them ("\n\nDid you mean this?\n\t<name>\n"), which end its text.
struct Suggestions : ErrorKind {
  std::string lines;
  std::string_view closingLines() const override { return lines; }
};

}  // namespace kt::cli
