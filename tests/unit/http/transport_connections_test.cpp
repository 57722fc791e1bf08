// The transport over TLS with a root made for the test: the roots named by
// SSL_CERT_FILE and SSL_CERT_DIR.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "http/transport.h"
#include "support/raw_server.h"
#include "support/scoped_env.h"
#include "support/test_certificates.h"

namespace kt::http {
namespace {

using kt::testing::RawAnswer;
using kt::testing::RawServer;
using kt::testing::ScopedEnv;
using kt::testing::TestCertificates;

Request get(const RawServer& server, const std::string& path) {
  Request r;
  r.url = server.baseURL() + path;
  return r;
}

// SSL_CERT_FILE and SSL_CERT_DIR, when set and not empty, name the roots in
// place of the system's; otherwise the system's roots are used, which do not
// know the test's root.
TEST(TransportRoots, SslCertFileAndDirStandInForTheSystemRoots) {
  TestCertificates certificates;
  RawServer server(certificates);
  server.on("/p", RawAnswer::persistent(200, "trusted", true));
  struct Case {
    const char* name;
    std::optional<std::string> file;
    std::optional<std::string> dir;
    bool trusted;
  } cases[] = {
      {"neither set", std::nullopt, std::nullopt, false},
      {"both empty", "", "", false},
      {"the file names the root", certificates.rootFile(), std::nullopt, true},
      {"the folder holds the root", std::nullopt, certificates.rootDir(), true},
      {"the file names the root, the folder is empty", certificates.rootFile(), "", true},
      {"the file names another bundle", "/etc/ssl/certs/ca-certificates.crt", std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv file("SSL_CERT_FILE", c.file);
    ScopedEnv dir("SSL_CERT_DIR", c.dir);
    Transport t;
    const Request r = get(server, "/p");
    auto res = t.send(r);
    if (c.trusted) {
      ASSERT_TRUE(res.ok()) << res.error().message();
      EXPECT_EQ(res->body, "trusted");
    } else {
      ASSERT_FALSE(res.ok());
      EXPECT_EQ(res.error().message(),
                fmt::format("GET \"{}\": SSL certificate problem: unable to get local issuer "
                            "certificate",
                            r.url));
    }
  }
}

}  // namespace
}  // namespace kt::http
