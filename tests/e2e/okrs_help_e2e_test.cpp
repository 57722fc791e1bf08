// The okrs group's help page and guide as the user sees them.
#include "okrs_fixture.h"
#include "support/golden.h"

namespace kt::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class OKRHelpTest : public OKRsTest {};

// Every way of asking for the group's help, including a bare subgroup name, must print the same
// golden page with an empty standard error.
TEST_F(OKRHelpTest, TheGroupItsSubgroupsAndHelpForTheGroupPrintThePage) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"okrs"},
           {"okrs", "cycles"},
           {"okrs", "themes"},
           {"okrs", "key-results"},
           {"okrs", "collaborators"},
           {"okrs", "check-ins"},
           {"okrs", "--help"},
           {"help", "okrs"},
           // There is no objectives subgroup: the objective commands stand
           // directly under okrs, so this is help for the group itself.
           {"okrs", "objectives", "--help"},
       }) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(args, " ")));
    // kt.run is used instead of okrs() because "help okrs" does not start with "okrs".
    const auto r = kt.run(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // An empty result from compareGolden is what counts as a match.
    EXPECT_EQ(compareGolden("e2e/golden/okrs_help.txt", r.out), "");
    EXPECT_EQ(r.err, "");
  }
  // Showing help never sends a request to the platform.
  EXPECT_EQ(apiRequests().size(), 0u);
}

// A subgroup's or command's own --help keeps the generated layout, including the usage line, the
// command list and flag defaults.
TEST_F(OKRHelpTest, SubgroupsAndCommandsKeepTheGeneratedHelp) {
  const auto cycles = kt.run({"okrs", "cycles", "--help"});
  EXPECT_EQ(cycles.exitCode, 0);
  EXPECT_THAT(cycles.out, StartsWith("Manage OKR cycles\n\nUsage:\n  kt okrs cycles [flags]\n"));
  EXPECT_THAT(cycles.out, HasSubstr("  unarchive   Unarchive an OKR cycle\n"));

  const auto list = kt.run({"okrs", "list", "--help"});
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_THAT(list.out, StartsWith("List all objectives of an OKR cycle"));
  EXPECT_THAT(list.out, HasSubstr("\nUsage:\n  kt okrs list <cycle-id> [flags]\n"));

  const auto archive = kt.run({"okrs", "themes", "archive", "--help"});
  EXPECT_THAT(archive.out,
              HasSubstr("      --strategy string   what to do with child OKRs: orphan or cascade "
                        "(default \"orphan\")\n"));
}

// The guide ignores --output and prints the same golden text for table, json and card.
TEST_F(OKRHelpTest, TheGuideIsTheSameUnderEveryOutputFormat) {
  for (const auto& format : {"table", "json", "card"}) {
    SCOPED_TRACE(format);
    const auto r = kt.run({"okrs", "guide", "--output", format});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(compareGolden("e2e/golden/okrs_guide.txt", r.out), "");
  }
  // The guide needs no sign-in.
  KtRunner signedOut{platform.baseURL()};
  const auto r = signedOut.run({"okrs", "guide"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(compareGolden("e2e/golden/okrs_guide.txt", r.out), "");
  EXPECT_EQ(apiRequests().size(), 0u);
}

}  // namespace
}  // namespace kt::testing
