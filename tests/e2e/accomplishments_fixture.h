#pragma once
// What the accomplishments tests share: a signed-in caller who is member m-me
// of org-1 on the fake platform, the operation paths and the recorded bodies.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/expected_text.h"
#include "support/fake_platform.h"
#include "support/kt_runner.h"

namespace kt::testing {

inline constexpr char kAccSession[] = R"({"data":{
  "account":{"id":"a-me","email":"me@example.com","full_name":"Morgan Me"},
  "members":[{"id":"m-me","organization_id":"org-1",
              "organization":{"id":"org-1","name":"Acme","purpose":0},"roles":["member"]}],
  "impersonation":null}})";

inline std::string accPath(std::string_view operation) {
  return fmt::format("/api/v1/o/org-1/accomplishments/{}", operation);
}

class AccomplishmentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.onUnexpected([](const RecordedRequest& r) {
      ADD_FAILURE() << "unexpected request " << r.method << " " << r.path;
    });
    platform.on("GET", "/api/session/", Reply::json(kAccSession));
    kt.setEnv("KESTRINE_SESSION_COOKIE", "kestrine_session=abc");
  }

  // The bodies of the requests to one operation, in order.
  std::vector<std::string> bodies(std::string_view operation) const {
    std::vector<std::string> out;
    for (const auto& r : platform.requests()) {
      if (r.path == accPath(operation)) out.push_back(r.body);
    }
    return out;
  }

  // Answers an operation with the same reply every time.
  void answer(std::string_view operation, std::string body, int status = 200) {
    platform.on("POST", accPath(operation), Reply::json(std::move(body), status));
  }

  // The requests other than the session look-up.
  std::vector<RecordedRequest> platformCalls() const {
    std::vector<RecordedRequest> out;
    for (const auto& r : platform.requests()) {
      if (r.path != "/api/session/") out.push_back(r);
    }
    return out;
  }

  FakePlatform platform;
  KtRunner kt{platform.baseURL()};
};

}  // namespace kt::testing
