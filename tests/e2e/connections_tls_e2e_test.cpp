// kt over HTTPS, against a small TLS server whose root is made when the test
// runs: the roots that SSL_CERT_FILE and SSL_CERT_DIR name.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "e2e/member_answers.h"
#include "support/kt_runner.h"
#include "support/raw_server.h"
#include "support/test_certificates.h"

namespace kt::testing {
namespace {

// A TLS platform, and a kt signed in to it that trusts the test's root and no
// folder of roots.
struct TlsPlatform {
  TestCertificates certificates;
  RawServer server{certificates};
  KtRunner kt{server.baseURL()};
  TlsPlatform() {
    kt.setEnv("SSL_CERT_FILE", certificates.rootFile());
    kt.setEnv("SSL_CERT_DIR", std::nullopt);
    kt.setEnv("KESTRINE_SESSION_COOKIE", "kestrine_session=abc");
  }
};

// A platform whose root only the test knows: kt trusts it only when
// SSL_CERT_FILE or SSL_CERT_DIR names it.
TEST(TlsRoots, TheRootsSslCertFileOrSslCertDirNameAreTrusted) {
  struct Case {
    const char* name;
    bool file;  // SSL_CERT_FILE names the root
    bool dir;   // SSL_CERT_DIR names a folder that holds it under its hash name
  } cases[] = {
      {"neither", false, false},
      {"SSL_CERT_FILE", true, false},
      {"SSL_CERT_DIR", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TlsPlatform p;
    p.server.on("/api/session/", RawAnswer::persistent(200, kOneOrgSession, true));
    p.server.on(kListMembersPath, RawAnswer::persistent(200, membersPage(1, 1), true));
    p.kt.setEnv("SSL_CERT_FILE", c.file ? std::optional(p.certificates.rootFile()) : std::nullopt);
    p.kt.setEnv("SSL_CERT_DIR", c.dir ? std::optional(p.certificates.rootDir()) : std::nullopt);
    const KtResult r = p.kt.run({"members", "list"});
    if (c.file || c.dir) {
      EXPECT_EQ(r.exitCode, 0) << r.err;
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(r.out, fmt::format("\n"
                                   "  ID   NAME       ROLES   JOB TITLE   ORG UNIT   MANAGER   \n"
                                   "  {:─<57}\n"
                                   "  m1   Member 1   -       -           -          -         \n"
                                   "  1 member(s)\n"
                                   "\n",
                                   ""));
    } else {
      EXPECT_EQ(r.exitCode, 1);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, fmt::format("  ✗ checking organizations: fetching identity: request failed: "
                                   "GET \"{}/api/session/\": SSL certificate problem: unable to "
                                   "get local issuer certificate\n",
                                   p.server.baseURL()));
      EXPECT_TRUE(p.server.requests().empty());
    }
  }
}

}  // namespace
}  // namespace kt::testing
