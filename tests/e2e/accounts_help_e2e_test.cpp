// The accounts group's help page and guide: where they print, that help needs
// no readable configuration, and their exact text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "organizations_fixture.h"

namespace kt::testing::orgs_e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr char kHelpPage[] =
    "\n"
    "ACCOUNTS\n"
    "  An account is your login identity on Kestrine. It holds your name, email\n"
    "  and memberships in one or more organizations.\n"
    "\n"
    "VIEW\n"
    "\n"
    "  get\n"
    "    Your account details and impersonation status.\n"
    "\n"
    "  show\n"
    "    Composite view of your account with all org memberships.\n"
    "\n"
    "  management <member-id>\n"
    "    Whether a member's account is org-managed, and who manages it.\n"
    "\n"
    "ACTIONS\n"
    "\n"
    "  update-name --full-name <name>\n"
    "    Update your display name across all organizations.\n"
    "\n"
    "  Run 'kt accounts guide' for the full field reference and business rules.\n"
    "  Run 'kt accounts <command> -h' for detailed options and data fields.\n"
    "\n";

constexpr char kGuide[] =
    "\n"
    "ACCOUNTS\n"
    "  An account represents a login identity, with a name and an email address.\n"
    "  It can hold memberships in several organizations.\n"
    "\n"
    "FIELDS\n"
    "  id                          ULID      Unique account identifier\n"
    "  full_name                   String    Full name of the account holder\n"
    "  email                       String    Email address (login identity)\n"
    "  members                     List      Organization memberships\n"
    "  members[].organization.id   ULID      Organization identifier\n"
    "  members[].organization.name String    Organization name\n"
    "  members[].roles             List      Roles in that organization\n"
    "\n"
    "BUSINESS RULES\n"
    "  - An account is the login identity; memberships connect it to organizations.\n"
    "  - Updating the account name changes the display name across all organizations.\n"
    "\n";

class AccountsHelp : public OrgsE2E {};

TEST_F(AccountsHelp, TheGroupPrintsItsOwnPage) {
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
  for (const std::string format : {"table", "json", "card"}) {
    const auto r = kt.run({"accounts", "guide", "--output", format});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kGuide);
  }
  EXPECT_THAT(platform.requests(), IsEmpty());
}

TEST_F(AccountsHelp, HelpNeedsNoReadableConfiguration) {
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
