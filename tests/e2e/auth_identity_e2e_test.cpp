// auth status, whoami, impersonate and stop-impersonation with the real binary
// against the fake platform.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "session_fixtures.h"
#include "support/expected_text.h"
#include "support/kt_runner.h"
#include "support/test_platform.h"

namespace kt::testing {
namespace {

using ::testing::HasSubstr;

// The get-member endpoint in org-1, used both to look up a member and to probe impersonation.
const std::string kGetMember = "/api/v1/o/org-1/organizations/get-member";

// Two memberships: a named one with several roles, and one whose organization
// summary is empty.
const std::string kMemberships =
    "[" + membershipJSON("m1", "org-1", "Acme", 1, R"(["Manager","people ops"])") +
    R"(,{"id":"m2","status":1,"roles":[],"organization_id":"org-2","organization":{}}])";

// The member the platform knows as m9 in org-1.
const std::string kMember9 =
    R"({"data":{"id":"m9","status":0,"roles":["member"],"account_id":"acc-9",)"
    R"("organization_id":"org-1","account":{"id":"acc-9","full_name":"Grace Hopper",)"
    R"("email":"grace@example.com","kind":1},"jobs":[{"id":"j1","title":"Admiral",)"
    R"("start_date":"2020-01-01"}]}})";

class Identity : public ::testing::Test {
 protected:
  // platform is declared before the runner, so it is constructed first and its base URL exists
  // when the runner is initialized.
  Identity() : kt(platform.baseURL()) {
    // Each test starts with a session holding two memberships; some tests register a different
    // session answer afterwards.
    platform.on("GET", "/api/session/", Reply::json(sessionJSON(kMemberships)));
  }
  TestPlatform platform;
  KtRunner kt;
};

TEST_F(Identity, StatusSummarisesTheSession) {
  // The profile is signed in with org-1 active.
  kt.writeConfig(signedInConfig("        organization_id: \"org-1\"\n"));
  auto r = kt.run({"auth", "status"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Organizations counts the session's memberships, and the active org prints as its name followed
  // by its ID in parentheses.
  EXPECT_EQ(r.out, sectionHeading("Authentication Status") + kvLine("Status", "authenticated") +
                       kvLine("Name", "Ada Lovelace") + kvLine("Email", "ada@example.com") +
                       kvLine("Account ID", "acc-1") + kvLine("Organizations", "2") +
                       kvLine("Active Org", "Acme (org-1)") + "\n");
  // Status sends a single request, the session fetch, with the saved session as its cookie.
  EXPECT_EQ(platform.only().header("Cookie"), "kt_session=s3cret");

  r = kt.run({"auth", "status", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // JSON status lists its keys alphabetically and leaves out the name.
  EXPECT_EQ(r.out,
            "{\n"
            "  \"account_id\": \"acc-1\",\n"
            "  \"active_org\": \"org-1\",\n"
            "  \"email\": \"ada@example.com\",\n"
            "  \"impersonating\": false,\n"
            "  \"organizations\": 2,\n"
            "  \"status\": \"authenticated\"\n"
            "}\n");
}

TEST_F(Identity, StatusWithoutActiveOrganizationHasNoActiveOrgLine) {
  kt.writeConfig(signedInConfig());
  const auto r = kt.run({"auth", "status"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Without an organization_id in the profile, the Active Org line is left out entirely.
  EXPECT_THAT(r.out, ::testing::Not(HasSubstr("Active Org")));
}

TEST_F(Identity, StatusWhileImpersonatingLoadsTheMemberAsTheRealUser) {
  // The stored member ID has spaces around it; the lookup below sends it trimmed.
  kt.writeConfig(
      signedInConfig("        organization_id: \"org-1\"\n"
                     "        impersonated_member_id: \" m9 \"\n"));
  platform.on("POST", kGetMember, Reply::json(kMember9));
  auto r = kt.run({"auth", "status"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The impersonated member appears as the last line, name first and then member ID.
  EXPECT_THAT(r.out, ::testing::EndsWith(kvLine("Active Org", "Acme (org-1)") + "\n" +
                                         kvLine("Impersonating", "Grace Hopper (m9)") + "\n"));
  // The second request is the member lookup; it carries no impersonation header, so the member is
  // loaded as the signed-in user.
  const auto lookup = platform.requests().at(1);
  EXPECT_EQ(lookup.path, kGetMember);
  EXPECT_THAT(lookup.body, HasSubstr(R"("member_id":"m9")"));
  EXPECT_FALSE(lookup.hasHeader("X-Impersonate-Member-Id"));

  r = kt.run({"auth", "status", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // JSON adds the effective account after active_org and sets impersonating to true.
  EXPECT_THAT(r.out, HasSubstr("  \"active_org\": \"org-1\",\n"
                               "  \"effective_account\": {\n"
                               "    \"id\": \"acc-9\",\n"
                               "    \"full_name\": \"Grace Hopper\",\n"));
  EXPECT_THAT(r.out, HasSubstr("  \"impersonating\": true,\n"));
}

TEST_F(Identity, WhoamiShowsAccountSessionAndMemberships) {
  kt.writeConfig(signedInConfig("        organization_id: \"org-1\"\n"));
  auto r = kt.run({"auth", "whoami"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Roles are normalised: Manager prints in lowercase, people ops prints as people_operations, and
  // an empty role list prints as a dash. The membership with an empty organization summary leaves
  // the organization column blank.
  EXPECT_EQ(
      r.out,
      sectionHeading("Account") + kvLine("Name", "Ada Lovelace") +
          kvLine("Email", "ada@example.com") + kvLine("Account ID", "acc-1") +
          kvLine("Kind", "real") + "\n" + sectionHeading("Session") +
          kvLine("Active Org", "Acme (org-1)") + kvLine("Impersonation", "inactive") + "\n" +
          sectionHeading("Memberships") +
          "  MEMBER ID   ORGANIZATION   ORG ID   ROLES                        STATUS         \n"
          "  ────────────────────────────────────────────────────────────────────────────────"
          "\n"
          "  m1          Acme           org-1    manager, people_operations   0 (Active)     \n"
          "  m2                         org-2    -                            1 (Disabled)   \n"
          "\n");

  r = kt.run({"auth", "whoami", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, ::testing::StartsWith("{\n  \"account\": {\n    \"id\": \"acc-1\",\n"));
  // When not impersonating, JSON writes impersonation as null.
  EXPECT_THAT(r.out, HasSubstr("  \"active_org\": \"org-1\",\n"
                               "  \"impersonating\": false,\n"
                               "  \"impersonation\": null,\n"
                               "  \"members\": [\n"));
}

TEST_F(Identity, WhoamiWithoutMembershipsOrActiveOrganization) {
  platform.on("GET", "/api/session/", Reply::json(sessionJSON("")));
  kt.writeConfig(signedInConfig());
  auto r = kt.run({"auth", "whoami"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // With no memberships the Memberships section is left out, so the output ends with the Session
  // section, and the missing active org prints as None.
  EXPECT_THAT(r.out, ::testing::EndsWith(sectionHeading("Session") + kvLine("Active Org", "None") +
                                         kvLine("Impersonation", "inactive") + "\n"));
  r = kt.run({"auth", "whoami", "--output", "json"});
  // JSON writes the absent memberships as null, not as an empty array.
  EXPECT_THAT(r.out, ::testing::EndsWith("  \"impersonation\": null,\n  \"members\": null\n}\n"));
}

TEST_F(Identity, WhoamiWhileImpersonatingShowsBothIdentities) {
  kt.writeConfig(
      signedInConfig("        organization_id: \"org-1\"\n"
                     "        impersonated_member_id: \"m9\"\n"));
  platform.on("POST", kGetMember, Reply::json(kMember9));
  const auto r = kt.run({"auth", "whoami"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Impersonation puts the effective account and member first, then the real account, session and
  // memberships. The member's account kind 1 prints as sandbox, and with no organization in the
  // answer its Organization line is empty.
  EXPECT_THAT(r.out, ::testing::StartsWith(
                         sectionHeading("Effective Account (Impersonating)") +
                         kvLine("Name", "Grace Hopper") + kvLine("Email", "grace@example.com") +
                         kvLine("Account ID", "acc-9") + kvLine("Kind", "sandbox") + "\n" +
                         sectionHeading("Effective Member") + kvLine("Member ID", "m9") +
                         kvLine("Status", "0 (Active)") + kvLine("Roles", "member") +
                         kvLine("Organization", "") + kvLine("Job Title", "Admiral") + "\n" +
                         sectionHeading("Real Account") + kvLine("Name", "Ada Lovelace") +
                         kvLine("Email", "ada@example.com") + kvLine("Account ID", "acc-1") + "\n" +
                         sectionHeading("Session") + kvLine("Active Org", "Acme (org-1)") +
                         kvLine("Impersonation", "active") + "\n" + sectionHeading("Memberships")));
}

TEST_F(Identity, NotSignedIn) {
  // The profile has an organization but no session.
  kt.writeConfig("profiles:\n    default:\n        organization_id: \"org-1\"\n");
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"auth", "status"}, {"auth", "whoami"}}) {
    const auto r = kt.run(args);
    // Status and whoami fail with exit code 2 under an authentication-failed prefix.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "  ✗ authentication failed: not authenticated — run 'kt auth login'\n");
  }
  for (const auto& args : std::vector<std::vector<std::string>>{{"auth", "impersonate", "m9"},
                                                                {"auth", "stop-impersonation"}}) {
    // Impersonate and stop-impersonation also fail with exit code 2, but without that prefix.
    const auto r = kt.run(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "  ✗ not authenticated — run 'kt auth login'\n");
  }
  // None of the four commands reaches the platform.
  EXPECT_TRUE(platform.requests().empty());
}

TEST_F(Identity, RejectedSessionGivesExitCode2AndAdvice) {
  // A 401 from the session endpoint gives exit code 2; the error names the step and stdout carries
  // advice.
  platform.on("GET", "/api/session/", Reply::json(R"({"error":"expired"})", 401));
  kt.writeConfig(signedInConfig());
  const auto r = kt.run({"auth", "whoami"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_THAT(r.err, HasSubstr("authentication failed: fetching identity: unauthorized"));
  EXPECT_THAT(r.out, HasSubstr("Check 'kt auth whoami' for your current identity"));
}

TEST_F(Identity, ImpersonateProbesThenStores) {
  const std::string before = signedInConfig("        organization_id: \"org-1\"\n");
  kt.writeConfig(before);
  platform.on("POST", kGetMember, Reply::json(kMember9));
  // Spaces around the argument are trimmed before any request.
  auto r = kt.run({"auth", "impersonate", "  m9 "});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "  ✓ Now impersonating Grace Hopper (m9)\n"
            "  Subsequent organization commands will send X-Impersonate-Member-Id.\n"
            "  Run 'kt auth stop-impersonation' to clear.\n");
  // Three requests are sent. First the session; then a member lookup without the impersonation
  // header that asks for jobs and organization unit; then a probe carrying only the member ID,
  // sent as the member and still with the session cookie. The ID is saved only after the probe
  // succeeds.
  const auto all = platform.requests();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].path, kGetMember);
  EXPECT_EQ(all[1].body,
            R"({"member_id":"m9","include_jobs":true,"include_organization_unit":true})");
  EXPECT_FALSE(all[1].hasHeader("X-Impersonate-Member-Id"));
  EXPECT_EQ(all[2].path, kGetMember);
  EXPECT_EQ(all[2].body, R"({"member_id":"m9"})");
  EXPECT_EQ(all[2].header("X-Impersonate-Member-Id"), "m9");
  EXPECT_EQ(all[2].header("Cookie"), "kt_session=s3cret");
  EXPECT_EQ(savedProfile(kt).ImpersonatedMemberID, "m9");

  // Later commands act as the member; stopping clears it without a request.
  r = kt.run({"auth", "stop-impersonation", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Stopping sends nothing: the request count stays at three and the saved ID becomes empty.
  // Running it a second time also succeeds.
  EXPECT_EQ(r.out, "{\n  \"status\": \"cleared\"\n}\n");
  EXPECT_EQ(platform.requests().size(), 3u);
  EXPECT_EQ(savedProfile(kt).ImpersonatedMemberID, "");
  r = kt.run({"auth", "stop-impersonation"});
  EXPECT_EQ(r.out, "  ✓ Impersonation cleared\n");
}

TEST_F(Identity, ImpersonateJSONAnswer) {
  kt.writeConfig(signedInConfig("        organization_id: \"org-1\"\n"));
  platform.on("POST", kGetMember, Reply::json(kMember9));
  const auto r = kt.run({"auth", "impersonate", "m9", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The JSON answer holds the stored ID, the loaded member and the organization ID, with keys in
  // alphabetical order.
  EXPECT_THAT(r.out, ::testing::StartsWith("{\n  \"impersonated_member_id\": \"m9\",\n"
                                           "  \"member\": {\n    \"id\": \"m9\",\n"));
  EXPECT_THAT(r.out, ::testing::EndsWith("  },\n  \"organization_id\": \"org-1\"\n}\n"));
}

TEST_F(Identity, RefusedImpersonationLeavesTheProfileUnchanged) {
  const std::string before = signedInConfig("        organization_id: \"org-1\"\n");
  kt.writeConfig(before);
  // The handler answers the plain lookup and refuses only the probe that carries the impersonation
  // header.
  platform.onRequest("POST", kGetMember, [](const RecordedRequest& req) {
    if (req.hasHeader("X-Impersonate-Member-Id")) {
      return Reply::json(R"({"error":"impersonation is only allowed in sandboxes"})", 403);
    }
    return Reply::json(kMember9);
  });
  auto r = kt.run({"auth", "impersonate", "m9"});
  // A refused probe exits with code 3, prints advice on stdout and leaves the config file byte for
  // byte as it was.
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_THAT(r.err, HasSubstr("  ✗ starting impersonation: kestrine api error: status 403"));
  EXPECT_THAT(r.out, HasSubstr("Check your roles with 'kt auth whoami'."));
  EXPECT_EQ(kt.readConfig(), before);

  // A member the organization does not have fails at the first lookup.
  platform.on("POST", kGetMember, Reply::json(R"({"error":"not found"})", 404));
  // A 404 on the first lookup exits with code 4 under a different step name, again leaving the
  // config untouched.
  r = kt.run({"auth", "impersonate", "nobody"});
  EXPECT_EQ(r.exitCode, 4);
  EXPECT_THAT(r.err, HasSubstr("  ✗ loading member for impersonation: kestrine api error: "
                               "status 404"));
  EXPECT_EQ(kt.readConfig(), before);
}

TEST_F(Identity, ImpersonateRefusesAnIDThatWouldBreakTheHeader) {
  const std::string before = signedInConfig("        organization_id: \"org-1\"\n");
  kt.writeConfig(before);
  // An ID holding a carriage return and line feed would end the header line. It is refused with
  // exit code 1 before any request, even the session fetch, and the config stays unchanged.
  const auto r = kt.run({"auth", "impersonate", "m9\r\nX-Evil: 1"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("X-Impersonate-Member-Id"));
  EXPECT_TRUE(platform.requests().empty());
  EXPECT_EQ(kt.readConfig(), before);
}

TEST_F(Identity, ImpersonateTakesExactlyOneArgument) {
  kt.writeConfig(signedInConfig());
  // Without the member ID the argument check fails with exit code 1.
  const auto r = kt.run({"auth", "impersonate"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "  ✗ accepts 1 arg(s), received 0\n");
}

}  // namespace
}  // namespace kt::testing
