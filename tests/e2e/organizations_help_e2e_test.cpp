// The organizations group's help page and guide: where they print, that they
// need no readable configuration for help, and their exact text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "organizations_fixture.h"
#include "output/style.h"
#include "support/golden.h"

namespace kt::testing::orgs_e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The group page is read once from a golden file, and every help run below must match it byte for
// byte.
const std::string kHelpPage = readGolden("e2e/golden/organizations_help.txt");

const std::string kGuide = readGolden("e2e/golden/organizations_guide.txt");

// Seven invocations must print that same page: the orgs alias, both help flags, the help command,
// an unknown subcommand, and an --output flag; each exits 0 and writes nothing to standard error.
TEST_F(OrgsE2E, TheGroupPrintsItsOwnHelpPage) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"organizations"},
           {"orgs"},
           {"organizations", "--help"},
           {"organizations", "-h"},
           {"help", "organizations"},
           {"organizations", "no-such-command"},
           {"organizations", "--output", "json"},
       }) {
    // One loop covers every invocation, so the trace labels a failure with its argument list.
    SCOPED_TRACE(::testing::PrintToString(args));
    const auto r = kt.run(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kHelpPage);
    EXPECT_EQ(r.err, "");
  }
  // Printing help must not reach the API for any of the seven runs.
  EXPECT_THAT(apiRequests(), IsEmpty());
}

// CLICOLOR_FORCE turns colour on without a terminal; the expected strings come from rendering the
// same output styles with the 16-colour profile, so the test follows the style definitions rather
// than fixed escape codes.
TEST_F(OrgsE2E, HeadingsAreVioletAndFootersGreyInColour) {
  kt.setEnv("CLICOLOR_FORCE", "1");
  const auto r = kt.run({"organizations"});
  const auto styled = [](const output::Style& s, std::string_view text) {
    return s.render(text, output::ColorProfile::ANSI16);
  };
  // The page opens with an empty line and the styled group heading, and the COMMON FLOWS heading
  // is followed by a blank line.
  EXPECT_THAT(r.out, StartsWith("\n" + styled(output::SectionStyle, "ORGANIZATIONS") + "\n"));
  EXPECT_THAT(r.out, HasSubstr("\n" + styled(output::SectionStyle, "COMMON FLOWS") + "\n\n"));
  EXPECT_THAT(r.out, HasSubstr(styled(output::MutedStyle,
                                      "  Run 'kt organizations guide' for "
                                      "the full field reference and "
                                      "business rules.")));
}

// Below the group page, subcommands and subgroups print their generated help, recognisable by its
// "Usage:" lines, and fetch nothing from the API.
TEST_F(OrgsE2E, SubcommandsAndSubgroupsKeepTheGeneratedHelp) {
  auto r = kt.run({"organizations", "list", "-h"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_THAT(r.out, StartsWith("List all organizations you belong to"));
  EXPECT_THAT(r.out, HasSubstr("Usage:\n  kt organizations list [flags]\n"));

  r = kt.run({"organizations", "units", "--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_THAT(r.out, StartsWith("Manage organizational units (departments, teams, cost centers)."));
  EXPECT_THAT(r.out, HasSubstr("Usage:\n  kt organizations units [command]\n"));

  r = kt.run({"organizations", "invitations", "create", "--help"});
  EXPECT_THAT(r.out, HasSubstr("FIELDS\n"));
  EXPECT_THAT(r.out, HasSubstr("--role strings"));
  EXPECT_THAT(r.out, HasSubstr("expiration datetime in ISO 8601 (defaults to 5 days from now)"));

  // Run without a subcommand, units and invitations show their generated help.
  r = kt.run({"organizations", "invites"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_THAT(r.out, HasSubstr("Usage:\n  kt organizations invitations [command]\n"));
  r = kt.run({"organizations", "onboarding"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_THAT(r.out, StartsWith("Inspect and set the onboarding details"));
  EXPECT_THAT(apiRequests(), IsEmpty());
}

// The guide ignores --output: table and json both give the golden guide text.
TEST_F(OrgsE2E, TheGuidePrintsTheSameUnderEveryFormat) {
  for (const std::string format : {"table", "json"}) {
    const auto r = kt.run({"organizations", "guide", "--output", format});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kGuide);
  }
}

TEST_F(OrgsE2E, HelpNeedsNoReadableConfiguration) {
  // A directory now sits at the configuration path, so the file exists but cannot be read as
  // configuration.
  std::filesystem::remove(kt.configPath());
  std::filesystem::create_directories(kt.configPath());
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"organizations", "--help"}, {"orgs", "-h"}, {"help", "organizations"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const auto r = kt.run(args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, kHelpPage);
    EXPECT_EQ(r.err, "");
  }
  // Run, the group passes the pre-run step like every command, which reports
  // the broken file.
  const auto run = kt.run({"organizations"});
  // The plain group run fails with exit 1 and the error mark on standard error.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.err, StartsWith("  ✗ "));
  // The failure comes before any request reaches the test platform.
  EXPECT_THAT(platform.requests(), IsEmpty());
}

}  // namespace
}  // namespace kt::testing::orgs_e2e
