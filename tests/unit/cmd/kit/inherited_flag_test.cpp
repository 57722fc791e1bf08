// A flag a group declares for every command below it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmd/kit/subcommand.h"
#include "output/io.h"

namespace kt::cmd {
namespace {

// Typed key for the inherited --cycle flag; r.value and r.given read it through this key.
constexpr FlagKey<std::string> kCycle{"cycle"};

// A fresh root command and runtime with buffered output; seen collects what each run read from the
// flag.
struct Tree {
  Runtime rt;
  cli::Command root{"kt"};
  std::vector<std::string> seen;
  Tree() { rt.io = output::IO::buffered(); }
  Status run(std::vector<std::string> args) { return cli::execute(root, args, *rt.io); }
};

// The flag is declared once on the group, yet both first and the subgroup's second read it.
// r.given separates an explicit --cycle from the default "none".
TEST(InheritedFlag, EveryCommandBelowTheGroupAcceptsAndReadsIt) {
  Tree t;
  Group g(t.rt, "things", "Manage things");
  g.inheritedFlag(flag(kCycle, "the cycle", "none"));
  auto record = [&t](RunContext& r) -> Status {
    t.seen.push_back(r.value(kCycle) + (r.given(kCycle) ? " given" : " -"));
    return {};
  };
  // Needs::Nothing lets these commands run with no client or organization set up.
  g.add({.use = "first", .needs = Needs::Nothing, .run = record});
  Group sub = g.subgroup("parts", "Manage parts");
  sub.add({.use = "second", .needs = Needs::Nothing, .run = record});
  t.root.addCommand(g.release());

  ASSERT_TRUE(t.run({"things", "first"}));
  ASSERT_TRUE(t.run({"things", "first", "--cycle", "c1"}));
  ASSERT_TRUE(t.run({"things", "parts", "second", "--cycle", "c2"}));
  // Each run starts from the default again.
  ASSERT_TRUE(t.run({"things", "parts", "second"}));
  EXPECT_EQ(t.seen, (std::vector<std::string>{"none -", "c1 given", "c2 given", "none -"}));

  // It is listed among the inherited flags, not the command's own.
  cli::Command* second = t.root.commandAt("things parts second");
  ASSERT_NE(second, nullptr);
  const std::string help = second->generatedHelp();
  const auto global = help.find("Global Flags:");
  ASSERT_NE(global, std::string::npos) << help;
  EXPECT_NE(help.find("--cycle string", global), std::string::npos) << help;
}

}  // namespace
}  // namespace kt::cmd
