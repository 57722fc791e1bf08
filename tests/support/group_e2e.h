#pragma once
// The setting of the end-to-end tests of a command group that works on the
// active organization: the fake platform (every unexpected request fails the
// test), a signed-in kt whose one membership is m-me in org-1 "Acme", and
// the pieces those tests read back: the bodies sent to an operation and the
// requests that reached the API.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/expected_text.h"
#include "support/kt_runner.h"
#include "support/org_views.h"
#include "support/test_platform.h"

namespace kt::testing {

class GroupE2ETest : public ::testing::Test {
 protected:
  // area: the API area of the group's operations ("tasks", "engagement");
  // session: the session answer.
  explicit GroupE2ETest(std::string area, std::string session = kOrgSession)
      : area_(std::move(area)), session_(std::move(session)) {}

  void SetUp() override {
    platform.on("GET", "/api/session/", Reply::json(session_));
    signIn();
  }

  // Signs kt in: with a session cookie in the environment unless a group's
  // tests need a stored profile instead.
  virtual void signIn() { kt.setEnv("KESTRINE_SESSION_COOKIE", "kestrine_session=abc"); }

  std::string apiPath(std::string_view operation) const { return orgPath(area_, operation); }

  // Answers an operation with the same reply every time.
  void answer(std::string_view operation, std::string body, int status = 200) {
    platform.on("POST", apiPath(operation), Reply::json(std::move(body), status));
  }

  // The bodies of the requests to one operation, in order.
  std::vector<std::string> bodies(std::string_view operation) const {
    std::vector<std::string> out;
    for (const auto& r : platform.requests()) {
      if (r.path == apiPath(operation)) out.push_back(r.body);
    }
    return out;
  }

  // The requests that went to the platform's API (the session lookup aside).
  std::vector<RecordedRequest> apiRequests() const {
    std::vector<RecordedRequest> out;
    for (const auto& r : platform.requests()) {
      if (r.path != "/api/session/") out.push_back(r);
    }
    return out;
  }

  // Each command line prints exactly page, succeeds, writes nothing to standard
  // error and sends no request (help pages and guides).
  void expectPage(const std::vector<std::vector<std::string>>& lines, const std::string& page) {
    for (const auto& args : lines) {
      SCOPED_TRACE(fmt::format("{}", fmt::join(args, " ")));
      const auto r = kt.run(args);
      EXPECT_EQ(r.exitCode, 0) << r.err;
      EXPECT_EQ(r.out, page);
      EXPECT_EQ(r.err, "");
    }
    EXPECT_TRUE(platform.requests().empty()) << platform.requests().front().path;
  }

  TestPlatform platform;
  KtRunner kt{platform.baseURL()};

 private:
  std::string area_;
  std::string session_;
};

}  // namespace kt::testing
