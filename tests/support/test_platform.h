#pragma once
// The fake platform for GoogleTest: every request that matches no route fails
// the running test, naming the request.
#include <gtest/gtest.h>

#include "support/fake_platform.h"

namespace kt::testing {

class TestPlatform : public FakePlatform {
 public:
  TestPlatform() {
    onUnexpected([](const RecordedRequest& r) {
      ADD_FAILURE() << "unexpected request " << r.method << " " << r.path
                    << (r.query.empty() ? "" : "?" + r.query) << " with body: " << r.body;
    });
  }

  // The only request received; fails the test unless exactly one arrived.
  RecordedRequest only() const {
    auto all = requests();
    EXPECT_EQ(all.size(), 1u) << "requests received";
    return all.empty() ? RecordedRequest{} : all.back();
  }
};

}  // namespace kt::testing
