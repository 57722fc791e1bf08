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
#include "support/group_e2e.h"

namespace kt::testing {

inline std::string membersPath() {
  return orgPath("organizations", "list-members");
}

class ReviewsTest : public GroupE2ETest {
 protected:
  ReviewsTest() : GroupE2ETest("reviews") {}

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
};

}  // namespace kt::testing
