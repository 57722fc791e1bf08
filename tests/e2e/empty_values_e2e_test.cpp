// Values a create or update request cannot carry, in every group alike: the
// real kt binary against the fake platform. A request record leaves empty
// values out, so a field flag given empty is named in a warning and the
// request goes out with what is left, the positional IDs at least: an empty
// value can be what the user means, and the platform decides. --data is sent
// as the record reads it, without a word. Only a change given no field flag
// and no --data, or only field flags it cannot send at all, fails.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/group_e2e.h"

namespace kt::testing {
namespace {

// Every failing case of the no-fields test ends with this line on stderr, with exit code 1 and no
// request sent.
constexpr char kNoFields[] = "  ✗ no fields provided — use field flags or --data <json>\n";

// The warning of a flag given with a value its request leaves out.
std::string ignored(std::string_view flag) {
  // Builds one warning per dropped flag: for "due-date" it gives "  ⚠ ignoring --due-date: an
  // empty value cannot be sent\n". When two flags are dropped, the expected stderr joins two of
  // these in the order the cases list them, as in the cycle update with start-date and then
  // end-date.
  return fmt::format("  ⚠ ignoring --{}: an empty value cannot be sent\n", flag);
}

// One change command: the operation it calls, the platform's answer, the body
// it must send and what it prints.
struct Change {
  // The command line exactly as kt.run receives it, positional IDs and flags included.
  std::vector<std::string> args;
  // The operation's full path. expectChanges registers the reply under it and counts only requests
  // sent to it.
  std::string path;
  // What the fake platform answers with; the printed line is drawn from it, so "T (t1)" comes from
  // kTask.
  std::string reply;
  // The body the operation must receive exactly once. It is compared as a whole string, so key
  // order and spacing must match as well as the keys.
  std::string body;
  // Everything expected on stdout.
  std::string out;
  // Defaults to empty, so the cases that list only five values, such as every --data case, expect
  // no warning at all.
  std::string err = "";
};

// Shorthand for orgPath. The account name case does not use it and spells out its path, since that
// path sits under the account rather than the organization.
std::string path(std::string_view area, std::string_view operation) {
  return orgPath(area, operation);
}

// Canned replies in the {"data":{...}} shape, one per kind of record, shared by several commands;
// the printed name and ID come from their title or name and id fields.
constexpr char kTask[] = R"({"data":{"id":"t1","title":"T","status":0}})";
constexpr char kEntry[] = R"({"data":{"id":"e1","title":"T","content":"c"}})";
constexpr char kCycle[] = R"({"data":{"id":"c1","name":"FY26"}})";
constexpr char kTheme[] = R"({"data":{"id":"th1","cycle_id":"c1","title":"Growth"}})";
// Answers objective and key-result changes alike; the key-result create prints "Users (k1)", the
// title and id of its one key result.
constexpr char kObjective[] = R"({"data":{"id":"o1","cycle_id":"c1","statement":"Grow",
  "key_results":[{"id":"k1","okr_id":"o1","title":"Users"}]}})";
// Member commands print the account's full name with the member id, as in "Pat Example (m1)".
constexpr char kMember[] = R"({"data":{"id":"m1","status":0,"account_id":"a1",
  "account":{"id":"a1","email":"pat@example.com","full_name":"Pat Example"}}})";
constexpr char kUnit[] = R"({"data":{"id":"u1","name":"Sales"}})";
constexpr char kInvitation[] = R"({"data":{"id":"i1","recipient_email":"new@example.com"}})";
constexpr char kSurvey[] = R"({"data":{"id":"s3","open_date":"2025-02-01",
  "close_date":"2025-02-08","is_open":true}})";
constexpr char kReviewCycle[] = R"({"data":{"id":"rc1","review_cycle_type":10}})";
constexpr char kReview[] = R"({"data":{"id":"r1","review_type":40,"status":20}})";
constexpr char kBoard[] = R"({"data":{"id":"b8","title":"Plan"}})";
constexpr char kAccount[] = R"({"data":{"id":"a-me","full_name":"Morgan Me"}})";
// Its confidence of 10 is what the flag case prints as "10%".
constexpr char kCheckIn[] = R"({"data":{"id":"ci1","okr_id":"o1","confidence":10}})";

// The lines of the changes whose answer is printed whole.
constexpr char kUnitCreated[] =
    "  ✓ Organizational unit created\n"
    "  Name:                  Sales\n"
    "  ID:                    u1\n";
