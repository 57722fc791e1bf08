// The command-line parser on any command lines (words separated by NUL bytes)
// against a command tree shaped like kt's: a root with kt's global flags and
// version, groups with subcommands, aliases and a help page of their own, a
// hidden command, every kind of flag and every argument rule. Finding the
// command, its flags, the argument rules, help, completion and the error
// messages all run; the actions do nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "output/io.h"

namespace cli = kt::cli;

namespace {

kt::Status nothing(cli::Command&, const cli::Args&) {
  return {};
}

std::unique_ptr<cli::Command> command(std::string use, cli::ArgRule rule) {
  auto c = std::make_unique<cli::Command>(std::move(use), "a command");
  c->args = std::move(rule);
  c->run = nothing;
  return c;
}

std::unique_ptr<cli::Command> tree() {
  auto root = std::make_unique<cli::Command>("kt", "Kestrine CLI");
  root->setVersion("0.5.0");
  auto& global = root->persistentFlags();
  global.addString("output", "table", "output format");
  global.addString("organization", "", "organization");
  global.addString("match", "", "match");
  global.addString("sort", "", "sort");
  global.addStringArray("filter", {}, "filter");
  root->persistentPreRun = nothing;
  root->run = nothing;

  auto members = std::make_unique<cli::Command>("members", "Manage members");
  members->aliases = {"member", "m"};
  members->run = cli::showHelp;
  cli::setGroupHelpPage(*members, [](cli::Command& c) { c.io().writeOut("members help\n"); });
  auto list = command("list", cli::noArgs());
  list->flags().addString("unit-id", "", "unit");
  list->flags().addBool("all", false, "all").setShorthand('a');
  list->flags().addInt("page-size", 100, "size");
  members->addCommand(std::move(list));
  members->addCommand(command("get <member-id>", cli::exactArgs(1)));
  auto create = command("create", cli::maximumNArgs(1));
  create->flags().addStringList("role", {}, "roles");
  create->flags().addString("data", "", "body");
  members->addCommand(std::move(create));
  members->addCommand(command("link <a> <b> [c]", cli::rangeArgs(2, 3)));
  root->addCommand(std::move(members));

  auto config = std::make_unique<cli::Command>("config", "Manage configuration");
  config->run = cli::showHelp;
  config->addCommand(command("set <key> <value>", cli::exactArgs(2)));
  config->addCommand(command("show", cli::arbitraryArgs()));
  auto raw = command("exec", nullptr);
  raw->disableFlagParsing = true;
  config->addCommand(std::move(raw));
  root->addCommand(std::move(config));

  auto hidden = command("__probe", cli::noArgs());
  hidden->hidden = true;
  root->addCommand(std::move(hidden));
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built once: execute adds its help and completion commands on the first
  // run and resets every flag at the start of each.
  static std::unique_ptr<cli::Command> root = tree();
  auto io = kt::output::IO::buffered();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  cli::Args args;
  while (!text.empty() && args.size() < 64) {
    const auto nul = text.find('\0');
    args.emplace_back(text.substr(0, nul));
    text = nul == std::string_view::npos ? std::string_view() : text.substr(nul + 1);
  }
  (void)cli::execute(*root, args, *io);
  return 0;
}
