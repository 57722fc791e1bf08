// Values a create or update request cannot carry, in every group alike: the
// real kt binary against the fake platform. A request record leaves empty
// values out, so a flag given empty is named in a warning, and a change with
// nothing left to send fails before any request instead of reporting a change
// that changed nothing.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/group_e2e.h"

namespace kt::testing {
namespace {

constexpr char kNoFields[] = "  ✗ no fields provided — use field flags or --data <json>\n";

// The warning of a flag given with a value its request leaves out.
std::string ignored(std::string_view flag) {
  return fmt::format("  ⚠ ignoring --{}: an empty value cannot be sent\n", flag);
}

class EmptyValuesTest : public GroupE2ETest {
 protected:
  EmptyValuesTest() : GroupE2ETest("tasks") {}
};

TEST_F(EmptyValuesTest, NothingSendableFailsBeforeAnyRequestNamingTheFlags) {
  struct Case {
    std::vector<std::string> args;
    std::string warnings;  // printed before the error
  } cases[] = {
      // An empty flag value, one command of each shape.
      {{"tasks", "create", "--due-date", ""}, ignored("due-date")},
      {{"tasks", "update", "t1", "--title", ""}, ignored("title")},
      {{"accomplishments", "create", "--title", ""}, ignored("title")},
      {{"accomplishments", "update", "e1", "--category", ""}, ignored("category")},
      {{"okrs", "cycles", "update", "c1", "--start-date", "", "--end-date", ""},
       ignored("start-date") + ignored("end-date")},
      {{"okrs", "themes", "create", "c1", "--description", ""}, ignored("description")},
      {{"okrs", "themes", "update", "c1", "th1", "--title", ""}, ignored("title")},
      {{"okrs", "create", "c1", "--theme-id", ""}, ignored("theme-id")},
      {{"okrs", "update", "c1", "o1", "--statement", ""}, ignored("statement")},
      {{"okrs", "key-results", "create", "c1", "o1", "--unit", ""}, ignored("unit")},
      {{"okrs", "key-results", "update", "c1", "o1", "k1", "--title", ""}, ignored("title")},
      {{"okrs", "check-ins", "create", "c1", "o1", "--note", ""}, ignored("note")},
      {{"members", "create", "--manager-member-id", ""}, ignored("manager-member-id")},
      {{"members", "update-manager", "m1", "--manager-member-id", ""},
       ignored("manager-member-id")},
      {{"members", "update-employment", "m1", "--join-date", ""}, ignored("join-date")},
      {{"members", "add-job", "m1", "--employment-type", ""}, ignored("employment-type")},
      {{"organizations", "units", "create", "--parent-id", ""}, ignored("parent-id")},
      {{"organizations", "invitations", "create", "--email", ""}, ignored("email")},
      {{"organizations", "onboarding", "set", "--website-url", "  ", "--size-min", "0"},
       ignored("website-url") + ignored("size-min")},
      {{"engagement", "surveys", "create", "--open-duration-days", "0"},
       ignored("open-duration-days")},
      {{"reviews", "create-cycle", "--due-date-calibration", ""}, ignored("due-date-calibration")},
      {{"reviews", "answer-review", "r1", "--delivery-rating", "0"}, ignored("delivery-rating")},
      // --data whose keys are all empty, unknown or the argument's own: no
      // flag to name, only the error.
      {{"tasks", "create", "--data", R"({"due_date":""})"}, ""},
      {{"tasks", "update", "t1", "--data", R"({"title":"","status":null,"task_id":"t2"})"}, ""},
      {{"tasks", "boards", "create", "--data", R"({"owner_member_id":""})"}, ""},
      {{"accomplishments", "create", "--data", R"({"title":""})"}, ""},
      {{"accomplishments", "update", "e1", "--data", R"({"title":""})"}, ""},
      {{"okrs", "cycles", "create", "--data", R"({"odd":"x"})"}, ""},
      {{"okrs", "cycles", "update", "c1", "--data", R"({"start_date":"","end_date":""})"}, ""},
      {{"okrs", "themes", "create", "c1", "--data", R"({"description":"","owner_member_id":""})"},
       ""},
      {{"okrs", "themes", "update", "c1", "th1", "--data", R"({"title":""})"}, ""},
      {{"okrs", "create", "c1", "--data", R"({"theme_id":""})"}, ""},
      {{"okrs", "update", "c1", "o1", "--data", R"({"statement":""})"}, ""},
      {{"okrs", "key-results", "create", "c1", "o1", "--data", R"({"unit":""})"}, ""},
      {{"okrs", "key-results", "update", "c1", "o1", "k1", "--data", R"({"unit":""})"}, ""},
      {{"okrs", "check-ins", "create", "c1", "o1", "--data", R"({"note":""})"}, ""},
      {{"members", "create", "--data", R"({"roles":[]})"}, ""},
      {{"members", "update-status", "m1", "--data", R"({"hris_sync_suppressed":false})"}, ""},
      {{"members", "update-manager", "m1", "--data", R"({"manager_member_id":""})"}, ""},
      {{"members", "update-employment", "m1", "--data", R"({"join_date":"","leave_date":""})"}, ""},
      {{"members", "add-job", "m1", "--data", R"({"job_profile_id":""})"}, ""},
      {{"members", "update-job", "m1", "--data", R"({"title":""})"}, ""},
      {{"organizations", "units", "create", "--data", R"({"parent_id":""})"}, ""},
      {{"organizations", "invitations", "create", "--data", R"({"email":"","expires_at":""})"}, ""},
      {{"accounts", "update-name", "--data", R"({"pronouns":""})"}, ""},
      {{"engagement", "surveys", "create", "--data", R"({"open_duration_days":0})"}, ""},
      {{"engagement", "surveys", "create", "--data", R"({"title":"Pulse"})"}, ""},
      {{"reviews", "create-cycle", "--data", R"({"due_date_calibration":""})"}, ""},
      {{"reviews", "answer-review", "r1", "--data", R"({"strengths":""})"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(c.args, " ")));
    const auto r = kt.run(c.args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.warnings + kNoFields);
    EXPECT_TRUE(apiRequests().empty()) << apiRequests().front().path;
  }
}

TEST_F(EmptyValuesTest, ASendableFieldStillGoesOutBesideAnEmptyOne) {
  struct Case {
    std::vector<std::string> args;
    std::string area;
    std::string operation;
    std::string reply;
    std::string body;
    std::string out;
    std::string err;
  } cases[] = {
      // Field flags decoded into the record; a zero that means something is sent.
      {{"tasks", "update", "t1", "--title", "", "--status", "0"},
       "tasks",
       "update-task",
       R"({"data":{"id":"t1","title":"Write notes","status":0}})",
       R"({"task_id":"t1","status":0})",
       "  ✓ Write notes (t1) updated\n",
       ignored("title")},
      // --data decoded into the record.
      {{"okrs", "cycles", "update", "c1", "--data", R"({"start_date":"","end_date":"2026-06-30"})"},
       "okrs",
       "update-cycle",
       R"({"data":{"id":"c1"}})",
       R"({"cycle_id":"c1","end_date":"2026-06-30"})",
       "  ✓ c1 updated\n",
       ""},
      {{"members", "update-employment", "m1", "--join-date", "", "--leave-date", "2025-06-30"},
       "organizations",
       "update-member-employment-details",
       R"({"data":{"id":"m1"}})",
       R"({"member_id":"m1","leave_date":"2025-06-30"})",
       "  ✓ m1 employment details updated\n",
       ignored("join-date")},
      // A record built from the body by hand.
      {{"okrs", "key-results", "update", "c1", "o1", "k1", "--title", "", "--unit", "%"},
       "okrs",
       "update-key-result",
       R"({"data":{"id":"o1"}})",
       R"({"key_result_id":"k1","okr_id":"o1","unit":"%"})",
       "  ✓ k1 updated\n",
       ignored("title")},
      // A body key the record reads under another name.
      {{"organizations", "invitations", "create", "--email", "new@example.com", "--expires-at", ""},
       "organizations",
       "create-organization-invitation",
       R"({"data":{"id":"i1","recipient_email":"new@example.com"}})",
       R"({"recipient_email":"new@example.com"})",
       "  ✓ Invitation created\n"
       "  Email:                 new@example.com\n"
       "  ID:                    i1\n",
       ignored("expires-at")},
      // A record built from the flag values.
      {{"organizations", "onboarding", "set", "--website-url", " ", "--size-min", "50"},
       "organizations",
       "update-organization-onboarding-details",
       R"({"data":{"size_min":50,"updated_at":"u"}})",
       R"({"size_min":50})",
       "  ✓ Onboarding details updated\n\n"
       "  Onboarding Details\n"
       "  ────────────────────\n"
       "  Website:               -\n"
       "  Domain:                -\n"
       "  Size:                  50+\n"
       "  HQ Country:            -\n"
       "  Updated At:            u\n\n",
       ignored("website-url")},
  };
  platform.on("POST", orgPath("organizations", "get-organization-onboarding-details"),
              Reply::json(R"({"data":{"size_min":10}})"));
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(c.args, " ")));
    const std::string path = orgPath(c.area, c.operation);
    platform.on("POST", path, Reply::json(c.reply));
    const auto r = kt.run(c.args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    std::vector<std::string> sent;
    for (const auto& request : platform.requests()) {
      if (request.path == path) sent.push_back(request.body);
    }
    EXPECT_EQ(sent, std::vector<std::string>{c.body});
  }
}

}  // namespace
}  // namespace kt::testing
