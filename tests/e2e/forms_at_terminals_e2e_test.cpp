// The forms at the terminals people use: on terminals that cannot draw them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "session_fixtures.h"
#include "support/kt_runner.h"
#include "support/test_platform.h"

namespace kt::testing {
namespace {

using ::testing::HasSubstr;

// Acme (production), Beta (sandbox), Gamma (production).
std::string threeMemberships() {
  return "[" + membershipJSON("m1", "org-1", "Acme") + "," +
         membershipJSON("m2", "org-2", "Beta", 1) + "," + membershipJSON("m3", "org-3", "Gamma") +
         "]";
}

class FormsAtTerminals : public ::testing::Test {
 protected:
  FormsAtTerminals() : kt(platform.baseURL()) { kt.writeConfig(signedInConfig()); }
  void serve(const std::string& memberships) {
    platform.on("GET", "/api/session/", Reply::json(sessionJSON(memberships)));
  }
  TestPlatform platform;
  KtRunner kt;
};

TEST_F(FormsAtTerminals, TerminalsThatCannotDrawGetTheLinePrompts) {
  serve(threeMemberships());
  struct Case {
    const char* what;
    std::string term;
    int rows;
  } cases[] = {
      {"TERM=dumb", "dumb", 24},
      {"one row", "xterm-256color", 1},
  };
  // Moving the cursor, erasing the screen, hiding or showing the cursor.
  const std::regex drawing(R"(\x1b\[[0-9]*[ABJ]|\x1b\[\?25[hl])");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kt.writeConfig(signedInConfig());
    kt.setEnv("TERM", c.term);
    PtyProcess p = kt.runInTerminal({"organizations", "use"}, {.columns = 80, .rows = c.rows});
    ASSERT_TRUE(p.waitFor("Choose 1-3 [1]: ")) << p.output();
    EXPECT_EQ(p.output(),
              "Select an organization\r\n  1) Acme (production)\r\n  2) Beta (sandbox)\r\n"
              "  3) Gamma (production)\r\nChoose 1-3 [1]: ");
    p.send("2\r");
    EXPECT_EQ(p.wait(), 0) << p.output();
    EXPECT_THAT(p.output(), HasSubstr("Active organization set to Beta (sandbox)"));
    EXPECT_FALSE(std::regex_search(p.output(), drawing)) << p.output();
    EXPECT_EQ(savedProfile(kt).OrganizationID, "org-2");
  }
}

}  // namespace
}  // namespace kt::testing
