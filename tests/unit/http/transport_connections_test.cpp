// The transport against servers as they end connections and answers, over
// plain HTTP and over TLS with a root made for the test: connections closed
// between answers or as a request is got ready, answers cut inside their
// headers, trailers, the protocol offered, and the roots named by
// SSL_CERT_FILE and SSL_CERT_DIR, read once.
#include <arpa/inet.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "http/transport.h"
#include "support/file_opens.h"
#include "support/raw_server.h"
#include "support/scoped_env.h"
#include "support/test_certificates.h"

namespace kt::http {
namespace {

using kt::testing::FileOpens;
using kt::testing::RawAnswer;
using kt::testing::RawServer;
using kt::testing::ScopedEnv;
using kt::testing::TestCertificates;

// A server over plain HTTP or over TLS; for TLS the transport trusts the
// test's root for as long as the server lives.
struct Server {
  explicit Server(bool tls)
      : certificates(tls ? std::make_unique<TestCertificates>() : nullptr),
        raw(tls ? std::make_unique<RawServer>(*certificates) : std::make_unique<RawServer>()),
        roots("SSL_CERT_FILE",
              tls ? std::optional<std::string>(certificates->rootFile()) : std::nullopt),
        rootDir("SSL_CERT_DIR", std::nullopt) {}
  std::unique_ptr<TestCertificates> certificates;
  std::unique_ptr<RawServer> raw;
  ScopedEnv roots;
  ScopedEnv rootDir;
};

constexpr bool kOverTls[] = {false, true};

const char* channelName(bool tls) {
  return tls ? "over TLS" : "over plain HTTP";
}

Request get(const RawServer& server, const std::string& path) {
  Request r;
  r.url = server.baseURL() + path;
  return r;
}

// The server closes each connection right after its answer, without saying so
// in the answer: over TLS with a close_notify alert before the end. The next
// request must see that and go out, once, on a new connection.
TEST(TransportClosedConnections, AConnectionTheServerClosedAfterItsAnswerIsNotUsedAgain) {
  for (const bool tls : kOverTls) {
    for (const char* method : {"GET", "POST"}) {
      SCOPED_TRACE(fmt::format("{} {}", method, channelName(tls)));
      Server server(tls);
      for (int page = 1; page <= 3; ++page) {
        server.raw->on(fmt::format("/page/{}", page),
                       RawAnswer::persistent(200, fmt::format("page {}", page), false));
      }
      Transport t;
      for (int page = 1; page <= 3; ++page) {
        Request r = get(*server.raw, fmt::format("/page/{}", page));
        r.method = method;
        if (std::string_view(method) == "POST") r.body = "{}";
        auto res = t.send(r);
        ASSERT_TRUE(res.ok()) << "page " << page << ": " << res.error().message();
        EXPECT_EQ(res->body, fmt::format("page {}", page));
      }
      std::vector<std::string> paths;
      for (const auto& req : server.raw->requests()) paths.push_back(req.path);
      EXPECT_EQ(paths, (std::vector<std::string>{"/page/1", "/page/2", "/page/3"}));
      EXPECT_EQ(server.raw->connections(), 3);
    }
  }
}

// Waits until the end of each connection a server ended has reached this
// process's end of it: its socket, found by its own port, is readable (the
// alert, the FIN or the reset).
void waitForTheEnds(const std::vector<int>& clientPorts) {
  for (int fd = 0; fd < 1024; ++fd) {
    sockaddr_in local{};
    socklen_t size = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0 ||
        local.sin_family != AF_INET ||
        std::find(clientPorts.begin(), clientPorts.end(), ntohs(local.sin_port)) ==
            clientPorts.end()) {
      continue;
    }
    pollfd p{fd, POLLIN | POLLRDHUP, 0};
    ASSERT_EQ(::poll(&p, 1, 10000), 1) << "the server's end never arrived";
  }
}

// Has the server end its kept connections the moment the next exchange
// begins, before libcurl chooses the connection to send on, and waits until
// the ends have arrived.
struct EndAtNextExchange {
  static inline RawServer* server = nullptr;
  static inline RawServer::IdleEnd how = RawServer::IdleEnd::Close;
  static inline std::size_t ended = 0;