constexpr char kInvitationCreated[] =
    "  ✓ Invitation created\n"
    "  Email:                 new@example.com\n"
    "  ID:                    i1\n";
// kSurvey carries is_open true and no title, and this expected output shows Status open and Title
// "-".
constexpr char kSurveyLaunched[] =
    "  ✓ Engagement survey launched\n"
    "  ID:                    s3\n"
    "  Title:                 -\n"
    "  Status:                open\n"
    "  Open:                  2025-02-01\n"
    "  Close:                 2025-02-08\n\n";

// Fixture over the shared group harness, which supplies platform, kt and apiRequests(). It adds
// one loop that runs a list of change commands and checks each one's output and body.
class EmptyValuesTest : public GroupE2ETest {
 protected:
  EmptyValuesTest() : GroupE2ETest("tasks") {}

  // All changes run in turn on the same platform, so requests from earlier changes stay in the
  // log. Each iteration therefore looks only past the log size taken before its own run.
  void expectChanges(const std::vector<Change>& changes) {
    for (const auto& c : changes) {
      // The joined arguments label any failure with the command that caused it.
      SCOPED_TRACE(fmt::format("{}", fmt::join(c.args, " ")));
      // The reply is registered just before its command runs, because several changes share one
      // path.
      platform.on("POST", c.path, Reply::json(c.reply));
      // Taking the size first lets the loop below skip earlier commands' requests, including ones
      // to the same path from a previous case.
      const std::size_t before = apiRequests().size();
      const auto r = kt.run(c.args);
      EXPECT_EQ(r.exitCode, 0) << r.err;
      EXPECT_EQ(r.out, c.out);
      EXPECT_EQ(r.err, c.err);
      // Exactly one request of this command reached its operation.
      std::vector<std::string> sent;
      // Only requests to c.path count. Other calls the command makes, such as a read of the
      // onboarding details, do not affect the check.
      const auto requests = apiRequests();
      for (std::size_t i = before; i < requests.size(); ++i) {
        if (requests[i].path == c.path) sent.push_back(requests[i].body);
      }
      // Comparing against a one-element vector checks the body and the count at once: no request,
      // or the same request sent twice, both fail here.
      EXPECT_EQ(sent, std::vector<std::string>{c.body});
    }
  }
};

