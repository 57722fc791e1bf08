/*
 * Assembles the config command group. A Group named config gets the long help text and then the
 * init, show, set and path subcommands in that order, and release hands the finished command to
 * the caller.
 */
#include "cmd/config/config.h"

#include <string_view>

#include "cmd/config/subcommands.h"

namespace kt::cmd {
namespace {

constexpr std::string_view kConfigLong =
    R"(Manage CLI configuration.

Configuration is stored in ~/.config/kestrine-cli/config.yaml. Environment
variables KESTRINE_BASE_URL and KESTRINE_SESSION_COOKIE can override config values.

Available subcommands: init, show, set, path)";

}  // namespace

std::unique_ptr<cli::Command> newConfigCommand(Runtime& rt) {
  Group group(rt, "config", "Manage CLI configuration");
  group.command().longText = std::string(kConfigLong);
  group.add(configuration::initCommand());
  group.add(configuration::showCommand());
  group.add(configuration::setCommand());
  group.add(configuration::pathCommand());
  return group.release();
}

}  // namespace kt::cmd
