// kt over HTTPS, against a small TLS server whose root is made when the test
// runs: a platform that closes each connection after its answer, a connection
// that dies after a request went out, the protocol offered, one connection for
// both clients of a command, and the roots that SSL_CERT_FILE and SSL_CERT_DIR
// name, read once.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "e2e/member_answers.h"
#include "support/file_opens.h"
#include "support/kt_runner.h"
#include "support/raw_server.h"
#include "support/test_certificates.h"

namespace kt::testing {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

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

// The same platform over plain HTTP.
struct PlainPlatform {
  RawServer server;
  KtRunner kt{server.baseURL()};
  PlainPlatform() { kt.setEnv("KESTRINE_SESSION_COOKIE", "kestrine_session=abc"); }
};

// The page numbers of the list requests the server saw, in order.
std::vector<std::string> pagesAsked(const RawServer& server) {
  std::vector<std::string> pages;
  for (const auto& req : server.requests()) {
    if (req.path == kListMembersPath) pages.push_back(req.body.substr(0, req.body.find(',')));
  }
  return pages;
}

// members list --output json over the pages of membersPage(), 1 to n.
std::string membersJSON(int n) {
  std::string out = "[\n";
  for (int i = 1; i <= n; ++i) {
    out += fmt::format(
        "  {{\n"
        "    \"id\": \"m{0}\",\n"
        "    \"status\": 0,\n"
        "    \"roles\": [],\n"
        "    \"organization\": {{\n"
        "      \"id\": \"\",\n"
        "      \"name\": \"\",\n"
        "      \"purpose\": 0\n"
        "    }},\n"
        "    \"account\": {{\n"
        "      \"id\": \"a{0}\",\n"
        "      \"full_name\": \"Member {0}\",\n"
        "      \"email\": \"\"\n"
        "    }}\n"
        "  }}{1}\n",
        i, i < n ? "," : "");
  }
  return out + "]\n";
}

// The platform closes every connection right after its answer, with a TLS
// close_notify and without "Connection: close". Each next request sees the
// connection ended before it goes out and takes a new one: every page is
// asked for once, and only HTTP/1.1 is ever offered.
TEST(TlsConnections, APlatformThatClosesEveryConnectionAfterItsAnswerServesEveryPage) {
  for (int run = 1; run <= 5; ++run) {
    SCOPED_TRACE(fmt::format("run {}", run));
    TlsPlatform p;
    p.server.on("/api/session/", RawAnswer::persistent(200, kOneOrgSession, false));
    p.server.onSequence(kListMembersPath, {RawAnswer::persistent(200, membersPage(1, 3), false),
                                           RawAnswer::persistent(200, membersPage(2, 3), false),
                                           RawAnswer::persistent(200, membersPage(3, 3), false)});
    const KtResult r = p.kt.run({"members", "list", "--output", "json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, membersJSON(3));
    EXPECT_EQ(pagesAsked(p.server),
              (std::vector<std::string>{R"({"page":1)", R"({"page":2)", R"({"page":3)"}));
    EXPECT_EQ(p.server.connections(), 4);
    EXPECT_EQ(p.server.protocolOffers().size(), 4u);
    EXPECT_THAT(p.server.protocolOffers(), Each(ElementsAre("http/1.1")));
  }
}

// Page 2's request goes out on the kept-alive connection of page 1, and the
// platform closes that connection without answering: the command fails, and
// page 2 is not asked for again.
TEST(TlsConnections, AConnectionThatDiesAfterTheRequestWentOutFailsTheCommand) {
  TlsPlatform p;
  p.server.on("/api/session/", RawAnswer::persistent(200, kOneOrgSession, true));
  p.server.onSequence(kListMembersPath,
                      {RawAnswer::persistent(200, membersPage(1, 2), true), RawAnswer::none(),
                       RawAnswer::http(200, membersPage(2, 2))});
  const KtResult r = p.kt.run({"members", "list", "--output", "json"});
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, fmt::format("  ✗ fetching members: POST \"{}{}\": Empty reply from server\n",
                               p.server.baseURL(), kListMembersPath));
  EXPECT_EQ(pagesAsked(p.server), (std::vector<std::string>{R"({"page":1)", R"({"page":2)"}));
}

// The paths of the requests the server saw, in order.
std::vector<std::string> pathsAsked(const RawServer& server) {
  std::vector<std::string> paths;
  for (const auto& req : server.requests()) paths.push_back(req.path);
  return paths;
}

// The session client's identity check and the API client's page go over the
// one connection the platform keeps open.
template <class Platform>
void expectOneConnectionForBothClients() {
  Platform p;
  p.server.on("/api/session/", RawAnswer::persistent(200, kOneOrgSession, true));
  p.server.on(kListMembersPath, RawAnswer::persistent(200, membersPage(1, 1), true));
  const KtResult r = p.kt.run({"members", "list", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, membersJSON(1));
  EXPECT_EQ(pathsAsked(p.server), (std::vector<std::string>{"/api/session/", kListMembersPath}));
  EXPECT_EQ(p.server.connections(), 1);
}

TEST(OneConnection, BothClientsOfACommandShareTheKeptConnection) {
  {
    SCOPED_TRACE("over TLS");
    expectOneConnectionForBothClients<TlsPlatform>();
  }
  {
    SCOPED_TRACE("over plain HTTP");
    expectOneConnectionForBothClients<PlainPlatform>();
  }
}

// The roots are read once per command: the bundle that SSL_CERT_FILE names is
// opened once, whether the command's requests share a kept connection or the
// platform closes every connection after its answer.
TEST(TlsRoots, TheRootsAreReadOncePerCommand) {
  struct Case {
    const char* name;
    int pages;
    bool keepAlive;
    int connections;
  } cases[] = {
      {"one page on a kept connection", 1, true, 1},
      {"three pages, each connection closed after its answer", 3, false, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TlsPlatform p;
    p.server.on("/api/session/", RawAnswer::persistent(200, kOneOrgSession, c.keepAlive));
    std::vector<RawAnswer> pages;
    for (int page = 1; page <= c.pages; ++page) {
      pages.push_back(RawAnswer::persistent(200, membersPage(page, c.pages), c.keepAlive));
    }
    p.server.onSequence(kListMembersPath, pages);
    FileOpens opens(p.certificates.rootFile());
    const KtResult r = p.kt.run({"members", "list", "--output", "json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, membersJSON(c.pages));
    EXPECT_EQ(pagesAsked(p.server).size(), static_cast<std::size_t>(c.pages));
    EXPECT_EQ(p.server.connections(), c.connections);
    EXPECT_EQ(opens.count(), 1);
  }
}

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
