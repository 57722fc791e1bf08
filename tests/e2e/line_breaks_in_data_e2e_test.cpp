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

#include "support/expected_text.h"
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

// The cells of a bar: n times "█".
std::string blocks(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "\u2588";
  return out;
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

// Views that lay out their own lines: each answer holds texts with line
// feeds, tabs and CRLF line ends where the view sets them inside a line.
TEST_F(LineBreaksInDataTest, ViewsWithTheirOwnLayoutKeepEachLineWhole) {
  struct Route {
    std::string method, path, body;
  };
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<Route> routes;
    std::string out;
  } cases[] = {
      {"the reporting-lines tree",
       {"members", "show-reporting-lines"},
       {{"POST", kListMembers, R"({"data":[
          {"id":"r1","status":0,"account":{"id":"a1","full_name":"Ann\nLee"},
           "jobs":[{"id":"j1","title":"Head\tof Ops","start_date":"2020-01-01"}]},
          {"id":"m2","status":0,"manager_member_id":"r1",
           "account":{"id":"a2","full_name":"Bo\r\nKim"}}]})"}},
       "\n"
       "  Ann Lee (Head of Ops)  r1\n"
       "  └─ Bo Kim  m2\n"
       "\n"
       "  2 member(s)\n"
       "\n"},
      {"the chain of managers",
       {"members", "reporting-line", "m2"},
       {{"POST", orgPath("organizations", "all-members-for-reporting-line"), R"({"data":[
          {"id":"m2","status":0,"account":{"id":"a2","full_name":"Bo\tKim"}},
          {"id":"r1","status":0,"account":{"id":"a1","full_name":"Ann\nLee"},
           "jobs":[{"id":"j1","title":"Head\r\nof Ops","start_date":"2020-01-01"}]}]})"}},
       sectionHeading("Reporting Line") + "  Bo Kim (-)\n"
                                          "    > Ann Lee (Head of Ops)\n"
                                          "\n"},
      // The label column is as wide as the widest label once its CRLF is one blank.
      {"a bar chart of the insights dashboard",
       {"accomplishments", "show-insights"},
       {{"POST", orgPath("accomplishments", "get-entry-count-by-category-for-date-range"),
         R"({"data":{"labels":["exe\ncute","lead\r\nteam"],"series":{"entries":[2,1]}}})"},
        {"POST", orgPath("accomplishments", "get-entry-count-by-quality-for-date-range"),
         R"({"data":{}})"},
        {"POST", orgPath("accomplishments", "get-entry-count-by-day-of-week"), R"({"data":{}})"},
        {"GET", "/api/v1/organization/org-1/accomplishment/insights/ai-analysis-for-date-range",
         R"({"results":{}})"}},
       "\n" + banner("Accomplishments Insights", "Member: m-me  |  All time") +
           "\n  Category Distribution\n\n"
           "    exe cute   " +
           blocks(30) + " 2\n" + "    lead team  " + blocks(15) + " 1\n" +
           "\n  Quality Distribution\n\n    No data available.\n"
           "\n  Day of Week Activity\n\n    No data available.\n"
           "\n"},
      {"the key results of an objective",
       {"okrs", "get", "c1", "o1"},
       {{"POST", orgPath("okrs", "get-okr"), R"({"data":{"id":"o1","cycle_id":"c1",
          "statement":"S","confidence":10,"position":0,"inserted_at":"","updated_at":"",
          "key_results":[{"id":"kr1","okr_id":"o1","title":"p95\nlatency","type":10,
            "unit":"m\ts","start_value":300,"target_value":200,"current_value":150}]}})"}},
       "\n" + entryLine("statement", "S") + entryLine("id", "o1") + entryLine("cycle_id", "c1") +
           entryLine("theme_id", "-") + entryLine("owner_member_id", "-") +
           entryLine("confidence", "10%") + entryLine("status", "Active") +
           entryLine("created", "-") + entryLine("updated", "-") +
           "\n  Key Results\n\n"
           "    kr1  p95 latency  150 / 200 m s\n"
           "\n"},
      // The author stands in the message's heading line; the message itself
      // keeps its lines, as it was written, tab and all.
      {"the heading line of a ticket message",
       {"support", "tickets", "get", "t1"},
       {{"POST", "/api/v1/support/get-ticket-for-all-tenants", R"({"data":{"id":"t1",
          "organization_id":"org-9","member_id":"m4","category":20,"subject":"Bug","status":10,
          "inserted_at":"2024-05-01T08:00:00Z","updated_at":"2024-05-01T08:00:00Z",
          "messages":[{"id":"x1","author_support_staff_id":"s1",
            "author_support_staff_name":"Sam\nStaff","message":"one\ttwo\nthree",
            "inserted_at":"2024-05-01T08:00:00Z"}]}})"}},
       "\n" + entryLine("subject", "Bug") + entryLine("id", "t1") + entryLine("category", "Bug") +
           entryLine("status", "Open") + entryLine("organization_id", "org-9") +
           entryLine("member_id", "m4") + entryLine("sentry_replay_id", "-") +
           entryLine("created", "2024-05-01T08:00:00Z") +
           entryLine("updated", "2024-05-01T08:00:00Z") + sectionHeading("Messages") +
           "  2024-05-01T08:00:00Z  staff: Sam Staff\n"
           "      one\ttwo\n"
           "      three\n"
           "\n"
           "\n"},
      // The memberships table of whoami is laid out by the view itself; its
      // ORGANIZATION column is as wide as the name with one blank for the CRLF.
      // Last, as it answers the session for any case after it.
      {"the memberships table of whoami",
       {"auth", "whoami"},
       {{"GET", "/api/session/", R"({"data":{
          "account":{"id":"a-me","email":"me@example.com","full_name":"Morgan\tMe"},
          "members":[{"id":"m-me","organization_id":"org-1","status":0,"roles":["member"],
                      "organization":{"id":"org-1","name":"Acme\r\nCorporation","purpose":0}}],
          "impersonation":null}})"}},
       sectionHeading("Account") + kvLine("Name", "Morgan Me") + kvLine("Email", "me@example.com") +
           kvLine("Account ID", "a-me") + kvLine("Kind", "real") + "\n" +
           sectionHeading("Session") + kvLine("Active Org", "Acme Corporation (org-1)") +
           kvLine("Impersonation", "inactive") + "\n" + sectionHeading("Memberships") +
           "  MEMBER ID   ORGANIZATION       ORG ID   ROLES    STATUS       \n"
           "  " +
           tableRule(62) +
           "\n"
           "  m-me        Acme Corporation   org-1    member   0 (Active)   \n"
           "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& route : c.routes) {
      platform.on(route.method, route.path, Reply::json(route.body));
    }
    const auto r = kt.run(c.args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, c.out);
  }
}

}  // namespace
}  // namespace kt::testing