// Each command is given at least one field flag that is empty, blank or zero. Each must warn about
// it, exit 0 and still send the keys its record keeps; create-task, for example, still sends
// board_id "", scheduled_priority 0 and title "".
TEST_F(EmptyValuesTest, AnEmptyFlagIsNamedAndTheRequestGoesOutWithoutIt) {
  // One answer for the onboarding details read, set once for every case. expectChanges never
  // counts it, since its path matches no case's operation.
  platform.on("POST", path("organizations", "get-organization-onboarding-details"),
              Reply::json(R"({"data":{"size_min":10}})"));
  // Blank and zero count as empty too. --website-url "  " and --size-min 0 are both warned about,
  // so the onboarding update goes out as {}; --open-duration-days 0 and --delivery-rating 0 are
  // dropped the same way.
  expectChanges({
      {{"tasks", "create", "--due-date", ""},
       path("tasks", "create-task"),
       kTask,
       R"({"board_id":"","scheduled_priority":0,"title":""})",
       "  ✓ T (t1) created\n",
       ignored("due-date")},
      {{"tasks", "update", "t1", "--title", ""},
       path("tasks", "update-task"),
       kTask,
       R"({"task_id":"t1"})",
       "  ✓ T (t1) updated\n",
       ignored("title")},
      {{"accomplishments", "create", "--title", ""},
       path("accomplishments", "create-entry"),
       kEntry,
       R"({"content":"","entry_date":"","member_id":""})",
       "  ✓ T (e1) created\n  AI enrichment has been queued.\n",
       ignored("title")},
      {{"accomplishments", "update", "e1", "--category", ""},
       path("accomplishments", "update-entry"),
       kEntry,
       R"({"entry_id":"e1"})",
       "  ✓ T (e1) updated\n",
       ignored("category")},
      {{"okrs", "cycles", "update", "c1", "--start-date", "", "--end-date", ""},
       path("okrs", "update-cycle"),
       kCycle,
       R"({"cycle_id":"c1"})",
       "  ✓ c1 updated\n",
       ignored("start-date") + ignored("end-date")},
      {{"okrs", "themes", "create", "c1", "--description", ""},
       path("okrs", "create-theme"),
       kTheme,
       R"({"cycle_id":"c1","title":""})",
       "  ✓ Growth (th1) created\n",
       ignored("description")},
      {{"okrs", "themes", "update", "c1", "th1", "--title", ""},
       path("okrs", "update-theme"),
       kTheme,
       R"({"theme_id":"th1"})",
       "  ✓ th1 updated\n",
       ignored("title")},
      {{"okrs", "create", "c1", "--theme-id", ""},
       path("okrs", "create-okr"),
       kObjective,
       R"({"cycle_id":"c1","statement":""})",
       "  ✓ Grow (o1) created\n",
       ignored("theme-id")},
      {{"okrs", "update", "c1", "o1", "--statement", ""},
       path("okrs", "update-okr"),
       kObjective,
       R"({"okr_id":"o1"})",
       "  ✓ o1 updated\n",
       ignored("statement")},
      {{"okrs", "key-results", "create", "c1", "o1", "--unit", ""},
       path("okrs", "add-key-result"),
       kObjective,
       R"({"okr_id":"o1","target_value":0,"title":"","type":10})",
       "  ✓ Users (k1) created\n",
       ignored("unit")},
      {{"okrs", "key-results", "update", "c1", "o1", "k1", "--title", ""},
       path("okrs", "update-key-result"),
       kObjective,
       R"({"key_result_id":"k1","okr_id":"o1"})",
       "  ✓ k1 updated\n",
       ignored("title")},
      {{"okrs", "check-ins", "create", "c1", "o1", "--note", ""},
       path("okrs", "create-check-in"),
       kCheckIn,
       R"({"confidence":0,"key_result_updates":null,"okr_id":"o1"})",
       "  ✓ Check-in ci1 created (confidence: 10%)\n",
       ignored("note")},
      {{"members", "create", "--manager-member-id", ""},
       path("organizations", "create-member"),
       kMember,
       R"({"account_id":"","status":0})",
       "  ✓ Pat Example (m1) created\n",
       ignored("manager-member-id")},
      {{"members", "update-manager", "m1", "--manager-member-id", ""},
       path("organizations", "update-member-manager"),
       kMember,
       R"({"member_id":"m1"})",
       "  ✓ Pat Example (m1) manager updated\n",
       ignored("manager-member-id")},
      {{"members", "update-employment", "m1", "--join-date", ""},
       path("organizations", "update-member-employment-details"),
       kMember,
       R"({"member_id":"m1"})",
       "  ✓ Pat Example (m1) employment details updated\n",
       ignored("join-date")},
      {{"members", "update-employment", "m1", "--employee-id", "", "--leave-date", ""},
       path("organizations", "update-member-employment-details"),
       kMember,
       R"({"member_id":"m1"})",
       "  ✓ Pat Example (m1) employment details updated\n",
       ignored("employee-id") + ignored("leave-date")},
      {{"members", "add-job", "m1", "--employment-type", ""},
       path("organizations", "add-member-job"),
       kMember,
       R"({"member_id":"m1","start_date":"","title":""})",
       "  ✓ Pat Example (m1) job added\n",
       ignored("employment-type")},
      {{"organizations", "units", "create", "--parent-id", ""},
       path("organizations", "create-organizational-unit"),
       kUnit,
       R"({"name":""})",
       kUnitCreated,
       ignored("parent-id")},
      {{"organizations", "onboarding", "set", "--website-url", "  ", "--size-min", "0"},
       path("organizations", "update-organization-onboarding-details"),
       R"({"data":{"size_min":10,"updated_at":"u"}})",
       "{}",
       "  ✓ Onboarding details updated\n\n"
       "  Onboarding Details\n"
       "  ────────────────────\n"
       "  Website:               -\n"
       "  Domain:                -\n"
       "  Size:                  10+\n"
       "  HQ Country:            -\n"
       "  Updated At:            u\n\n",
       ignored("website-url") + ignored("size-min")},
      {{"engagement", "surveys", "create", "--open-duration-days", "0"},
       path("engagement", "launch-survey"),
       kSurvey,
       "{}",
       kSurveyLaunched,
       ignored("open-duration-days")},
      {{"reviews", "create-cycle", "--due-date-calibration", ""},
       path("reviews", "create-review-cycle"),
       kReviewCycle,
       R"({"add_peer_reviews_same_manager":false,"add_upward_reviews":false,"due_date_individual_reviews":"","due_date_launch":"","due_date_manager_reviews":"","due_date_sharing":"","due_date_signing":"","review_cycle_type":0,"review_period_end_date":"","review_period_start_date":""})",
       "  ✓ Company-Wide cycle rc1 created\n",
       ignored("due-date-calibration")},
      {{"reviews", "answer-review", "r1", "--delivery-rating", "0"},
       path("reviews", "update-review-answer"),
       kReview,
       R"({"review_id":"r1"})",
       "  ✓ Review r1 answer updated\n",
       ignored("delivery-rating")},
  });
}

