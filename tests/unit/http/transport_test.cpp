#include "http/transport.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "support/raw_server.h"
#include "support/test_platform.h"

namespace kt::http {
namespace {

using kt::testing::RecordedRequest;
using kt::testing::Reply;
using kt::testing::TestPlatform;

TEST(CanonicalHeaderName, UpperCasesEachWordStart) {
  struct Case {
    const char* in;
    const char* want;
  } cases[] = {
      {"x-kestrine-cli-version", "X-Kestrine-Cli-Version"},
      {"CONTENT-TYPE", "Content-Type"},
      {"cookie", "Cookie"},
      {"x-impersonate-member-id", "X-Impersonate-Member-Id"},
      {"a--b", "A--B"},
      {"bad name", "bad name"},  // not a token: left alone
  };
  for (const auto& c : cases) EXPECT_EQ(canonicalHeaderName(c.in), c.want) << c.in;
}

TEST(CheckHeaderValue, RefusesLineBreaksAndNulWithoutEchoingTheValue) {
  EXPECT_TRUE(checkHeaderValue("Cookie", "a=b; c=d").ok());
  EXPECT_TRUE(checkHeaderValue("X-Empty", "").ok());
  for (std::string bad : {std::string("a\r\nX-Evil: 1"), std::string("a\nb"), std::string("a\rb"),
                          std::string("a\0b", 3)}) {
    auto st = checkHeaderValue("Cookie", bad);
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().message(), "invalid value for header Cookie: it contains CR, LF or NUL");
  }
  EXPECT_FALSE(checkHeaderValue("Bad Name", "v").ok());
  EXPECT_FALSE(checkHeaderValue("Bad:Name", "v").ok());
  EXPECT_FALSE(checkHeaderValue("", "v").ok());
}

TEST(EscapePathSegment, EscapesEverythingThatCouldChangeThePath) {
  struct Case {
    const char* in;
    const char* want;
  } cases[] = {
      {"org_123-abc.~", "org_123-abc.~"},
      {"a/b c", "a%2Fb%20c"},
      {"q?x#y", "q%3Fx%23y"},
      {"semi;comma,", "semi%3Bcomma%2C"},
      {"%41", "%2541"},
      {"..", "%2E%2E"},
      {".", "%2E"},
      {"...", "..."},
      {"a..b", "a..b"},
      {"caf\xc3\xa9", "caf%C3%A9"},
      {"user@host:1", "user@host:1"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(escapePathSegment(c.in), c.want) << c.in;
}

TEST(EscapeQueryValue, FormEncodes) {
  EXPECT_EQ(escapeQueryValue("2024-01-01"), "2024-01-01");
  EXPECT_EQ(escapeQueryValue("a b&c=d+e/f"), "a+b%26c%3Dd%2Be%2Ff");
  EXPECT_EQ(escapeQueryValue("\xc3\xa9"), "%C3%A9");
}

class TransportTest : public ::testing::Test {
 protected:
  Result<Response> send(std::string method, std::string path, HeaderList headers = {},
                        std::optional<std::string> body = std::nullopt) {
    Request r;
    r.method = std::move(method);
    r.url = platform.baseURL() + path;
    r.headers = std::move(headers);
    r.body = std::move(body);
    return transport.send(r);
  }
  TestPlatform platform;
  Transport transport;
};

TEST_F(TransportTest, HeaderValueWithLineBreakIsRefusedBeforeSending) {
  auto res = send("GET", "/x", {{"Cookie", "session=1\r\nX-Admin: yes"}});
  ASSERT_FALSE(res.ok());
  EXPECT_NE(res.error().message().find("CR, LF or NUL"), std::string::npos);
  EXPECT_TRUE(platform.requests().empty());
}

TEST_F(TransportTest, BodylessPostSendsZeroLengthAndNoContentType) {
  platform.on("POST", "/p", Reply{200, {}, "ok"});
  auto res = send("POST", "/p");
  ASSERT_TRUE(res.ok()) << res.error().message();
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, "ok");
  auto req = platform.only();
  EXPECT_EQ(req.header("Content-Length"), "0");
  EXPECT_FALSE(req.hasHeader("Content-Type"));
  EXPECT_FALSE(req.hasHeader("Accept"));  // none of libcurl's own
  EXPECT_FALSE(req.hasHeader("Expect"));
}

TEST_F(TransportTest, BodyAndHeadersGoOutExactlyAsGiven) {
  platform.on("PUT", "/p", Reply{201, {}, ""});
  std::string big(200000, 'x');  // large enough that libcurl would ask for 100 Continue
  auto res =
      send("PUT", "/p",
           {{"Content-Type", "application/json"}, {"X-Multi", "one"}, {"X-Multi", "two"}}, big);
  ASSERT_TRUE(res.ok()) << res.error().message();
  EXPECT_EQ(res->status, 201);
  auto req = platform.only();
  EXPECT_EQ(req.body, big);
  EXPECT_EQ(req.header("Content-Type"), "application/json");
  std::vector<std::string> multi;
  for (const auto& [k, v] : req.headers) {
    if (k == "X-Multi") multi.push_back(v);
  }
  EXPECT_EQ(multi, (std::vector<std::string>{"one", "two"}));
}

TEST_F(TransportTest, PathsAreSentAsBuilt) {
  for (std::string path : {"/a/../b", "/a/./b", "/a/%2E%2E/b", "/a%2Fb%20c", "/q"}) {
    platform.on("GET", path, Reply{});
  }
  for (std::string path : {"/a/../b", "/a/./b", "/a/%2E%2E/b", "/a%2Fb%20c", "/q?x=1&y=a+b"}) {
    auto res = send("GET", path);
    ASSERT_TRUE(res.ok()) << res.error().message();
  }
  auto reqs = platform.requests();
  ASSERT_EQ(reqs.size(), 5u);
  EXPECT_EQ(reqs[0].path, "/a/../b");
  EXPECT_EQ(reqs[1].path, "/a/./b");
  EXPECT_EQ(reqs[2].path, "/a/%2E%2E/b");
  EXPECT_EQ(reqs[3].path, "/a%2Fb%20c");
  EXPECT_EQ(reqs[4].path, "/q");
  EXPECT_EQ(reqs[4].query, "x=1&y=a+b");
}

TEST_F(TransportTest, RedirectIsReturnedNotFollowed) {
  platform.on("GET", "/from", Reply{302, {{"Location", "/to"}, {"X-Hop", "1"}}, "moved"});
  auto res = send("GET", "/from");
  ASSERT_TRUE(res.ok()) << res.error().message();
  EXPECT_EQ(res->status, 302);
  EXPECT_EQ(res->value("location"), "/to");
  EXPECT_EQ(res->body, "moved");
  EXPECT_EQ(platform.requests().size(), 1u);
}

// ---- redirects -----------------------------------------------------------------

Request following(std::string method, std::string url, HeaderList headers = {},
                  std::optional<std::string> body = std::nullopt) {
  Request r;
  r.method = std::move(method);
  r.url = std::move(url);
  r.headers = std::move(headers);
  r.body = std::move(body);
  r.maxRedirects = 10;
  return r;
}

TEST_F(TransportTest, FollowedRedirectsGiveOnlyTheFinalAnswer) {
  platform.on("GET", "/a",
              Reply{302, {{"Location", "/b"}, {"Set-Cookie", "hop=1"}, {"X-Hop", "a"}}, "moved"});
  platform.on("GET", "/b", Reply{301, {{"Location", platform.baseURL() + "/c?x=1"}}, ""});
  platform.on("GET", "/c", Reply{200, {{"Set-Cookie", "final=1"}}, "final"});
  auto res = transport.send(
      following("GET", platform.baseURL() + "/a", {{"Cookie", "sid=1"}, {"X-Extra", "e"}}));
  ASSERT_TRUE(res.ok()) << res.error().message();
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, "final");
  EXPECT_EQ(res->values("Set-Cookie"), std::vector<std::string>{"final=1"});
  EXPECT_EQ(res->value("X-Hop"), "");
  auto reqs = platform.requests();
  ASSERT_EQ(reqs.size(), 3u);
  EXPECT_EQ(reqs[2].query, "x=1");
  for (const auto& r : reqs) {
    EXPECT_EQ(r.header("Cookie"), "sid=1") << r.path;  // the same origin throughout
    EXPECT_EQ(r.header("X-Extra"), "e") << r.path;
  }
}

TEST(TransportRedirects, MethodAndBodyFollowTheStatus) {
  struct Case {
    int status;
    const char* method;
    const char* wantMethod;
    bool keepsBody;
  } cases[] = {
      {301, "POST", "GET", false}, {302, "POST", "GET", false}, {303, "POST", "GET", false},
      {303, "PUT", "GET", false},  {307, "POST", "POST", true}, {308, "PUT", "PUT", true},
      {302, "GET", "GET", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{} after {}", c.method, c.status));
    TestPlatform platform;
    platform.on(c.method, "/from", Reply{c.status, {{"Location", "/to"}}, ""});
    platform.on(c.wantMethod, "/to", Reply{200, {}, "done"});
    const bool hasBody = std::string_view(c.method) != "GET";
    Transport t;
    auto res = t.send(following(c.method, platform.baseURL() + "/from",
                                {{"Content-Type", "application/json"}},
                                hasBody ? std::optional<std::string>(R"({"a":1})") : std::nullopt));
    ASSERT_TRUE(res.ok()) << res.error().message();
    EXPECT_EQ(res->body, "done");
    auto reqs = platform.requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[1].method, c.wantMethod);
    EXPECT_EQ(reqs[1].body, c.keepsBody ? R"({"a":1})" : "");
    EXPECT_EQ(reqs[1].hasHeader("Content-Type"), c.keepsBody || !hasBody);
  }
}

TEST(TransportRedirects, CredentialsGoOnlyToTheRequestsOwnOrigin) {
  TestPlatform platform;
  TestPlatform second;
  const std::string port = std::to_string(platform.port());
  // 127.0.0.1 → localhost (the same server under another name) → back to
  // 127.0.0.1 → a second server.
  platform.on("GET", "/a", Reply{302, {{"Location", "http://localhost:" + port + "/b"}}, ""});
  platform.on("GET", "/b", Reply{307, {{"Location", platform.baseURL() + "/c"}}, ""});
  platform.on("GET", "/c", Reply{302, {{"Location", second.baseURL() + "/d"}}, ""});
  second.on("GET", "/d", Reply{200, {}, "there"});
  Transport t;
  auto res = t.send(following("GET", platform.baseURL() + "/a",
                              {{"Cookie", "sid=s3cret"},
                               {"Authorization", "Bearer t0ken"},
                               {"X-Impersonate-Member-Id", "m-imp"},
                               {"X-Extra", "e"}}));
  ASSERT_TRUE(res.ok()) << res.error().message();
  EXPECT_EQ(res->body, "there");
  auto reqs = platform.requests();
  const auto there = second.only();
  ASSERT_EQ(reqs.size(), 3u);
  EXPECT_EQ(reqs[1].header("Host"), "localhost:" + port);
  struct Hop {
    const RecordedRequest& request;
    bool credentials;
  } hops[] = {{reqs[0], true}, {reqs[1], false}, {reqs[2], true}, {there, false}};
  for (const auto& hop : hops) {
    SCOPED_TRACE(hop.request.path);
    EXPECT_EQ(hop.request.hasHeader("Cookie"), hop.credentials);
    EXPECT_EQ(hop.request.hasHeader("Authorization"), hop.credentials);
    EXPECT_EQ(hop.request.hasHeader("X-Impersonate-Member-Id"), hop.credentials);
    EXPECT_EQ(hop.request.header("X-Extra"), "e");
  }
}

TEST(TransportRedirects, TenAreFollowedAndAnEleventhFails) {
  TestPlatform platform;
  for (int i = 0; i < 11; ++i) {
    platform.on("GET", fmt::format("/r{}", i),
                Reply{302, {{"Location", fmt::format("/r{}", i + 1)}}, ""});
  }
  platform.on("GET", "/r11", Reply{200, {}, "end"});
  Transport t;
  auto res = t.send(following("GET", platform.baseURL() + "/r1"));
  ASSERT_TRUE(res.ok()) << res.error().message();
  EXPECT_EQ(res->body, "end");
  EXPECT_EQ(platform.requests().size(), 11u);

  res = t.send(following("GET", platform.baseURL() + "/r0"));
  ASSERT_FALSE(res.ok());
  EXPECT_EQ(res.error().message(),
            "GET \"" + platform.baseURL() + "/r11\": stopped after 10 redirects");
  EXPECT_EQ(platform.requests().size(), 22u);  // the eleventh redirect's place is not asked
}

TEST(TransportRedirects, OnlyHttpAndHttpsPlacesAreFollowed) {
  struct Case {
    const char* location;
    const char* error;
  } cases[] = {
      {"ftp://127.0.0.1/x", "\"ftp://127.0.0.1/x\": unsupported protocol scheme \"ftp\""},
      {"file:///etc/passwd", "\"file:///etc/passwd\": unsupported protocol scheme \"file\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.location);
    TestPlatform platform;
    platform.on("POST", "/from", Reply{302, {{"Location", c.location}}, ""});
    Transport t;
    auto res = t.send(following("POST", platform.baseURL() + "/from"));
    ASSERT_FALSE(res.ok());
    EXPECT_EQ(res.error().message(), std::string("POST ") + c.error);
    EXPECT_EQ(platform.requests().size(), 1u);
  }
}

TEST(TransportRedirects, ARedirectWithoutAPlaceIsTheFinalAnswer) {
  TestPlatform platform;
  platform.on("GET", "/from", Reply{302, {}, "nowhere"});
  Transport t;
  auto res = t.send(following("GET", platform.baseURL() + "/from"));
  ASSERT_TRUE(res.ok()) << res.error().message();
  EXPECT_EQ(res->status, 302);
  EXPECT_EQ(res->body, "nowhere");
}

TEST(TransportRedirects, TheTimeLimitCoversEveryHop) {
  // Each hop alone keeps within the limit; together they pass it.
  TestPlatform platform;
  auto slowly = [](Reply reply) {
    return [reply](const RecordedRequest&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      return reply;
    };
  };
  platform.onRequest("GET", "/first", slowly(Reply{302, {{"Location", "/second"}}, ""}));
  platform.onRequest("GET", "/second", slowly(Reply{200, {}, "late"}));
  Transport t;
  Request r = following("GET", platform.baseURL() + "/first");
  r.timeout = std::chrono::milliseconds(600);
  auto res = t.send(r);
  ASSERT_FALSE(res.ok());
  EXPECT_EQ(res.error().message(),
            "GET \"" + platform.baseURL() +
                "/second\": the exchange took longer than 600ms (redirects included)");
}

// ---- headers too large for libcurl -------------------------------------------------

TEST(TransportHeaderSizes, HeadersLibcurlRefusesForTheirSizeAreNamed) {
  using kt::testing::RawAnswer;
  using kt::testing::RawServer;
  std::string manyLines;
  for (int i = 0; i < 3000; ++i)
    manyLines += fmt::format("Set-Cookie: c{:04}={}\r\n", i, std::string(100, 'v'));
  struct Case {
    const char* name;
    std::string answerHead;
    std::string cookie;  // sent
    const char* error;
  } cases[] = {
      {"a 1 MB answer header line", "Set-Cookie: big=" + std::string(1 << 20, 'x') + "\r\n",
       "sid=1", "answer header too large: a header line passes libcurl's limit of 100 KB"},
      {"300 KB of answer headers", manyLines, "sid=1",
       "answer headers too large: together they pass libcurl's limit of 300 KB"},
      {"a request header of 1.1 MB", "", "sid=" + std::string(1100 * 1000, 'z'),
       "request headers too large: they pass libcurl's limit of 1 MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawServer server;
    server.on("/x", RawAnswer{"HTTP/1.1 200 OK\r\n" + c.answerHead +
                              "Content-Length: 2\r\nConnection: close\r\n\r\n{}"});
    Transport t;
    Request r;
    r.url = server.baseURL() + "/x";
    r.headers = {{"Cookie", c.cookie}};
    auto res = t.send(r);
    ASSERT_FALSE(res.ok());
    EXPECT_EQ(res.error().message(), "GET \"" + r.url + "\": " + c.error);
  }
}

TEST_F(TransportTest, AnswerHeadersKeepRepeatsAndMatchIgnoringCase) {
  platform.on("GET", "/h", Reply{200, {{"Set-Cookie", "a=1"}, {"Set-Cookie", "b=2"}}, ""});
  auto res = send("GET", "/h");
  ASSERT_TRUE(res.ok());
  EXPECT_EQ(res->values("set-cookie"), (std::vector<std::string>{"a=1", "b=2"}));
  EXPECT_EQ(res->value("X-Missing"), "");
}

TEST_F(TransportTest, ReusesTheConnection) {
  platform.on("GET", "/r", Reply{200, {}, "x"});
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(send("GET", "/r").ok());
  auto reqs = platform.requests();
  ASSERT_EQ(reqs.size(), 3u);
  EXPECT_EQ(reqs[0].clientPort, reqs[1].clientPort);
  EXPECT_EQ(reqs[1].clientPort, reqs[2].clientPort);
}

// The server reads the second request on the kept-alive connection of the
// first and closes it without a byte of answer. libcurl on its own would send
// the request again on a new connection, where an answer waits.
TEST(TransportOneSend, ARequestWhoseReusedConnectionDiesIsNotSentAgain) {
  using kt::testing::RawAnswer;
  using kt::testing::RawServer;
  for (const char* method : {"GET", "POST", "PUT", "DELETE"}) {
    SCOPED_TRACE(method);
    RawServer server;
    server.on("/first", RawAnswer::persistent(200, "one", true));
    server.onSequence("/second", {RawAnswer::none(), RawAnswer::http(200, "again")});
    Transport t;
    Request first;
    first.url = server.baseURL() + "/first";
    ASSERT_TRUE(t.send(first).ok());
    Request second;
    second.method = method;
    second.url = server.baseURL() + "/second";
    if (std::string_view(method) != "GET") second.body = R"({"a":1})";
    auto res = t.send(second);
    ASSERT_FALSE(res.ok()) << res->body;
    // The words of a new connection closed unanswered.
    EXPECT_EQ(res.error().message(),
              fmt::format("{} \"{}\": Empty reply from server", method, second.url));
    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[1].path, "/second");
    EXPECT_EQ(reqs[1].body, second.body.value_or(""));
    // The next exchange goes out on a new connection.
    res = t.send(second);
    ASSERT_TRUE(res.ok()) << res.error().message();
    EXPECT_EQ(res->body, "again");
  }
}

TEST_F(TransportTest, TimeoutEndsASlowExchange) {
  // The platform holds its answer until the exchange has ended: only the
  // timeout can end it.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  struct Releaser {
    std::promise<void>& p;
    ~Releaser() { p.set_value(); }
  } releaser{release};
  auto answered = std::make_shared<std::atomic<bool>>(false);
  platform.onRequest("GET", "/slow", [released, answered](const RecordedRequest&) {
    released.wait();
    *answered = true;
    return Reply{200, {}, "late"};
  });
  Request r;
  r.url = platform.baseURL() + "/slow";
  r.timeout = std::chrono::milliseconds(200);
  auto res = transport.send(r);
  ASSERT_FALSE(res.ok());
  EXPECT_THAT(res.error().message(), ::testing::HasSubstr("timed out")) << res.error().message();
  EXPECT_FALSE(*answered);
  EXPECT_EQ(platform.requests().size(), 1u);
}

TEST(Transport, ConnectionFailureAndBadURLsAreErrors) {
  int closedPort;
  {
    kt::testing::FakePlatform gone;
    closedPort = gone.port();
  }
  Transport t;
  Request r;
  r.url = "http://127.0.0.1:" + std::to_string(closedPort) + "/x";
  auto res = t.send(r);
  ASSERT_FALSE(res.ok());
  EXPECT_TRUE(res.error().message().starts_with("GET \"" + r.url + "\": "))
      << res.error().message();

  // A password in the URL is not repeated in the message.
  r.url = "http://ada:s3cret@127.0.0.1:" + std::to_string(closedPort) + "/x";
  res = t.send(r);
  ASSERT_FALSE(res.ok());
  EXPECT_EQ(res.error().message().find("s3cret"), std::string::npos) << res.error().message();
  EXPECT_NE(res.error().message().find("ada:***@127.0.0.1"), std::string::npos)
      << res.error().message();

  for (const char* url : {"127.0.0.1/x", "ftp://127.0.0.1/x", "file:///etc/passwd", "http://"}) {
    r.url = url;
    EXPECT_FALSE(t.send(r).ok()) << url;
  }
}

// ---- waiting -------------------------------------------------------------------

namespace waiting {

using kt::testing::RawAnswer;
using kt::testing::RawServer;

// Short exchange limits for one test; the defaults come back afterwards.
class ShortLimits : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = exchangeLimits();
    exchangeLimits() = Limits{std::chrono::milliseconds(500), std::chrono::milliseconds(500)};
  }
  void TearDown() override { exchangeLimits() = saved_; }