  EndAtNextExchange(RawServer& s, RawServer::IdleEnd h) {
    server = &s;
    how = h;
    ended = 0;
    setExchangeStartHook(&atStart);
  }
  ~EndAtNextExchange() {
    setExchangeStartHook(nullptr);
    server = nullptr;
  }
  static void atStart() {
    if (server == nullptr) return;
    const std::vector<int> ports = std::exchange(server, nullptr)->endIdleConnections(how);
    ended = ports.size();
    waitForTheEnds(ports);
  }
};

// The server ends the kept connection just as the next exchange begins: its
// close (over TLS a close_notify alert) or its reset arrives while the request
// is got ready, later than any look between exchanges. The request still goes
// out once, on a new connection.
TEST(TransportClosedConnections, AConnectionTheServerEndsAsTheRequestIsGotReadyIsNotUsed) {
  const struct {
    const char* name;
    RawServer::IdleEnd how;
  } ends[] = {{"closed", RawServer::IdleEnd::Close}, {"reset", RawServer::IdleEnd::Reset}};
  for (const bool tls : kOverTls) {
    for (const auto& end : ends) {
      SCOPED_TRACE(fmt::format("{} {}", end.name, channelName(tls)));
      Server server(tls);
      server.raw->on("/first", RawAnswer::persistent(200, "one", true));
      server.raw->on("/second", RawAnswer::persistent(200, "two", true));
      Transport t;
      ASSERT_TRUE(t.send(get(*server.raw, "/first")).ok());
      Request second = get(*server.raw, "/second");
      second.method = "POST";
      second.body = R"({"a":1})";
      Result<Response> res = Error("not sent");
      {
        EndAtNextExchange ending(*server.raw, end.how);
        res = t.send(second);
      }
      EXPECT_EQ(EndAtNextExchange::ended, 1u);
      ASSERT_TRUE(res.ok()) << res.error().message();
      EXPECT_EQ(res->body, "two");
      std::vector<std::string> paths;
      for (const auto& req : server.raw->requests()) paths.push_back(req.path);
      EXPECT_EQ(paths, (std::vector<std::string>{"/first", "/second"}));
      EXPECT_EQ(server.raw->connections(), 2);
    }
  }
}

// A connection the server keeps open is still used for the next request.
TEST(TransportClosedConnections, AConnectionTheServerKeepsIsReused) {
  for (const bool tls : kOverTls) {
    SCOPED_TRACE(channelName(tls));
    Server server(tls);
    server.raw->on("/r", RawAnswer::persistent(200, "x", true));
    Transport t;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(t.send(get(*server.raw, "/r")).ok());
    EXPECT_EQ(server.raw->requests().size(), 3u);
    EXPECT_EQ(server.raw->connections(), 1);
  }
}

// The server reads the second request on the kept-alive connection of the
// first and closes the connection without answering: the request went out, so
// it is not sent again, over TLS as over plain HTTP.
TEST(TransportClosedConnections, ARequestWhoseConnectionDiesAfterItWentOutIsNotSentAgain) {
  for (const bool tls : kOverTls) {
    SCOPED_TRACE(channelName(tls));
    Server server(tls);
    server.raw->on("/first", RawAnswer::persistent(200, "one", true));
    server.raw->onSequence("/second", {RawAnswer::none(), RawAnswer::http(200, "again")});
    Transport t;
    ASSERT_TRUE(t.send(get(*server.raw, "/first")).ok());
    Request second = get(*server.raw, "/second");
    second.method = "POST";
    second.body = R"({"a":1})";
    auto res = t.send(second);
    ASSERT_FALSE(res.ok()) << res->body;
    EXPECT_EQ(res.error().message(),
              fmt::format("POST \"{}\": Empty reply from server", second.url));
    EXPECT_EQ(server.raw->requests().size(), 2u);
  }
}

// One request at a time gains nothing from HTTP/2's streams: over TLS only
// HTTP/1.1 is offered.
TEST(TransportProtocol, OnlyHttp11IsOffered) {
  Server server(true);
  server.raw->on("/p", RawAnswer::http(200, "x"));
  Transport t;
  auto res = t.send(get(*server.raw, "/p"));
  ASSERT_TRUE(res.ok()) << res.error().message();
  EXPECT_EQ(server.raw->protocolOffers(), (std::vector<std::vector<std::string>>{{"http/1.1"}}));
  ASSERT_EQ(server.raw->requests().size(), 1u);
  EXPECT_EQ(server.raw->requests()[0].requestLine, "GET /p HTTP/1.1");
}

// One GET of a server that answers with bytes exactly as given: the URL asked
// for, and what the transport made of the answer.
struct OneAnswer {
  std::string url;
  Result<Response> result;
};
OneAnswer fetchAnswer(bool tls, const std::string& bytes) {
  Server server(tls);
  server.raw->on("/answer", RawAnswer{bytes});
  Transport t;
  const Request r = get(*server.raw, "/answer");
  return {r.url, t.send(r)};
}

// The connection closes before the empty line that ends the answer's headers:
// the answer is broken, whatever its status line said.
TEST(TransportCutAnswers, AnAnswerCutInsideItsHeadersIsAFailure) {
  struct Case {
    const char* name;
    const char* bytes;
  } cases[] = {
      {"after the status line", "HTTP/1.1 200 OK\r\n"},
      {"after a header line", "HTTP/1.1 200 OK\r\nSet-Cookie: sid=cut\r\n"},
      {"inside a header line", "HTTP/1.1 200 OK\r\nContent-Type: appl"},
  };
  for (const bool tls : kOverTls) {
    for (const auto& c : cases) {
      SCOPED_TRACE(fmt::format("{} {}", c.name, channelName(tls)));
      const auto [url, res] = fetchAnswer(tls, c.bytes);
      ASSERT_FALSE(res.ok()) << res->status << " " << res->body;
      EXPECT_EQ(
          res.error().message(),
          fmt::format("GET \"{}\": connection closed before the answer's headers ended", url));
    }
  }
}

// Headers that ended are a whole answer, even with no body after them.
TEST(TransportCutAnswers, AnAnswerWhoseHeadersEndedIsWholeWithoutABody) {
  struct Case {
    const char* name;
    const char* bytes;
  } cases[] = {
      {"Content-Length 0", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"},
      {"closed after the empty line", "HTTP/1.1 200 OK\r\nSet-Cookie: sid=1\r\n\r\n"},
  };
  for (const bool tls : kOverTls) {
    for (const auto& c : cases) {
      SCOPED_TRACE(fmt::format("{} {}", c.name, channelName(tls)));
      const Result<Response> res = fetchAnswer(tls, c.bytes).result;
      ASSERT_TRUE(res.ok()) << res.error().message();
      EXPECT_EQ(res->status, 200);
      EXPECT_EQ(res->body, "");
    }
  }
}

// A chunked answer may end with trailer fields after its last chunk: they are
// not headers, whatever they look like, and the body stands as it came.
TEST(TransportTrailers, FieldsAfterTheLastChunkAreNotHeaders) {
  const std::string head =
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nX-Head: 1\r\n\r\n5\r\nhello\r\n0\r\n";
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"fields", head + "Set-Cookie: sid=trailer\r\nX-Kestrine-CLI-Latest: 99.0.0\r\n\r\n"},
      // libcurl refuses a trailer line without a colon, but not this one.
      {"a field that starts as a status line",
       head + "HTTP/1.1 200 OK: x\r\nSet-Cookie: sid=trailer\r\n\r\n"},
      {"after 100 Continue",
       "HTTP/1.1 100 Continue\r\nX-Interim: 1\r\n\r\n" + head + "Set-Cookie: sid=trailer\r\n\r\n"},
  };
  for (const bool tls : kOverTls) {
    for (const auto& c : cases) {
      SCOPED_TRACE(fmt::format("{} {}", c.name, channelName(tls)));
      const Result<Response> res = fetchAnswer(tls, c.bytes).result;
      ASSERT_TRUE(res.ok()) << res.error().message();
      EXPECT_EQ(res->status, 200);
      EXPECT_EQ(res->body, "hello");
      EXPECT_EQ(res->headers, (HeaderList{{"Transfer-Encoding", "chunked"}, {"X-Head", "1"}}));
    }
  }
}