// --data never warns. Empty values and unknown keys such as "odd" vanish, a null status is left
// out, and the positional ID wins, so task_id "t2" in the data still sends "t1".
TEST_F(EmptyValuesTest, DataIsSentAsTheRecordReadsIt) {
  // An empty object still counts as given, so the cycle update and update-roles go out with just
  // their IDs. A command with no --data at all fails instead, as the no-fields test shows.
  expectChanges({
      {{"tasks", "create", "--data", R"({"due_date":""})"},
       path("tasks", "create-task"),
       kTask,
       R"({"board_id":"","scheduled_priority":0,"title":""})",
       "  ✓ T (t1) created\n"},
      {{"tasks", "update", "t1", "--data", R"({"title":"","status":null,"task_id":"t2"})"},
       path("tasks", "update-task"),
       kTask,
       R"({"task_id":"t1"})",
       "  ✓ T (t1) updated\n"},
      {{"tasks", "boards", "create", "--data", R"({"owner_member_id":""})"},
       path("tasks", "create-board"),
       kBoard,
       R"({"title":""})",
       "  ✓ Plan (b8) created\n"},
      {{"accomplishments", "create", "--data", R"({"title":""})"},
       path("accomplishments", "create-entry"),
       kEntry,
       R"({"content":"","entry_date":"","member_id":""})",
       "  ✓ T (e1) created\n  AI enrichment has been queued.\n"},
      {{"accomplishments", "update", "e1", "--data", R"({"title":""})"},
       path("accomplishments", "update-entry"),
       kEntry,
       R"({"entry_id":"e1"})",
       "  ✓ T (e1) updated\n"},
      {{"okrs", "cycles", "create", "--data", R"({"odd":"x"})"},
       path("okrs", "create-cycle"),
       kCycle,
       R"({"end_date":"","start_date":""})",
       "  ✓ Cycle c1 created ( to )\n"},
      {{"okrs", "cycles", "update", "c1", "--data", R"({"start_date":"","end_date":""})"},
       path("okrs", "update-cycle"),
       kCycle,
       R"({"cycle_id":"c1"})",
       "  ✓ c1 updated\n"},
      {{"okrs", "cycles", "update", "c1", "--data", "{}"},
       path("okrs", "update-cycle"),
       kCycle,
       R"({"cycle_id":"c1"})",
       "  ✓ c1 updated\n"},
      {{"okrs", "themes", "create", "c1", "--data", R"({"description":"","owner_member_id":""})"},
       path("okrs", "create-theme"),
       kTheme,
       R"({"cycle_id":"c1","title":""})",
       "  ✓ Growth (th1) created\n"},
      {{"okrs", "themes", "update", "c1", "th1", "--data", R"({"title":""})"},
       path("okrs", "update-theme"),
       kTheme,
       R"({"theme_id":"th1"})",
       "  ✓ th1 updated\n"},
      {{"okrs", "create", "c1", "--data", R"({"theme_id":""})"},
       path("okrs", "create-okr"),
       kObjective,
       R"({"cycle_id":"c1","statement":""})",
       "  ✓ Grow (o1) created\n"},
      {{"okrs", "update", "c1", "o1", "--data", R"({"statement":""})"},
       path("okrs", "update-okr"),
       kObjective,
       R"({"okr_id":"o1"})",
       "  ✓ o1 updated\n"},
      {{"okrs", "key-results", "create", "c1", "o1", "--data", R"({"unit":""})"},
       path("okrs", "add-key-result"),
       kObjective,
       R"({"okr_id":"o1","target_value":0,"title":"","type":10})",
       "  ✓ Users (k1) created\n"},
      {{"okrs", "key-results", "update", "c1", "o1", "k1", "--data", R"({"unit":""})"},
       path("okrs", "update-key-result"),
       kObjective,
       R"({"key_result_id":"k1","okr_id":"o1"})",
       "  ✓ k1 updated\n"},
      {{"okrs", "check-ins", "create", "c1", "o1", "--data", R"({"note":""})"},
       path("okrs", "create-check-in"),
       kCheckIn,
       R"({"confidence":0,"key_result_updates":null,"okr_id":"o1"})",
       "  ✓ Check-in created\n"},
      {{"members", "create", "--data", R"({"roles":[]})"},
       path("organizations", "create-member"),
       kMember,
       R"({"account_id":"","status":0})",
       "  ✓ Pat Example (m1) created\n"},
      {{"members", "update-status", "m1", "--data", R"({"hris_sync_suppressed":false})"},
       path("organizations", "update-member-status"),
       kMember,
       R"({"member_id":"m1","status":0})",
       "  ✓ Pat Example (m1) enabled\n"},
      {{"members", "update-roles", "m1", "--data", "{}"},
       path("organizations", "update-member-roles"),
       kMember,
       R"({"member_id":"m1","roles":null})",
       "  ✓ Pat Example (m1) roles updated\n"},
      {{"members", "update-manager", "m1", "--data", "{}"},
       path("organizations", "update-member-manager"),
       kMember,
       R"({"member_id":"m1"})",
       "  ✓ Pat Example (m1) manager updated\n"},
      {{"members", "update-manager", "m1", "--data", R"({"manager_member_id":""})"},
       path("organizations", "update-member-manager"),
       kMember,
       R"({"member_id":"m1"})",
       "  ✓ Pat Example (m1) manager updated\n"},
      {{"members", "update-employment", "m1", "--data", R"({"join_date":"","leave_date":""})"},
       path("organizations", "update-member-employment-details"),
       kMember,
       R"({"member_id":"m1"})",
       "  ✓ Pat Example (m1) employment details updated\n"},
      {{"members", "add-job", "m1", "--data", R"({"job_profile_id":""})"},
       path("organizations", "add-member-job"),
       kMember,
       R"({"member_id":"m1","start_date":"","title":""})",
       "  ✓ Pat Example (m1) job added\n"},
      {{"members", "update-job", "m1", "--data", R"({"title":""})"},
       path("organizations", "update-member-job"),
       kMember,
       R"({"member_id":"m1","member_job_id":""})",
       "  ✓ Pat Example (m1) job updated\n"},
      {{"organizations", "units", "create", "--data", "{}"},
       path("organizations", "create-organizational-unit"),
       kUnit,
       R"({"name":""})",
       kUnitCreated},
      {{"organizations", "units", "create", "--data", R"({"parent_id":""})"},
       path("organizations", "create-organizational-unit"),
       kUnit,
       R"({"name":""})",
       kUnitCreated},
      {{"organizations", "invitations", "create", "--data", R"({"email":"","expires_at":""})"},
       path("organizations", "create-organization-invitation"),
       kInvitation,
       "{}",
       kInvitationCreated},
      {{"accounts", "update-name", "--data", R"({"pronouns":""})"},
       "/api/v1/a/a-me/organizations/update-account-name",
       kAccount,
       R"({"full_name":""})",
       "  ✓ Account name updated\n"},
      {{"engagement", "surveys", "create", "--data", R"({"open_duration_days":0})"},
       path("engagement", "launch-survey"),
       kSurvey,
       "{}",
       kSurveyLaunched},
      {{"engagement", "surveys", "create", "--data", R"({"title":"Pulse"})"},
       path("engagement", "launch-survey"),
       kSurvey,
       "{}",
       kSurveyLaunched},
      {{"reviews", "create-cycle", "--data", R"({"due_date_calibration":""})"},
       path("reviews", "create-review-cycle"),
       kReviewCycle,
       R"({"add_peer_reviews_same_manager":false,"add_upward_reviews":false,"due_date_individual_reviews":"","due_date_launch":"","due_date_manager_reviews":"","due_date_sharing":"","due_date_signing":"","review_cycle_type":0,"review_period_end_date":"","review_period_start_date":""})",
       "  ✓ Company-Wide cycle rc1 created\n"},
      {{"reviews", "answer-review", "r1", "--data", R"({"strengths":""})"},
       path("reviews", "update-review-answer"),
       kReview,
       R"({"review_id":"r1"})",
       "  ✓ Review r1 answer updated\n"},
  });
}

