// The accounts group's help page and guide: where they print, that help needs
// no readable configuration, and their exact text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "organizations_fixture.h"
#include "support/golden.h"

namespace kt::testing::orgs_e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The expected help page is read once when the test binary starts and compared byte for byte, so
// any change to the group's help text has to be made in this golden file as well.
const std::string kHelpPage = readGolden("e2e/golden/accounts_help.txt");

const std::string kGuide = readGolden("e2e/golden/accounts_guide.txt");

class AccountsHelp : public OrgsE2E {};

TEST_F(AccountsHelp, TheGroupPrintsItsOwnPage) {
  // Five routes to the group, an unknown subcommand among them, must all print the same page with
  // exit code 0 and an empty stderr; the scoped trace names the route that failed.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"accounts"},
           {"accounts", "--help"},
           {"accounts", "-h"},
           {"help", "accounts"},
           {"accounts", "no-such-command"},
       }) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const auto r = kt.run(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kHelpPage);
    EXPECT_EQ(r.err, "");
  }
  // Printing help never reaches the API: after all five runs no request has been recorded.
  EXPECT_THAT(apiRequests(), IsEmpty());
}

TEST_F(AccountsHelp, SubcommandsKeepTheGeneratedHelp) {
  const auto r = kt.run({"accounts", "get", "--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_THAT(r.out, StartsWith("Show your account: name, email"));
  EXPECT_THAT(r.out, HasSubstr("Usage:\n  kt accounts get [flags]\n"));
  const auto update = kt.run({"accounts", "update-name", "-h"});
  EXPECT_THAT(update.out, HasSubstr("--full-name string"));
  EXPECT_THAT(update.out, HasSubstr("the new display name"));
}

TEST_F(AccountsHelp, TheGuideIsFixedText) {
  // The guide ignores --output, so table, json and card all print the same fixed text.
  for (const std::string format : {"table", "json", "card"}) {
    const auto r = kt.run({"accounts", "guide", "--output", format});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kGuide);
  }
  EXPECT_THAT(platform.requests(), IsEmpty());
}

TEST_F(AccountsHelp, HelpNeedsNoReadableConfiguration) {
  // Putting a directory where the config file was makes the configuration unreadable; help still
  // prints, but the bare group run below needs the configuration and fails with exit code 1 before
  // any request is sent.
  std::filesystem::remove(kt.configPath());
  std::filesystem::create_directories(kt.configPath());
  const auto help = kt.run({"accounts", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out, kHelpPage);
  EXPECT_EQ(help.err, "");

  const auto run = kt.run({"accounts"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.err, StartsWith("  ✗ "));
  EXPECT_THAT(platform.requests(), IsEmpty());
}

}  // namespace
}  // namespace kt::testing::orgs_e2e
