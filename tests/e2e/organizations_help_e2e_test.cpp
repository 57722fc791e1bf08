// The organizations group's help page and guide: where they print, that they
// need no readable configuration for help, and their exact text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "organizations_fixture.h"
#include "output/style.h"

namespace kt::testing::orgs_e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr char kIntro[] =
    "  An organization is the top-level container in Kestrine. It holds members,\n"
    "  org units, review cycles, OKRs, surveys and all other data. An organization\n"
    "  can be production (real company data) or sandbox (demo/test data).\n";

const std::string kHelpPage = std::string("\nORGANIZATIONS\n") + kIntro +
                              "\n"
                              "  Most commands require an active organization. Set it with\n"
                              "  'kt organizations use' or override it per command with "
                              "--organization.\n"
                              "\n"
                              "VIEW\n"
                              "\n"
                              "  list\n"
                              "    List all organizations you belong to. Under --output json the "
                              "active\n"
                              "    organization carries \"active\": true.\n"
                              "\n"
                              "  get [org-id]\n"
                              "    Details of an organization. Defaults to the active "
                              "organization.\n"
                              "\n"
                              "  show [org-id]\n"
                              "    Composite view with org units and member summary.\n"
                              "\n"
                              "  units list\n"
                              "    List org units (departments, teams, cost centers).\n"
                              "\n"
                              "  units get <unit-id>\n"
                              "    Details of an org unit.\n"
                              "\n"
                              "  invitations list\n"
                              "    List pending invitations.\n"
                              "\n"
                              "  domains list\n"
                              "    List verified domains.\n"
                              "\n"
                              "  onboarding get\n"
                              "    Firmographics captured at sign-up: website, headcount band, HQ "
                              "country.\n"
                              "\n"
                              "COMMON FLOWS\n"
                              "\n"
                              "  Current org\n"
                              "    kt organizations get\n"
                              "\n"
                              "  Switch org\n"
                              "    kt organizations use <org-id>\n"
                              "\n"
                              "  Org shape\n"
                              "    kt organizations show\n"
                              "    kt organizations units list\n"
                              "\n"
                              "ACTIONS\n"
                              "\n"
                              "  use [org-id]\n"
                              "    Set the active organization. Opens an interactive picker when "
                              "no ID is given.\n"
                              "\n"
                              "  create --name <name>\n"
                              "    Create a new production organization. You are seated as its "
                              "first\n"
                              "    administrator.\n"
                              "\n"
                              "  create-sandbox\n"
                              "    Create a sandbox organization pre-populated with demo data.\n"
                              "\n"
                              "  units create --name <name> [--parent-id <id>]\n"
                              "    Create an org unit. Units form a hierarchy through an optional "
                              "parent.\n"
                              "    Requires: system_administrator or people_operations.\n"
                              "\n"
                              "  invitations create --email <email> [--role <role>...] "
                              "[--expires-at <date>]\n"
                              "    Invite someone to the organization by email.\n"
                              "    Requires: system_administrator or people_operations.\n"
                              "\n"
                              "  invitations delete <id>\n"
                              "    Delete a pending invitation. Existing members are not "
                              "affected.\n"
                              "    Requires: system_administrator or people_operations.\n"
                              "\n"
                              "  Run 'kt organizations guide' for the full field reference and "
                              "business rules.\n"
                              "  Run 'kt organizations <command> -h' for detailed options and "
                              "data fields.\n"
                              "\n";

const std::string kGuide =
    std::string("\nORGANIZATIONS\n") + kIntro +
    "\n"
    "  A single account can belong to several organizations through memberships.\n"
    "\n"
    "FIELDS\n"
    "  id                          ULID      Unique organization identifier\n"
    "  name                        String    Organization display name\n"
    "  purpose                     Enum      See PURPOSE CODES\n"
    "  settings                    Object    Organization-level feature settings\n"
    "\n"
    "PURPOSE CODES\n"
    "  0    Production    Real company data; the primary workspace\n"
    "  1    Sandbox       Demo/test environment; can be reset or deleted freely\n"
    "\n"
    "ORG UNITS\n"
    "  Units represent departments, teams or cost centers. They form a\n"
    "  hierarchy: each unit can have a parent unit.\n"
    "  Members are assigned to a unit, which scopes engagement survey results\n"
    "  and reporting views.\n"
    "\n"
    "  unit.id                     ULID      Unique unit identifier\n"
    "  unit.name                   String    Unit name, e.g. \"Engineering\"\n"
    "  unit.path                   String    Full path, e.g. \"Acme > Engineering\"\n"
    "\n"
    "INVITATIONS\n"
    "  Invitations let new accounts join the organization.\n"
    "  An invitation is sent to an email address with specified roles.\n"
    "  Once accepted, a member is created linking the account to the organization.\n"
    "\n"
    "BUSINESS RULES\n"
    "  - Each organization is isolated: members, reviews and data are not shared.\n"
    "  - Sandbox organizations are pre-populated with demo data for onboarding.\n"
    "  - Only the system_administrator role can manage organization settings and billing.\n"
    "  - Deleting an invitation does not affect existing members.\n"
    "  - Org units drive survey anonymity boundaries: results are only shown when\n"
    "    the unit has enough respondents to preserve anonymity.\n"
    "\n";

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
    SCOPED_TRACE(::testing::PrintToString(args));
    const auto r = kt.run(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kHelpPage);
    EXPECT_EQ(r.err, "");
  }
  EXPECT_THAT(apiRequests(), IsEmpty());
}

TEST_F(OrgsE2E, HeadingsAreVioletAndFootersGreyInColour) {
  kt.setEnv("CLICOLOR_FORCE", "1");
  const auto r = kt.run({"organizations"});
  const auto styled = [](const output::Style& s, std::string_view text) {
    return s.render(text, output::ColorProfile::ANSI16);
  };
  EXPECT_THAT(r.out, StartsWith("\n" + styled(output::SectionStyle, "ORGANIZATIONS") + "\n"));
  EXPECT_THAT(r.out, HasSubstr("\n" + styled(output::SectionStyle, "COMMON FLOWS") + "\n\n"));
  EXPECT_THAT(r.out, HasSubstr(styled(output::MutedStyle,
                                      "  Run 'kt organizations guide' for "
                                      "the full field reference and "
                                      "business rules.")));
}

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

TEST_F(OrgsE2E, TheGuidePrintsTheSameUnderEveryFormat) {
  for (const std::string format : {"table", "json"}) {
    const auto r = kt.run({"organizations", "guide", "--output", format});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kGuide);
  }
}

TEST_F(OrgsE2E, HelpNeedsNoReadableConfiguration) {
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
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.err, StartsWith("  ✗ "));
  EXPECT_THAT(platform.requests(), IsEmpty());
}

}  // namespace
}  // namespace kt::testing::orgs_e2e