// An invitation given only an empty address still goes out, with the default
// expiry of five days that every invitation made from the flags carries.
TEST_F(EmptyValuesTest, AnInvitationWithAnEmptyAddressGoesOutWithItsDefaultExpiry) {
  // The one operation this test expects kt to call.
  const std::string operation = path("organizations", "create-organization-invitation");
  platform.on("POST", operation, Reply::json(kInvitation));
  // The address is the only field given. It is dropped for being empty, but the expiry kt fills in
  // itself means the request still has something to send.
  const auto r = kt.run({"organizations", "invitations", "create", "--email", ""});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, kInvitationCreated);
  // Only the address is warned about; the filled-in expiry raises nothing.
  EXPECT_EQ(r.err, ignored("email"));
  const auto requests = apiRequests();
  // Exactly one request: no preliminary call and no second attempt.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, operation);
  // {"expires_at":"YYYY-MM-DDTHH:MM:SSZ"} and nothing else.
  const std::string& body = requests[0].body;
  // The expiry depends on when the test runs, so this literal is used only for its length, never
  // for its value.
  EXPECT_EQ(body.size(), std::string(R"({"expires_at":"2030-01-06T00:00:00Z"})").size()) << body;
  // Together with the length, the fixed prefix and suffix pin the body to a single expires_at key
  // holding a timestamp that ends in Z.
  EXPECT_TRUE(body.starts_with(R"({"expires_at":")") && body.ends_with(R"(Z"})")) << body;
}