 private:
  Limits saved_;
};

TEST(ExchangeLimits, DefaultsAreThirtySecondsToConnectAndFiveMinutesOfSilence) {
  const Limits limits;
  EXPECT_EQ(limits.connect, std::chrono::seconds(30));
  EXPECT_EQ(limits.stall, std::chrono::seconds(300));
  EXPECT_EQ(exchangeLimits().connect, std::chrono::seconds(30));
  EXPECT_EQ(exchangeLimits().stall, std::chrono::seconds(300));
}

TEST_F(ShortLimits, ASilentServerEndsTheExchangeWithTheStallTimeout) {
  const std::string body = R"({"data":[]})";
  struct Case {
    const char* name;
    RawAnswer answer;
  } cases[] = {
      {"never answers", RawAnswer{"", true}},
      {"headers and then nothing",
       RawAnswer{"HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\n", true}},
      {"part of the body and then nothing",
       RawAnswer{"HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\n{\"da", true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawServer server;
    server.on("/api/x", c.answer);
    Transport t;
    Request req;
    req.method = "POST";
    req.url = server.baseURL() + "/api/x";
    req.body = "{}";
    auto r = t.send(req);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message(),
              "POST \"" + req.url + "\": no data moved for 500ms (stall timeout)");
  }
}

TEST_F(ShortLimits, ASlowAnswerThatKeepsArrivingIsReadToItsEnd) {
  // The body at one byte every 100 ms for three seconds: far longer than the
  // stall limit, but never silent for as long as it.
  RawServer server;
  const std::string body(30, 'x');
  RawAnswer answer{"HTTP/1.1 200 OK\r\nContent-Length: 30\r\nConnection: close\r\n\r\n"};
  answer.slowly = body;
  answer.pace = std::chrono::milliseconds(100);
  server.on("/slow", answer);
  Transport t;
  Request req;
  req.url = server.baseURL() + "/slow";
  auto r = t.send(req);
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, body);
}

TEST_F(ShortLimits, AConnectionThatCannotBeMadeEndsWithTheConnectTimeout) {
  // A listener whose queue is full: the kernel drops further connection
  // requests, so the connection is never made (and never refused).
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(listener, 0), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  std::vector<int> fillers;
  for (int i = 0; i < 8; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    (void)::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    fillers.push_back(fd);
  }
  Transport t;
  Request req;
  req.url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/api/x";
  auto r = t.send(req);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message(),
            "GET \"" + req.url + "\": could not connect within 500ms (connect timeout)");
  for (int fd : fillers) ::close(fd);
  ::close(listener);
}

}  // namespace waiting

}  // namespace
}  // namespace kt::http
