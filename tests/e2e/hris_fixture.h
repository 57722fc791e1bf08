#pragma once
// The shared ground of the hris end-to-end tests: a signed-in member of org-1
// against the fake platform, the organization's operation paths, the requests
// each received and the layouts of the views' lines.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/expected_text.h"
#include "support/kt_runner.h"
#include "support/test_platform.h"

namespace kt::testing {

inline constexpr char kHrisSession[] = R"({"data":{
  "account":{"id":"a-me","email":"me@example.com","full_name":"Morgan Me"},
  "members":[{"id":"m-me","organization_id":"org-1",
              "organization":{"id":"org-1","name":"Acme","purpose":0},"roles":["member"]}],
  "impersonation":null}})";

inline std::string apiPath(std::string_view operation) {
  return fmt::format("/api/v1/o/org-1/organizations/{}", operation);
}

class HrisFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.on("GET", "/api/session/", Reply::json(kHrisSession));
    kt.setEnv("KESTRINE_SESSION_COOKIE", "kestrine_session=abc");
  }

  // The requests to one operation of the organization, in order.
  std::vector<RecordedRequest> requestsTo(std::string_view operation) const {
    std::vector<RecordedRequest> out;
    for (const auto& r : platform.requests()) {
      if (r.path == apiPath(operation)) out.push_back(r);
    }
    return out;
  }
  std::vector<std::string> bodies(std::string_view operation) const {
    std::vector<std::string> out;
    for (const auto& r : requestsTo(operation)) out.push_back(r.body);
    return out;
  }

  // Answers an operation with the same reply every time.
  void answer(std::string_view operation, std::string body, int status = 200) {
    platform.on("POST", apiPath(operation), Reply::json(std::move(body), status));
  }

  // kt with the words of the command, then the arguments.
  KtResult run(std::vector<std::string> command, const std::vector<std::string>& args) const {
    command.insert(command.end(), args.begin(), args.end());
    return kt.run(command);
  }

  TestPlatform platform;
  KtRunner kt{platform.baseURL()};
};

}  // namespace kt::testing
