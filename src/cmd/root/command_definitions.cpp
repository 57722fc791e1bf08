/*
 * Computes help fields that depend on process state and sets them on a command tree that is
 * already built. resolveCommand finds each target by its group path and exact use text. If a
 * command has been renamed or reshaped, it is simply left untouched instead of getting the wrong
 * text.
 */
#include "cmd/root/command_definitions.h"

#include <fmt/format.h>

#include "cmd/reference/catalogue.h"
#include "cmd/root/root_help.h"
#include "config/config.h"
#include "core/quote.h"
#include "output/io.h"

namespace kt::cmd {
namespace {

// The example address in the last line of the `config set` help.
constexpr std::string_view kExampleBaseURL = "https://kestrine.example.com";

}  // namespace

std::string configSetLongText() {
  // The key list comes from config::ValidFieldKeys, joined with ", " each time this runs, so
  // adding a key there updates this help without any edit here.
  return fmt::format(
      "Set a single configuration value.\n"
      "\n"
      "OPTIONS\n"
      "       <key> (string, required)\n"
      "          The config key to set. Valid keys: {}.\n"
      "\n"
      "       <value> (string, required)\n"
      "          The value to set.\n"
      "\n"
      "EXAMPLES\n"
      "       Set output format:\n"
      "\n"
      "          kt config set output json\n"
      "\n"
      "       Set base URL:\n"
      "\n"
      "          kt config set base_url {}",
      fmt::join(config::ValidFieldKeys(), ", "), kExampleBaseURL);
}

cli::Command* resolveCommand(cli::Command& root, std::string_view group, std::string_view use,
                             std::string* reason) {
  // Stores the reason only when the caller passed somewhere to put it, then returns nullptr, so
  // each failure path is a single return.
  auto fail = [&](std::string why) -> cli::Command* {
    if (reason != nullptr) *reason = std::move(why);
    return nullptr;
  };
  // commandAt also accepts aliases; the tables name groups by their names.
  cli::Command* parent = &root;
  // The group is a space-separated path such as "okrs cycles", and each word descends one level.
  // An empty group means the command sits directly under root.
  std::string_view rest = group;
  while (!rest.empty()) {
    auto blank = rest.find(' ');
    auto word = rest.substr(0, blank);
    cli::Command* next = parent->subcommand(word);
    // The name() comparison rejects a hit that was found through an alias.
    if (next == nullptr || next->name() != word) {
      return fail("no group " + core::quote(word) + " under " + core::quote(parent->commandPath()));
    }
    parent = next;
    // After the last word, find returns npos, so rest becomes empty and the loop ends.
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  }
  // Only the first word of use names the command; for example, "set <key> <value>" looks up "set".
  auto name = use.substr(0, use.find(' '));
  cli::Command* cmd = parent->subcommand(name);
  if (cmd == nullptr || cmd->name() != name) {
    return fail("no command " + core::quote(name) + " under " + core::quote(parent->commandPath()));
  }
  // The whole use text must match as well, so a changed argument list makes the lookup fail.
  if (cmd->use != use) {
    return fail("its use text is " + core::quote(cmd->use) + ", not " + core::quote(use));
  }
  return cmd;
}

void initCommandDefinitions(cli::Command& root, const Runtime& rt) {
  root.longText = styledBanner(rt.io->colorProfile());
  // If config set cannot be found, its long text stays as built.
  if (cli::Command* set = resolveCommand(root, "config", "set <key> <value>")) {
    set->longText = configSetLongText();
  }
  // The entity descriptions are filled in only when the reference group is present, which a tree
  // built for a single other group does not hold.
  if (root.subcommand("reference") != nullptr) initEntityShortDescriptions();
}

}  // namespace kt::cmd