// The roots are read once for the transport's life: the bundle that
// SSL_CERT_FILE names is opened once however many TLS connections are made,
// and not at all for plain HTTP.
TEST(TransportRoots, TheBundleIsReadOnceForEveryConnection) {
  struct Case {
    const char* name;
    bool tls;
    bool folder;  // SSL_CERT_DIR names the test's folder too
    int opens;
  } cases[] = {
      {"over TLS, the bundle alone", true, false, 1},
      {"over TLS, the bundle and a folder", true, true, 1},
      {"over plain HTTP", false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestCertificates certificates;
    std::unique_ptr<RawServer> server =
        c.tls ? std::make_unique<RawServer>(certificates) : std::make_unique<RawServer>();
    // Each answer closes its connection: every request needs a new one.
    server->on("/p", RawAnswer::persistent(200, "x", false));
    ScopedEnv file("SSL_CERT_FILE", certificates.rootFile());
    ScopedEnv dir("SSL_CERT_DIR",
                  c.folder ? std::optional<std::string>(certificates.rootDir()) : std::nullopt);
    FileOpens opens(certificates.rootFile());
    Transport t;
    for (int i = 0; i < 3; ++i) {
      auto res = t.send(get(*server, "/p"));
      ASSERT_TRUE(res.ok()) << res.error().message();
    }
    EXPECT_EQ(server->connections(), 3);
    EXPECT_EQ(opens.count(), c.opens);
  }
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
