// Line feeds and tabs in texts from the platform, as a user meets them in
// human output: a record stays one row of a table, a card's value stays on
// its key's line, a message stays one line, and the lines of views with a
// layout of their own (trees, dashboards, lists) keep their shape. JSON keeps
// the texts as they came.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/group_e2e.h"

namespace kt::testing {
namespace {

using ::testing::ElementsAre;

// A name that, set as it came, would add what looks like a row of its own to
// a members table: an administrator m9 that does not exist. Written as JSON.
constexpr char kFakeRowName[] = R"(Ann\n  m9   Evil Admin\tsystem_administrator)";

const std::string kListMembers = orgPath("organizations", "list-members");

// A member as the platform sends it; name is JSON string text.
std::string member(std::string_view id, std::string_view name, std::string_view role) {
  return fmt::format(R"({{"id":"{}","status":0,"roles":["{}"],"account_id":"a-{}",
    "account":{{"id":"a-{}","email":"{}@example.com","full_name":"{}"}}}})",
                     id, role, id, id, id, name);
}

const std::string kTwoMembers =
    fmt::format(R"({{"data":[{},{}]}})", member("m1", kFakeRowName, "manager"),
                member("m2", "Bo Kim", "member"));

// The number of terminal columns of a line without wide characters: its code points.
std::size_t columns(std::string_view line) {
  std::size_t n = 0;
  for (const char c : line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1) {
    lines.push_back(text.substr(from, nl - from));
  }
  return lines;
}

class LineBreaksInDataTest : public GroupE2ETest {
 protected:
  LineBreaksInDataTest() : GroupE2ETest("organizations") {}
};

TEST_F(LineBreaksInDataTest, AMembersTableHasOneRowPerMember) {
  platform.on("POST", kListMembers, Reply::json(kTwoMembers));
  const auto r = kt.run({"members", "list"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "\n"
            "  ID   NAME                                         ROLES     JOB TITLE   ORG UNIT   "
            "MANAGER   \n"
            "  " +
                tableRule(93) +
                "\n"
                "  m1   Ann   m9   Evil Admin system_administrator   manager   -           -     "
                "     -         \n"
                "  m2   Bo Kim                                       member    -           -     "
                "     -         \n"
                "  2 member(s)\n"
                "\n");
  EXPECT_EQ(r.out.find('\t'), std::string::npos);
  // The header, the rule and both rows, all as wide as the rule.
  const auto lines = linesOf(r.out);
  ASSERT_EQ(lines.size(), 7u);
  for (std::size_t i = 1; i <= 4; ++i) EXPECT_EQ(columns(lines[i]), 2u + 93u) << lines[i];
}

TEST_F(LineBreaksInDataTest, ACardKeepsTheWholeNameOnItsLine) {
  platform.on("POST", kListMembers, Reply::json(kTwoMembers));
  const auto r = kt.run({"members", "list", "--output", "card"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "\n\n" + kvLine("ID", "m1") +
                       kvLine("NAME", "Ann   m9   Evil Admin system_administrator") +
                       kvLine("ROLES", "manager") + "  " + tableRule(60) + "\n\n" +
                       kvLine("ID", "m2") + kvLine("NAME", "Bo Kim") + kvLine("ROLES", "member") +
                       "\n  2 member(s)\n\n");
}

TEST_F(LineBreaksInDataTest, JSONKeepsTheLineFeedAndTheTab) {
  platform.on("POST", kListMembers, Reply::json(kTwoMembers));
  const auto r = kt.run({"members", "list", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, R"([
  {
    "id": "m1",
    "status": 0,
    "roles": [
      "manager"
    ],
    "organization": {
      "id": "",
      "name": "",
      "purpose": 0
    },
    "account": {
      "id": "a-m1",
      "full_name": "Ann\n  m9   Evil Admin\tsystem_administrator",
      "email": "m1@example.com"
    }
  },
  {
    "id": "m2",
    "status": 0,
    "roles": [
      "member"
    ],
    "organization": {
      "id": "",
      "name": "",
      "purpose": 0
    },
    "account": {
      "id": "a-m2",
      "full_name": "Bo Kim",
      "email": "m2@example.com"
    }
  }
]
)");
}

TEST_F(LineBreaksInDataTest, ASuccessLineIsOneLine) {
  platform.on("POST", orgPath("organizations", "update-member-manager"),
              Reply::json(fmt::format(R"({{"data":{}}})", member("m1", kFakeRowName, "manager"))));
  const auto r = kt.run({"members", "update-manager", "m1", "--manager-member-id", "m2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "  ✓ Ann   m9   Evil Admin system_administrator (m1) manager updated\n");
  EXPECT_THAT(bodiesTo(platform, orgPath("organizations", "update-member-manager")),
              ElementsAre(R"({"member_id":"m1","manager_member_id":"m2"})"));
}

}  // namespace
}  // namespace kt::testing
