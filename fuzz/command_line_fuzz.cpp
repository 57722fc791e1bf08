// The command-line parser on any command lines (words separated by NUL bytes)
// against kt's own command tree: every group and command with its flags,
// aliases, argument rules and help pages. Finding the command, its flags, the
// argument rules, help, completion, suggestions and the error messages all
// run; no command's action does. Before the tree is used, every run function
// and pre-run step is replaced by one that does nothing (a group that shows
// its help keeps doing so), so no input can load the configuration, send a
// request or write a file; the environment points the configuration at a
// scratch directory and the platform at a closed loopback port besides.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/command.h"
#include "cmd/kit/runtime.h"
#include "cmd/root/root.h"
#include "output/io.h"

namespace cli = kt::cli;

namespace {

kt::Status nothing(cli::Command&, const cli::Args&) {
  return {};
}

using RunPointer = kt::Status (*)(cli::Command&, const cli::Args&);

// Replaces every action below cmd by one that does nothing; cli::showHelp,
// which only prints, stays, and a command without a run function keeps none.
// The actions replaced are kept in `kept`: what they hold (the storage that
// the commands' flags are bound to, for one) must outlive the tree.
void disarm(cli::Command& cmd, std::vector<cli::RunFunc>& kept) {
  if (cmd.run) {
    const RunPointer* f = cmd.run.target<RunPointer>();
    if (f == nullptr || *f != &cli::showHelp) kept.push_back(std::exchange(cmd.run, nothing));
  }
  if (cmd.persistentPreRun) kept.push_back(std::exchange(cmd.persistentPreRun, nothing));
  for (const auto& c : cmd.commands()) disarm(*c, kept);
}

struct Tree {
  kt::cmd::Runtime rt;
  std::vector<cli::RunFunc> kept;
  std::unique_ptr<cli::Command> root;

  Tree() {
    rt.io = kt::output::IO::buffered();
    rt.browser = [](const std::string&) -> kt::Status { return {}; };
    root = kt::cmd::newRootCommand(rt);
    disarm(*root, kept);
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string scratch =
      (std::filesystem::temp_directory_path() / "kt-command-line-fuzz").string();
  std::filesystem::create_directories(scratch);
  ::setenv("HOME", scratch.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", scratch.c_str(), 1);
  ::setenv("KESTRINE_BASE_URL", "http://127.0.0.1:9", 1);
  ::unsetenv("KESTRINE_SESSION_COOKIE");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built once: execute adds its help and completion commands on the first
  // run and resets every flag at the start of each.
  static Tree tree;
  auto io = kt::output::IO::buffered();
  tree.rt.io = io;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  cli::Args args;
  while (!text.empty() && args.size() < 64) {
    const auto nul = text.find('\0');
    args.emplace_back(text.substr(0, nul));
    text = nul == std::string_view::npos ? std::string_view() : text.substr(nul + 1);
  }
  (void)cli::execute(*tree.root, args, *io);
  return 0;
}
