#pragma once
// What the reviews end-to-end tests share: the fake platform with a signed-in
// session in the organization org-1, the kt runner, the request bodies sent to
// one operation and the layouts of the output library's lines.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "output/style.h"
#include "output/table.h"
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

// A key/value line of the output library: "key:" in a block of 22 columns.
inline std::string kv(std::string_view key, std::string_view value) {
  return fmt::format("  {:<22} {}\n", fmt::format("{}:", key), value);
}
// A line of the detail views: "key:" in a column of 28.
inline std::string entry(std::string_view key, std::string_view value) {
  return fmt::format("  {:<28} {}\n", fmt::format("{}:", key), value);
}
// A banner: rule, title, subtitle, rule.
inline std::string banner(std::string_view title, std::string_view subtitle) {
  std::string rule = "  ";
  for (int i = 0; i < 65; ++i) rule += "\u2500";
  return rule + "\n  " + std::string(title) + "\n  " + std::string(subtitle) + "\n" + rule + "\n";
}
// The aligned table of the output library, uncoloured.
inline std::string table(std::vector<std::string> headers,
                         std::initializer_list<std::vector<std::string>> rows) {
  auto t = output::NewTable(std::move(headers));
  for (const auto& row : rows) t.AddRow(row);
  return t.Render(output::ColorProfile::Plain);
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
