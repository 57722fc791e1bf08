#include "support/fake_platform.h"

#include <gtest/gtest.h>

#include <atomic>

#include "http/transport.h"

namespace kt::testing {
namespace {

class FakePlatformTest : public ::testing::Test {
 protected:
  // Adds the JSON content type only when a body is sent. A failed send is reported and yields an
  // empty Response, so the test can go on.
  http::Response send(const std::string& method, const std::string& target,
                      std::optional<std::string> body = std::nullopt) {
    http::Request r;
    r.method = method;
    r.url = platform.baseURL() + target;
    r.body = std::move(body);
    if (r.body) r.headers.emplace_back("Content-Type", "application/json");
    auto res = transport.send(r);
    EXPECT_TRUE(res.ok()) << res.error().message();
    return res.ok() ? *res : http::Response{};
  }
  FakePlatform platform;
  http::Transport transport;
};

TEST_F(FakePlatformTest, SequenceAnswersInOrderAndRepeatsTheLast) {
  // The second reply carries status 202 and, through Reply::json, the JSON content type; it is
  // repeated for the third call.
  platform.onSequence("POST", "/poll", {Reply::json(R"({"n":1})"), Reply::json(R"({"n":2})", 202)});
  EXPECT_EQ(send("POST", "/poll", "{}").body, R"({"n":1})");
  auto second = send("POST", "/poll", "{}");
  EXPECT_EQ(second.status, 202);
  EXPECT_EQ(second.value("Content-Type"), "application/json");
  EXPECT_EQ(send("POST", "/poll", "{}").body, R"({"n":2})");
}

TEST_F(FakePlatformTest, HandlersSeeTheRequestAndLaterRoutesWin) {
  platform.on("POST", "/echo", Reply{200, {}, "old"});
  platform.onRequest("POST", "/echo", [](const RecordedRequest& r) {
    // The query arrives undecoded, with %20 kept, and the header lookup ignores case.
    return Reply{200, {}, r.body + "|" + r.query + "|" + r.header("content-type")};
  });
  EXPECT_EQ(send("POST", "/echo?a=1&b=%20", R"({"x":1})").body,
            R"({"x":1}|a=1&b=%20|application/json)");
}

TEST_F(FakePlatformTest, RecordsEveryRequestAndReportsUnexpectedOnes) {
  // Atomic, so the count stays sound if the callback runs on the server's thread.
  std::atomic<int> reported = 0;
  platform.onUnexpected([&](const RecordedRequest& r) {
    // The path is kept as it was sent, with ..%2F neither decoded nor resolved.
    EXPECT_EQ(r.path, "/nobody/..%2Fhere");
    ++reported;
  });
  platform.on("GET", "/known", Reply{});
  send("GET", "/known");
  auto res = send("DELETE", "/nobody/..%2Fhere");
  EXPECT_EQ(res.status, 599);
  EXPECT_EQ(reported, 1);

  auto all = platform.requests();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].method, "GET");
  EXPECT_EQ(all[1].method, "DELETE");
  for (const auto& r : all) {
    // Recorded headers include the host header that the transport sends, but no server-side
    // REMOTE_ADDR entry.
    EXPECT_FALSE(r.hasHeader("REMOTE_ADDR"));
    EXPECT_TRUE(r.hasHeader("host"));
  }
  ASSERT_EQ(platform.unexpected().size(), 1u);
  EXPECT_EQ(platform.unexpected()[0].method, "DELETE");
}

TEST_F(FakePlatformTest, LoadsRoutesFromJSON) {
  auto st = platform.loadRoutes(R"({"routes":[
    {"method":"POST","path":"/api/v1/a","body":{"data":{"z":1,"a":[true]}}},
    {"method":"POST","path":"/api/v1/b","status":404,"headers":{"X-Why":"gone"},"body_text":"  not found\n"},
    {"method":"GET","path":"/api/v1/c","sequence":[{"status":500},{"body":[]}]}
  ]})");
  ASSERT_TRUE(st.ok()) << st.error().message();
  auto a = send("POST", "/api/v1/a", "{}");
  // A body object is written back compact, with its keys sorted, and marked as JSON; body_text
  // goes out byte for byte.
  EXPECT_EQ(a.body, R"({"data":{"a":[true],"z":1}})");
  EXPECT_EQ(a.value("Content-Type"), "application/json");
  auto b = send("POST", "/api/v1/b", "{}");
  EXPECT_EQ(b.status, 404);
  EXPECT_EQ(b.body, "  not found\n");
  EXPECT_EQ(b.value("X-Why"), "gone");
  EXPECT_EQ(send("GET", "/api/v1/c").status, 500);
  EXPECT_EQ(send("GET", "/api/v1/c").body, "[]");

  // Rejected inputs: empty or non-object text, routes that are not an array, a route without a
  // method, a status given as a string, and an empty sequence.
  for (const char* bad : {"", "[]", R"({"routes":{}})", R"({"routes":[{"path":"/x"}]})",
                          R"({"routes":[{"method":"GET","path":"/x","status":"200"}]})",
                          R"({"routes":[{"method":"GET","path":"/x","sequence":[]}]})"}) {
    EXPECT_FALSE(platform.loadRoutes(bad).ok()) << bad;
  }
}

TEST(FakePlatform, EachInstanceHasItsOwnPort) {
  FakePlatform a, b;
  EXPECT_GT(a.port(), 0);
  EXPECT_NE(a.port(), b.port());
  EXPECT_EQ(a.baseURL(), "http://127.0.0.1:" + std::to_string(a.port()));
  // Binding a port that is already in use leaves port() at -1 rather than throwing.
  FakePlatform taken(a.port());
  EXPECT_EQ(taken.port(), -1);
}

}  // namespace
}  // namespace kt::testing
