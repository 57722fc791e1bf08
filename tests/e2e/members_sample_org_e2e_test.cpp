// The sample organization of tools/fake-platform, which scripts/demo tours:
// the committed routes file is what its generator writes, and kt reads it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/json_value.h"
#include "support/fake_platform.h"
#include "support/kt_runner.h"

namespace kt::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Directory of the sample generator and its committed output, rooted at the source tree path that
// the KT_SOURCE_DIR macro supplies at build time.
const std::string kDir = std::string(KT_SOURCE_DIR) + "/tools/fake-platform";

// Reads the whole file in binary mode so the two files compare byte for byte, line endings
// included; a file that cannot be opened yields an empty string rather than an error.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SampleOrganization, TheCommittedRoutesAreWhatTheGeneratorWrites) {
  KtRunner scratch;  // only for its temporary directory
  const std::string out = scratch.home() + "/sample-org.json";
  // Both paths are single-quoted for the shell so that spaces in the source or temporary path
  // survive.
  const std::string command = "python3 '" + kDir + "/sample_org.py' -o '" + out + "'";
  // Only a zero status from the shell counts as success; the failure message shows the exact
  // command that was run.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // Comparing with == under EXPECT_TRUE prints only the hint below on failure, not the two whole
  // JSON files.
  EXPECT_TRUE(readFile(out) == readFile(kDir + "/sample-org.json"))
      << "tools/fake-platform/sample-org.json is stale: run tools/fake-platform/sample_org.py";
}

class SampleOrganizationTour : public ::testing::Test {
 protected:
  void SetUp() override {
    // Any request that no route of the loaded file answers fails the test, so every tour below
    // proves that the committed routes cover each call kt makes.
    platform.onUnexpected([](const RecordedRequest& r) {
      ADD_FAILURE() << "unexpected request " << r.method << " " << r.path;
    });
    // The routes come from the committed file, the same one the first test holds equal to the
    // generator's output.
    auto st = platform.loadRoutes(readFile(kDir + "/sample-org.json"));
    ASSERT_TRUE(st.ok()) << st.error().message();
    kt.setEnv("KESTRINE_SESSION_COOKIE", "kestrine_session=demo");
  }
  // The ID of the one member whose record matches the pattern.
  std::string memberID(const std::string& match) {
    // Requires exactly one listed member; on zero, several or unparseable output it records a
    // failure and returns "", which callers stop on with ASSERT_FALSE.
    const auto r = kt.run({"members", "list", "--output", "json", "--match", match});
    auto doc = core::json::parse(r.out);
    if (!doc || !doc->isArray() || doc->asArray().size() != 1) {
      ADD_FAILURE() << "no single member for " << match << ": " << r.out << r.err;
      return "";
    }
    return doc->asArray()[0].get("id")->asString();
  }
  FakePlatform platform;
  // Declared after platform, so platform is constructed first and baseURL() is ready when kt is
  // initialized.
  KtRunner kt{platform.baseURL()};
};

TEST_F(SampleOrganizationTour, ListsEveryMemberAcrossPages) {
  const auto r = kt.run({"members", "list"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("Priya Raman"));
  // The footer, with the newlines around it, pins the total at 35 members.
  EXPECT_THAT(r.out, HasSubstr("\n  35 member(s)\n\n"));
  int pages = 0;
  // Counts the list-members calls: the 35 members must arrive over exactly two pages.
  for (const auto& req : platform.requests()) pages += req.path.ends_with("/list-members");
  EXPECT_EQ(pages, 2);
}

TEST_F(SampleOrganizationTour, GetAndReportingLineOfOneMember) {
  const std::string id = memberID("Priya Raman");
  ASSERT_FALSE(id.empty());
  const auto get = kt.run({"members", "get", id});
  ASSERT_EQ(get.exitCode, 0) << get.err;
  EXPECT_THAT(get.out, StartsWith("\n  Name:                  Priya Raman\n"));
  EXPECT_THAT(get.out, HasSubstr("    Org Unit:            Platform Engineering\n"));

  const auto line = kt.run({"members", "reporting-line", id});
  ASSERT_EQ(line.exitCode, 0) << line.err;
  EXPECT_EQ(line.out,
            "\n  Reporting Line\n  ────────────────\n"
            "  Morgan Achterberg (Chief Executive Officer)\n"
            "    > Tobias Lindqvist (VP Engineering)\n"
            "      > Wei Zhang (Engineering Manager)\n"
            "        > Priya Raman (Senior Software Engineer)\n\n");

  // An ID the platform does not know ends with exit code 4.
  const auto missing = kt.run({"members", "get", "01HZZZZZZZZZZZZZZZZZZZZZZZ"});
  EXPECT_EQ(missing.exitCode, 4);
}

}  // namespace
}  // namespace kt::testing
