// The change shape: the request, the call, then JSON in the form the command
// says or the outcome its report gives; lineFor's plain line for a returned
// record that does not convert.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cmd/kit/shapes.h"
#include "cmd/kit/subcommand.h"
#include "output/io.h"
#include "output/print.h"

namespace kt::cmd {
namespace {

struct Thing {
  std::string name;
  static const core::json::Fields& jsonFields() {
    static const core::json::Fields f = core::json::fields(core::json::field<&Thing::name>("name"));
    return f;
  }
};

// A display record the returned Thing converts into.
struct Named {
  std::string name;
  static const core::json::Fields& jsonFields() {
    static const core::json::Fields f = core::json::fields(core::json::field<&Named::name>("name"));
    return f;
  }
};

// A display record no Thing converts into: its name is a number.
struct Numbered {
  std::int64_t name = 0;
  static const core::json::Fields& jsonFields() {
    static const core::json::Fields f =
        core::json::fields(core::json::field<&Numbered::name>("name"));
    return f;
  }
};

struct Ran {
  std::string out;
  std::string error;  // empty when the command succeeded
  int calls = 0;
};

// Runs body(r) as the run function of "things change" under the format.
template <class Body>
Ran runChange(OutputFormat format, Body body) {
  Runtime rt;
  rt.io = output::IO::buffered();
  rt.outputFormat = format;
  cli::Command root{"kt"};
  Ran ran;
  Group g(rt, "things", "Manage things");
  g.add({.use = "change", .needs = Needs::Nothing, .run = [&](RunContext& r) -> Status {
           return body(r, ran.calls);
         }});
  root.addCommand(g.release());
  std::vector<std::string> args{"things", "change"};
  const Status st = cli::execute(root, args, *rt.io);
  ran.error = st ? "" : st.error().message();
  ran.out = rt.io->outText();
  return ran;
}

// A call answering Thing{"pat"}, counted.
auto answering(int& calls) {
  return [&calls](const std::string&) -> Result<api::APIResponse<Thing>> {
    ++calls;
    return api::APIResponse<Thing>{Thing{"pat"}, std::nullopt};
  };
}

// The outcome of a returned Thing: lines of both kinds, in an order they are
// printed in.
Outcome outcomeOfThing(const Thing& t) {
  return Outcome(t.name + " changed").field("Name", t.name).note("muted").field("Again", t.name);
}

TEST(Change, PrintsTheOutcomeOrTheJSONFormTheCommandSays) {
  const auto io = output::IO::buffered();
  const std::string outcome = "  ✓ pat changed\n" + output::keyValueLine(*io, "Name", "pat") +
                              "  muted\n" + output::keyValueLine(*io, "Again", "pat");
  const std::string asReturned = "{\n  \"name\": \"pat\"\n}\n";
  struct Case {
    OutputFormat format;
    int form;  // 0 as returned, 1 no JSON form, 2 a writer of its own
    std::string out;
  };
  const std::vector<Case> cases = {
      {OutputFormat::Table, 0, outcome}, {OutputFormat::JSON, 0, asReturned},
      {OutputFormat::Table, 1, outcome}, {OutputFormat::JSON, 1, outcome},
      {OutputFormat::Table, 2, outcome}, {OutputFormat::JSON, 2, "written pat\n"},
      {OutputFormat::Card, 0, outcome},
  };
  for (const auto& c : cases) {
    const Ran ran = runChange(c.format, [&c](RunContext& r, int& calls) -> Status {
      auto call = answering(calls);
      const Result<std::string> request("id");
      if (c.form == 0) return change(r, request, call, "changing thing", outcomeOfThing);
      if (c.form == 1) {
        return change(r, request, call, "changing thing", outcomeOfThing, ChangeJSON::None);
      }
      return change(r, request, call, "changing thing", outcomeOfThing,
                    [&r](const Thing& t) -> Status {
                      r.io().writeOut("written " + t.name + "\n");
                      return {};
                    });
    });
    EXPECT_EQ(ran.error, "") << c.form;
    EXPECT_EQ(ran.out, c.out) << c.form;
    EXPECT_EQ(ran.calls, 1);
  }
}

TEST(Change, ARequestErrorSendsNothingAndAFailedCallIsWrapped) {
  const Ran refused = runChange(OutputFormat::Table, [](RunContext& r, int& calls) -> Status {
    return change(r, Result<std::string>(Error("no fields")), answering(calls), "changing thing",
                  [](const Thing&) { return "changed"; });
  });
  EXPECT_EQ(refused.error, "no fields");
  EXPECT_EQ(refused.calls, 0);
  EXPECT_EQ(refused.out, "");

  const Ran failed = runChange(OutputFormat::JSON, [](RunContext& r, int&) -> Status {
    return change(
        r, Result<std::string>("id"),
        [](const std::string&) -> Result<api::APIResponse<Thing>> { return Error("boom"); },
        "changing thing", [](const Thing&) { return "changed"; }, ChangeJSON::None);
  });
  EXPECT_EQ(failed.error, "changing thing: boom");
  EXPECT_EQ(failed.out, "");
}

TEST(LineFor, SaysTheDisplayRecordOrGivesThePlainLine) {
  const Thing pat{"pat"};
  EXPECT_EQ(
      lineFor<Named>(pat, "Thing changed", [](const Named& n) { return n.name + " changed"; }),
      "pat changed");
  EXPECT_EQ(lineFor<Numbered>(pat, "Thing changed",
                              [](const Numbered&) { return std::string("converted"); }),
            "Thing changed");

  // An outcome falls back to the plain line alone.
  const Ran ran = runChange(OutputFormat::Table, [&pat](RunContext& r, int&) -> Status {
    return change(
        r, Result<std::string>("id"),
        [&pat](const std::string&) -> Result<api::APIResponse<Thing>> {
          return api::APIResponse<Thing>{pat, std::nullopt};
        },
        "changing thing",
        [](const Thing& t) {
          return lineFor<Numbered>(t, "Thing changed", [](const Numbered&) {
            return Outcome("converted").note("detail");
          });
        });
  });
  EXPECT_EQ(ran.out, "  ✓ Thing changed\n");
}

}  // namespace
}  // namespace kt::cmd
