// `kt reference`: the entity views as a user sees them, without configuration,
// session or network.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/golden.h"
#include "support/kt_runner.h"

namespace kt::testing {
namespace {

struct GoldenCase {
  std::vector<std::string> args;
  std::string file;
};

TEST(ReferenceE2E, ViewsMatchTheirGoldenText) {
  const std::vector<GoldenCase> cases = {
      {{"reference", "entities"}, "reference_entities.txt"},
      // Join fields, a wrapped relation description, the exact name winning
      // over organizations.member_job, case ignored.
      {{"reference", "entities", "ORGANIZATIONS.MEMBER"}, "reference_organizations_member.txt"},
      // No filters, sorts or relations; a field name that fills its column.
      {{"reference", "entities", "theme_summary"}, "reference_okrs_theme_summary.txt"},
      {{"reference"}, "reference_help.txt"},
      // A word naming no subcommand is ignored by the group.
      {{"reference", "entity"}, "reference_help.txt"},
  };
  KtRunner kt;
  for (const auto& c : cases) {
    auto result = kt.run(c.args);
    EXPECT_EQ(result.exitCode, 0) << c.file << ": " << result.err;
    EXPECT_EQ(compareGolden("e2e/golden/" + c.file, result.out), "") << c.file;
    EXPECT_EQ(result.err, "") << c.file;
  }
}

TEST(ReferenceE2E, SeveralMatchesAreListedAndSucceed) {
  KtRunner kt;
  auto result = kt.run({"reference", "entities", "member"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            "\n"
            "  Multiple entities match \"member\":\n"
            "\n"
            "    organizations.member\n"
            "    organizations.member_job\n"
            "\n"
            "  Specify a more specific name.\n"
            "\n");
  EXPECT_EQ(result.err, "");
}

TEST(ReferenceE2E, UnknownNameFailsWithNothingPrinted) {
  KtRunner kt;
  auto result = kt.run({"reference", "entities", "Widget"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "  ✗ no entity matching \"Widget\" — run 'kt reference entities' to see all\n");
}

TEST(ReferenceE2E, MoreThanOneNameIsRefused) {
  KtRunner kt;
  auto result = kt.run({"reference", "entities", "tasks.task", "tasks.board"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("accepts at most 1 arg(s), received 2"), std::string::npos)
      << result.err;
}

// The reference has its own pre-run step: the configuration is never read, so
// neither a broken file nor an invalid output format stops it.
TEST(ReferenceE2E, WorksWhateverTheConfiguration) {
  KtRunner kt;
  const std::string want = kt.run({"reference", "entities"}).out;
  ASSERT_EQ(compareGolden("e2e/golden/reference_entities.txt", want), "");

  kt.writeConfig("profiles: [this is: not, valid");
  // Any command through the root's set-up fails on this file.
  EXPECT_EQ(kt.run({}).exitCode, 1);
  auto broken = kt.run({"reference", "entities", "--output", "JSON"});
  EXPECT_EQ(broken.exitCode, 0) << broken.err;
  EXPECT_EQ(broken.out, want);

  // A directory where the file should be cannot be read, not even by root.
  std::filesystem::remove(kt.configPath());
  std::filesystem::create_directories(kt.configPath());
  EXPECT_EQ(kt.run({}).exitCode, 1);
  auto unreadable = kt.run({"reference", "entities"});
  EXPECT_EQ(unreadable.exitCode, 0) << unreadable.err;
  EXPECT_EQ(unreadable.out, want);

  auto json = kt.run({"reference", "entities", "--output", "json"});
  EXPECT_EQ(json.exitCode, 0) << json.err;
  EXPECT_EQ(json.out, want);
}

}  // namespace
}  // namespace kt::testing
