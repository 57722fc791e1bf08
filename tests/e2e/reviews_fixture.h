#pragma once
// What the reviews end-to-end tests share: the fake platform with a signed-in
// session in the organization org-1, the kt runner, the request bodies sent to
// one operation and the layouts of the output library's lines.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "output/style.h"
#include "output/table.h"
#include "support/expected_text.h"
#include "support/fake_platform.h"
#include "support/kt_runner.h"

namespace kt::testing {

inline constexpr char kReviewsSession[] = R"({"data":{
  "account":{"id":"a-me","email":"me@example.com","full_name":"Morgan Me"},
  "members":[{"id":"m-me","organization_id":"org-1",
              "organization":{"id":"org-1","name":"Acme","purpose":0},"roles":["member"]}],
  "impersonation":null}})";

inline std::string reviewsPath(std::string_view operation) {
  return fmt::format("/api/v1/o/org-1/reviews/{}", operation);
}
inline std::string membersPath() {
  return "/api/v1/o/org-1/organizations/list-members";
}

class ReviewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.onUnexpected([](const RecordedRequest& r) {
      ADD_FAILURE() << "unexpected request " << r.method << " " << r.path << " " << r.body;
    });
    platform.on("GET", "/api/session/", Reply::json(kReviewsSession));
    kt.setEnv("KESTRINE_SESSION_COOKIE", "kestrine_session=abc");
  }

  // Answers a reviews operation with the same reply every time.
  void answer(std::string_view operation, std::string body, int status = 200) {
    platform.on("POST", reviewsPath(operation), Reply::json(std::move(body), status));
  }
  void answerMembers(std::string body, int status = 200) {
    platform.on("POST", membersPath(), Reply::json(std::move(body), status));
  }

  // The bodies of the requests to one path, in order.
  std::vector<std::string> bodiesAt(const std::string& path) const {
    std::vector<std::string> out;
    for (const auto& r : platform.requests()) {
      if (r.path == path) out.push_back(r.body);
    }
    return out;
  }
  std::vector<std::string> bodies(std::string_view operation) const {
    return bodiesAt(reviewsPath(operation));
  }
  // The API paths requested, session requests left out.
  std::vector<std::string> apiCalls() const {
    std::vector<std::string> out;
    for (const auto& r : platform.requests()) {
      if (r.path != "/api/session/") out.push_back(r.path);
    }
    return out;
  }

  KtResult run(std::vector<std::string> args) const {
    args.insert(args.begin(), "reviews");
    return kt.run(args);
  }

  FakePlatform platform;
  KtRunner kt{platform.baseURL()};
};

}  // namespace kt::testing
