// A subcommand with flags of its own, and the answered-record shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmd/kit/answers.h"
#include "cmd/kit/subcommand.h"
#include "output/io.h"

namespace kt::cmd {
namespace {

// A bool flag key; every subcommand below declares it with its own default.
constexpr FlagKey<bool> kVerbose{"verbose"};

// A bare root command with buffered IO; run executes an argument line through the CLI and returns
// its status.
struct Tree {
  Runtime rt;
  cli::Command root{"kt"};
  Tree() { rt.io = output::IO::buffered(); }
  Status run(std::vector<std::string> args) { return cli::execute(root, args, *rt.io); }
};

// a and c are added with add, so they share one group-wide verbose value, and c's default of false
// is the last one declared. b is added with addWithOwnFlags, so it keeps its own default of true
// and its own --verbose=false. The expected order matches the four runs.
TEST(OwnFlags, ACommandWithOwnFlagsKeepsItsDefaultAndTheGroupKeepsTheRest) {
  Tree t;
  std::vector<std::string> seen;
  auto record = [&seen](std::string name) {
    return [&seen, name](RunContext& r) -> Status {
      seen.push_back(name + "=" + (r.value(kVerbose) ? "on" : "off"));
      return {};
    };
  };
  Group g(t.rt, "things", "Manage things");
  g.add({.use = "a",
         .needs = Needs::Nothing,
         .flags = {flag(kVerbose, "v", false)},
         .run = record("a")});
  g.addWithOwnFlags({.use = "b",
                     .needs = Needs::Nothing,
                     .flags = {flag(kVerbose, "v", true)},
                     .run = record("b")});
  // Declared after b: shares a's value, so the last shared default is its own.
  g.add({.use = "c",
         .needs = Needs::Nothing,
         .flags = {flag(kVerbose, "v", false)},
         .run = record("c")});
  t.root.addCommand(g.release());

  ASSERT_TRUE(t.run({"things", "a"}));
  ASSERT_TRUE(t.run({"things", "b"}));
  ASSERT_TRUE(t.run({"things", "b", "--verbose=false"}));
  ASSERT_TRUE(t.run({"things", "c"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"a=off", "b=on", "b=off", "c=off"}));
}

struct Answer {
  std::string name;
  static const core::json::Fields& jsonFields() {
    static const core::json::Fields f =
        core::json::fields(core::json::field<&Answer::name>("name"));
    return f;
  }
};

// Runs showAnswer on the answer under the output format and gives what it printed.
std::string shown(Result<api::APIResponse<Answer>> answer, OutputFormat format,
                  std::string* error) {
  Tree t;
  t.rt.outputFormat = format;
  Group g(t.rt, "things", "Manage things");
  // The lambda moves the captured answer, which is fine because each Tree executes this command
  // once.
  g.add({.use = "show", .needs = Needs::Nothing, .run = [&](RunContext& r) -> Status {
           return showAnswer(r, std::move(answer), "fetching thing",
                             [&](const Answer& a) { r.io().writeOut("name " + a.name + "\n"); });
         }});
  t.root.addCommand(g.release());
  const Status st = t.run({"things", "show"});
  *error = st ? "" : st.error().message();
  return t.rt.io->outText();
}

// Table output runs the view function on the record, while JSON output writes the record as
// indented JSON. A failed answer prints nothing and returns the error prefixed with the action
// text.
TEST(ShowAnswer, WrapsTheFailureOrWritesTheRecordOrItsView) {
  std::string error;
  EXPECT_EQ(
      shown(api::APIResponse<Answer>{Answer{"pat"}, std::nullopt}, OutputFormat::Table, &error),
      "name pat\n");
  EXPECT_EQ(error, "");
  EXPECT_EQ(
      shown(api::APIResponse<Answer>{Answer{"pat"}, std::nullopt}, OutputFormat::JSON, &error),
      "{\n  \"name\": \"pat\"\n}\n");
  EXPECT_EQ(shown(Error("boom"), OutputFormat::JSON, &error), "");
  EXPECT_EQ(error, "fetching thing: boom");
}

}  // namespace
}  // namespace kt::cmd
