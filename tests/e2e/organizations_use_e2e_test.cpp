// organizations use: from the argument and through the interactive picker.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "session_fixtures.h"
#include "support/kt_runner.h"
#include "support/screen.h"
#include "support/test_platform.h"

namespace kt::testing {
namespace {

using ::testing::HasSubstr;

// Acme (production), Beta (sandbox), and a membership whose organization
// summary carries no ID: only its organization_id names the organization.
const std::string kMemberships =
    "[" + membershipJSON("m1", "org-1", "Acme", 0) + "," +
    membershipJSON("m2", "org-2", "Beta", 1) +
    R"(,{"id":"m3","status":0,"roles":[],"organization_id":"org-3","organization":{"name":"Gamma","purpose":1}}])";

// The stored profile: org-1 active while impersonating m1; tests compare the file with it to prove
// that a refused or cancelled run writes nothing.
const std::string kStored = signedInConfig(
    "        organization_id: \"org-1\"\n"
    "        impersonated_member_id: \"m1\"\n");

class OrgsUse : public ::testing::Test {
 protected:
  // kt is initialised from platform.baseURL(), which relies on platform being declared, and so
  // constructed, before kt.
  OrgsUse() : kt(platform.baseURL()) {
    // Tests register this path again to replace the session answer.
    platform.on("GET", "/api/session/", Reply::json(sessionJSON(kMemberships)));
    // The configured impersonation is resolved by the identity fetch.
    platform.on("POST", "/api/v1/o/org-1/organizations/get-member",
                Reply::json(R"({"data":{"id":"m1","organization_id":"org-1",)"
                            R"("organization":{"id":"org-1","name":"Acme","purpose":0}}})"));
    kt.writeConfig(kStored);
  }
  TestPlatform platform;
  KtRunner kt;
};

// Switching to org-2 clears the impersonation, since m1 is a membership of org-1, and keeps the
// session cookie.
TEST_F(OrgsUse, MembershipFromTheArgument) {
  auto r = kt.run({"organizations", "use", "org-2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "  ✓ Active organization set to Beta (sandbox)\n"
            "  Organization ID: org-2\n"
            "  Cleared impersonation because the active organization changed.\n");
  config::Profile saved = savedProfile(kt);
  EXPECT_EQ(saved.OrganizationID, "org-2");
  EXPECT_EQ(saved.ImpersonatedMemberID, "");
  EXPECT_EQ(saved.SessionCookies.size(), 1u);

  // Choosing the active one again keeps the impersonation and says nothing of it.
  kt.writeConfig(kStored);
  // The second run uses the orgs alias and JSON output, which gives name, ID and purpose.
  r = kt.run({"orgs", "use", "org-1", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\n"
            "  \"name\": \"Acme\",\n"
            "  \"organization_id\": \"org-1\",\n"
            "  \"purpose\": \"production\"\n"
            "}\n");
  saved = savedProfile(kt);
  EXPECT_EQ(saved.OrganizationID, "org-1");
  EXPECT_EQ(saved.ImpersonatedMemberID, "m1");
}

// org-9 is in no membership, so the run fails and the configuration file is left byte for byte as
// stored.
TEST_F(OrgsUse, NonMemberIsRefusedAndNothingIsWritten) {
  const auto r = kt.run({"organizations", "use", "org-9"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "  ✗ organization org-9 not found in your memberships\n");
  EXPECT_EQ(kt.readConfig(), kStored);
}

// With this session answer the caller may choose an organization outside the memberships, which is
// then read with get-organization.
TEST_F(OrgsUse, StaffMayChooseAnyOrganization) {
  platform.on("GET", "/api/session/",
              Reply::json(sessionJSON(kMemberships, " Root@Kestrine.com ")));
  platform.on("POST", "/api/v1/o/org-9/organizations/get-organization",
              Reply::json(R"({"data":{"id":"org-9","name":"Outside Ltd","purpose":1}})"));
  auto r = kt.run({"organizations", "use", "org-9"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "  ✓ Active organization set to Outside Ltd (sandbox)\n"
            "  Organization ID: org-9\n"
            "  Selected as a super admin — not one of your memberships.\n"
            "  Cleared impersonation because the active organization changed.\n");
  // The last request is that lookup: an empty body, and no impersonation header even though the
  // stored profile impersonates m1.
  const auto lookup = platform.requests().back();
  EXPECT_EQ(lookup.path, "/api/v1/o/org-9/organizations/get-organization");
  EXPECT_EQ(lookup.body, "{}");
  EXPECT_FALSE(lookup.hasHeader("X-Impersonate-Member-Id"));
  EXPECT_EQ(savedProfile(kt).OrganizationID, "org-9");

  // When the platform does not answer the lookup the ID stands in for the name.
  kt.writeConfig(kStored);
  // A 404 on the lookup still lets the choice succeed; the name falls back to the ID and the
  // purpose is empty.
  platform.on("POST", "/api/v1/o/org-8/organizations/get-organization",
              Reply::json(R"({"error":"nope"})", 404));
  r = kt.run({"organizations", "use", "org-8", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(
      r.out,
      "{\n  \"name\": \"org-8\",\n  \"organization_id\": \"org-8\",\n  \"purpose\": \"\"\n}\n");
}

TEST_F(OrgsUse, PickerSelectsTheSecondMembership) {
  PtyProcess p = kt.runInTerminal({"organizations", "use"});
  // Waiting for the last option ensures the whole list is drawn before any key is sent.
  ASSERT_TRUE(p.waitFor("Select an organization")) << p.output();
  ASSERT_TRUE(p.waitFor("Gamma (sandbox)")) << p.output();
  // Down arrow (ESC [ B) then Enter: the second entry, Beta.
  p.send("\x1b[B\r");
  EXPECT_EQ(p.wait(), 0) << p.output();
  EXPECT_THAT(p.output(), HasSubstr("Active organization set to Beta (sandbox)"));
  const config::Profile saved = savedProfile(kt);
  EXPECT_EQ(saved.OrganizationID, "org-2");
  EXPECT_EQ(saved.ImpersonatedMemberID, "");
}

TEST_F(OrgsUse, PickerUsesTheMembershipsOrganizationIDWhenTheSummaryHasNone) {
  PtyProcess p = kt.runInTerminal({"organizations", "use"});
  ASSERT_TRUE(p.waitFor("Gamma (sandbox)")) << p.output();
  // Two down arrows reach Gamma, whose ID is taken from the membership's organization_id, org-3.
  p.send("\x1b[B\x1b[B\r");
  EXPECT_EQ(p.wait(), 0) << p.output();
  EXPECT_THAT(p.output(), HasSubstr("Active organization set to Gamma (sandbox)"));
  EXPECT_EQ(savedProfile(kt).OrganizationID, "org-3");
}

TEST_F(OrgsUse, PickerAbortedWithCtrlC) {
  PtyProcess p = kt.runInTerminal({"organizations", "use"});
  ASSERT_TRUE(p.waitFor("Gamma (sandbox)")) << p.output();
  // Ctrl-C (byte 0x03) after moving down cancels: exit 1 and the stored file unchanged.
  p.send("\x1b[B\x03");
  EXPECT_EQ(p.wait(), 1) << p.output();
  EXPECT_THAT(p.output(), HasSubstr("selection cancelled"));
  EXPECT_EQ(kt.readConfig(), kStored);
}

TEST_F(OrgsUse, PickerWithStandardErrorElsewhereAsksOnLines) {
  // Standard input is the terminal but the form could not be seen: the
  // numbered prompt goes where standard error goes, the answer is typed.
  const std::string errPath = kt.home() + "/err.txt";
  // The third argument sends standard error to a file, so the form cannot be shown; the numbered
  // prompt lands in that file with 1 as the default, and typing 2 picks Beta.
  PtyProcess p = kt.runInTerminal({"organizations", "use"}, {}, errPath);
  p.send("2\r");
  EXPECT_EQ(p.wait(), 0) << p.output();
  EXPECT_THAT(p.output(), HasSubstr("Active organization set to Beta (sandbox)"));
  EXPECT_EQ(savedProfile(kt).OrganizationID, "org-2");
  EXPECT_EQ(readFileText(errPath),
            "Select an organization\n  1) Acme (production)\n  2) Beta (sandbox)\n"
            "  3) Gamma (sandbox)\nChoose 1-3 [1]: ");
}

TEST_F(OrgsUse, PickerOfManyMembershipsFitsTheTerminal) {
  // Sixty memberships named "Org number 0" to "Org number 59", more than the 24-row terminal can
  // show at once.
  std::string members = "[";
  for (int i = 0; i < 60; ++i) {
    if (i > 0) members += ",";
    members += membershipJSON("m" + std::to_string(i), "org" + std::to_string(i),
                              "Org number " + std::to_string(i));
  }
  platform.on("GET", "/api/session/", Reply::json(sessionJSON(members + "]")));
  kt.writeConfig(signedInConfig());
  PtyProcess p = kt.runInTerminal({"organizations", "use"}, {.columns = 100, .rows = 24});
  TerminalScreen term(p, 24, 100);
  // The whole form is drawn once its key help, the last line, is written.
  const auto highlighted = [&](int i) {
    // The form counts as drawn only when its last line is the key help and the row for entry i
    // carries the selection marker.
    return term.waitUntil([&](const Screen& s) {
      return s.endsWithLine("ctrl+c cancel") &&
             s.showsRowEndingWith("> Org number " + std::to_string(i) + " (production)");
    });
  };
  ASSERT_TRUE(highlighted(0)) << p.output();
  p.send("\x1b[B\x1b[B\x1b[B");
  ASSERT_TRUE(highlighted(3)) << p.output();
  // After three moves the title is still visible and nothing has scrolled off the terminal.
  EXPECT_TRUE(term.screen().shows("Select an organization"));
  EXPECT_EQ(term.screen().scrolledOff(), 0);

  // Forty-two more presses move the highlight from 3 to 45; the list scrolls inside the form, so
  // still nothing scrolls off the terminal.
  for (int i = 3; i < 45; ++i) p.send("\x1b[B");
  ASSERT_TRUE(highlighted(45)) << p.output();
  EXPECT_EQ(term.screen().scrolledOff(), 0);
  p.send("\r");
  EXPECT_EQ(p.wait(), 0) << p.output();
  EXPECT_TRUE(term.screen().shows("Active organization set to Org number 45 (production)"));
  // Entry 45 is saved under its ID "org45".
  EXPECT_EQ(savedProfile(kt).OrganizationID, "org45");
}

TEST_F(OrgsUse, PickerFromPlainInputAndNoMemberships) {
  // Standard input that is not a terminal: a numbered prompt.
  auto r = kt.run({"organizations", "use"}, "2\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.err, HasSubstr("  2) Beta (sandbox)\n"));
  EXPECT_EQ(savedProfile(kt).OrganizationID, "org-2");

  kt.writeConfig(kStored);
  r = kt.run({"organizations", "use"});  // the input ends at once
  EXPECT_EQ(r.exitCode, 1);
  // Input that ends without an answer cancels with exit 1 and leaves the stored file unchanged.
  EXPECT_THAT(r.err, HasSubstr("  ✗ selection cancelled\n"));
  EXPECT_EQ(kt.readConfig(), kStored);

  // With no memberships at all there is nothing to choose from, and the command fails.
  platform.on("GET", "/api/session/", Reply::json(sessionJSON("[]")));
  kt.writeConfig(signedInConfig());
  r = kt.run({"organizations", "use"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "  ✗ no organizations available\n");
}

TEST_F(OrgsUse, AtMostOneArgument) {
  const auto r = kt.run({"organizations", "use", "a", "b"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "  ✗ accepts at most 1 arg(s), received 2\n");
  // The argument count is refused before any request reaches the platform.
  EXPECT_TRUE(platform.requests().empty());
}

}  // namespace
}  // namespace kt::testing
