#pragma once
// What the okrs end-to-end tests share: a signed-in user of org-1 on the fake
// platform, the bodies sent to each OKR operation and the layout of the views.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "output/table.h"
#include "support/group_e2e.h"

namespace kt::testing {

// A list as it prints: an empty line, the table, the count line and an empty line.
inline std::string listed(const output::Table& table, std::string_view count) {
  return "\n" + table.Render(output::ColorProfile::Plain) + "  " + std::string(count) + "\n\n";
}

class OKRsTest : public GroupE2ETest {
 protected:
  OKRsTest() : GroupE2ETest("okrs") {}

  // Runs kt okrs with the arguments.
  KtResult okrs(std::vector<std::string> args) const {
    args.insert(args.begin(), "okrs");
    return kt.run(args);
  }

  // One change: what runs, the body it must send, and what it prints on
  // standard output and standard error.
  struct Change {
    std::vector<std::string> args;  // after "okrs"
    std::string operation;
    std::string body;
    std::string out;
    std::string err = "";
  };
  void expectChanges(const std::vector<Change>& changes) {
    for (const auto& c : changes) {
      SCOPED_TRACE(fmt::format("{}", fmt::join(c.args, " ")));
      const auto before = bodies(c.operation).size();
      const auto r = okrs(c.args);
      ASSERT_EQ(r.exitCode, 0) << r.err;
      EXPECT_EQ(r.out, c.out);
      EXPECT_EQ(r.err, c.err);
      const auto sent = bodies(c.operation);
      ASSERT_EQ(sent.size(), before + 1);
      EXPECT_EQ(sent.back(), c.body);
    }
  }

  // Commands that must fail with the message before any operation is called.
  struct Refusal {
    std::vector<std::string> args;  // after "okrs"
    std::string message;
    std::string err = "";  // warnings printed before the error line
  };
  void expectRefusals(const std::vector<Refusal>& refusals) {
    const std::size_t before = apiRequests().size();
    for (const auto& c : refusals) {
      SCOPED_TRACE(fmt::format("{}", fmt::join(c.args, " ")));
      const auto r = okrs(c.args);
      EXPECT_EQ(r.exitCode, 1);
      EXPECT_EQ(r.err, c.err + "  ✗ " + c.message + "\n");
      EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(apiRequests().size(), before);
  }
};

}  // namespace kt::testing