// Nothing given, or only field flags the command has no field for: nothing of
// what the user gave can be sent, so nothing is.
TEST_F(EmptyValuesTest, NoFieldGivenOrOnlyUnsendableOnesFailBeforeAnyRequest) {
  // A pattern kept as a runtime string, hence fmt::runtime below. It names a flag the command has
  // no field for at all, which differs from the empty-value warning.
  const std::string cannot = "  ⚠ ignoring --{}: this command cannot send it\n";
  // Three kinds of input: nothing at all, an empty --data, or only unsendable flags. In the last
  // kind the warning is printed before kNoFields.
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"tasks", "update", "t1"}, kNoFields},
      {{"tasks", "update", "t1", "--data", ""}, kNoFields},
      {{"members", "update-manager", "m1"}, kNoFields},
      {{"tasks", "create", "--description", "x"},
       fmt::format(fmt::runtime(cannot), "description") + kNoFields},
      {{"okrs", "create", "c1", "--confidence", "20"},
       fmt::format(fmt::runtime(cannot), "confidence") + kNoFields},
      {{"okrs", "key-results", "update", "c1", "o1", "k1", "--current-value", "175"},
       fmt::format(fmt::runtime(cannot), "current-value") + kNoFields},
  };
  // All cases share one fixture, so the empty-log check also proves that no earlier case sent
  // anything.
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(c.args, " ")));
    // Each failure must come from kt's own check, with stdout left untouched.
    const auto r = kt.run(c.args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
    // The message after << is built only when the check fails, so front() is read only on a
    // non-empty log, where it names the first request that got through.
    EXPECT_TRUE(apiRequests().empty()) << apiRequests().front().path;
  }
}

// A dropped empty flag does not take its neighbours with it, whichever way the record is built.
// Unlike the first test, these bodies are not in alphabetical key order, so the expected strings
// fix the order kt writes.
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
  // The same onboarding read answer as in the first test, needed by the onboarding case at the
  // end.
  platform.on("POST", orgPath("organizations", "get-organization-onboarding-details"),
              Reply::json(R"({"data":{"size_min":10}})"));
  // Unlike expectChanges, each case here is checked against the whole request log rather than from
  // an index taken before the run.
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(c.args, " ")));
    // This local shadows the fixture's path() helper for the rest of the loop body, so it is built
    // with orgPath directly.
    const std::string path = orgPath(c.area, c.operation);
    // Each case registers its own reply, because the cases answer with different records.
    platform.on("POST", path, Reply::json(c.reply));
    // ASSERT ends the test at the first case that fails to exit 0, because its body and output
    // checks would then say nothing useful.
    const auto r = kt.run(c.args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    std::vector<std::string> sent;
    // Because the whole log is scanned, two cases sharing a path would each see both bodies; every
    // case here uses a different operation, so each path is hit once.
    for (const auto& request : platform.requests()) {
      if (request.path == path) sent.push_back(request.body);
    }
    // For example, --status 0 is kept because a zero status is a real value, giving
    // {"task_id":"t1","status":0}, while --title "" is dropped and warned about.
    EXPECT_EQ(sent, std::vector<std::string>{c.body});
  }
}

}  // namespace
}  // namespace kt::testing
