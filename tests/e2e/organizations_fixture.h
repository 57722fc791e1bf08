#pragma once
// Shared pieces of the organizations and accounts end-to-end tests: a signed-in
// kt against the fake platform with one session answer, the paths and bodies
// of the requests, and the lines the output library prints, written out so
// that each expected screen reads as it appears.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "session_fixtures.h"
#include "support/expected_text.h"
#include "support/kt_runner.h"
#include "support/test_platform.h"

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

class OrgsE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.on("GET", "/api/session/", Reply::json(kOrgsSession));
    kt.writeConfig(signedInConfig("        organization_id: \"org-1\"\n"));
  }

  // Answers an operation of the active organization the same way every time.
  void answer(std::string_view operation, std::string body, int status = 200) {
    platform.on("POST", orgPath(operation), Reply::json(std::move(body), status));
  }

  // The bodies of the requests to a path, in order.
  std::vector<std::string> bodies(std::string_view path) const {
    std::vector<std::string> out;
    for (const auto& r : platform.requests()) {
      if (r.path == path) out.push_back(r.body);
    }
    return out;
  }

  // The requests other than the session look-up: what reached the API.
  std::vector<RecordedRequest> apiRequests() const {
    std::vector<RecordedRequest> out;
    for (const auto& r : platform.requests()) {
      if (r.path != "/api/session/") out.push_back(r);
    }
    return out;
  }

  TestPlatform platform;
  KtRunner kt{platform.baseURL()};
};

}  // namespace kt::testing::orgs_e2e
