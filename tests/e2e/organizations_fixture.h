#pragma once
// Shared pieces of the organizations and accounts end-to-end tests: the group
// setting with Ada's session answer and a stored profile, the paths and bodies
// of the requests.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "session_fixtures.h"
#include "support/group_e2e.h"

// In a namespace of their own: other tests' headers give kt::testing helpers
// of the same names and signatures (orgPath, kv, section) with other bodies.
namespace kt::testing::orgs_e2e {

// Ada with two memberships: Acme (production, active) and Sandbox Co.
inline const std::string kOrgsSession =
    sessionJSON("[" + membershipJSON("m1", "org-1", "Acme", 0, R"(["Manager","people ops"])") +
                "," + membershipJSON("m2", "org-2", "Sandbox Co", 1, "[]") + "]");

// "/api/v1/o/org-1/organizations/<operation>", the path of an operation of the
// active organization.
inline std::string orgPath(std::string_view operation, std::string_view org = "org-1") {
  return fmt::format("/api/v1/o/{}/organizations/{}", org, operation);
}

// An empty line, then a heading of a rich view (its text begins with blanks).
inline std::string viewHeading(std::string_view heading) {
  return fmt::format("\n{}\n", heading);
}

class OrgsE2E : public GroupE2ETest {
 protected:
  OrgsE2E() : GroupE2ETest("organizations", kOrgsSession) {}

  // Signed in by the stored profile, with org-1 active.
  void signIn() override { kt.writeConfig(signedInConfig("        organization_id: \"org-1\"\n")); }

  // The bodies of the requests to a path, in order (the path, not the
  // operation: these tests also reach other organizations and the API root).
  std::vector<std::string> bodies(std::string_view path) const { return bodiesTo(platform, path); }
};

}  // namespace kt::testing::orgs_e2e
