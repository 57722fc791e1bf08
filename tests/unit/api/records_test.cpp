// The platform records that are easy to get wrong: lenient numbers, nesting,
// free-form payloads, null against absent, and request bodies where zero or an
// empty list still means something.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api/client.h"
#include "support/test_platform.h"

namespace kt::api {
namespace {

// Decodes text into a value-initialised T and returns it even when decoding fails, after recording
// a non-fatal failure. The streamed message, and so st.error(), is evaluated only when the check
// fails, so a successful status is never asked for its error.
template <class T>
T decodeOK(std::string_view text) {
  T out{};
  auto st = json::decode(text, out);
  EXPECT_TRUE(st) << st.error().message();
  return out;
}

// Returns the encoded text, or an empty string after recording a non-fatal failure, so callers
// that search the result with find() get npos instead of reading an absent value.
template <class T>
std::string encodeOK(const T& v) {
  auto text = json::encode(v);
  EXPECT_TRUE(text) << text.error().message();
  return text ? *text : "";
}

// ---- review summaries -----------------------------------------------------------

TEST(ReviewSummaries, AveragesReadFromNumbersAndStrings) {
  // The same kind of average arrives as a JSON number, as a quoted string and as null; both
  // non-null forms must yield 3.5, and null must leave the optional empty.
  const auto s = decodeOK<ReviewCycleSummary>(
      R"({"id":"rc-1","avg_performance_rating":3.5,"avg_delivery_rating":"3.5",)"
      R"("avg_behaviour_rating":null,"reviews_signed":4})");
  ASSERT_TRUE(s.AvgPerformanceRating);
  EXPECT_EQ(s.AvgPerformanceRating->value, 3.5);
  ASSERT_TRUE(s.AvgDeliveryRating);
  EXPECT_EQ(s.AvgDeliveryRating->value, 3.5);
  EXPECT_FALSE(s.AvgBehaviourRating);
  EXPECT_EQ(s.ReviewsSigned, 4);

  // Written back: plain numbers, and null for the one that is absent.
  const std::string text = encodeOK(s);
  // The quoted "3.5" comes back as a bare number, so the lenient string form is not kept on
  // output; the check also needs these three keys adjacent and in this order.
  EXPECT_NE(text.find(R"("avg_performance_rating":3.5,"avg_delivery_rating":3.5,)"
                      R"("avg_behaviour_rating":null,)"),
            std::string::npos)
      << text;
}

TEST(ReviewSummaries, RevieweeResultsWithEveryNullableNull) {
  // In one record, nullable ids and a status given as null, a standard deviation given as a number
  // and an average given as the string "2.25" must all decode without error.
  const auto r = decodeOK<RevieweeResultsSummary>(
      R"({"reviewee_id":"re-1","account_id":null,"member_status":null,)"
      R"("peer_review_count":3,"peer_review_delivery_rating_avg":"2.25",)"
      R"("peer_review_delivery_rating_stddev":0.5,"upward_review_behaviour_rating_avg":null,)"
      R"("manager_review_delivery_rating_9box":2})");
  EXPECT_EQ(r.PeerReviewCount, 3);
  ASSERT_TRUE(r.PeerReviewDeliveryRatingAvg);
  EXPECT_EQ(r.PeerReviewDeliveryRatingAvg->value, 2.25);
  ASSERT_TRUE(r.PeerReviewDeliveryRatingStddev);
  EXPECT_EQ(r.PeerReviewDeliveryRatingStddev->value, 0.5);
  EXPECT_FALSE(r.UpwardReviewBehaviourRatingAvg);
  EXPECT_EQ(r.ManagerReviewDeliveryRating9box, 2);

  // All 54 keys are written; the 48 nullable ones as null when absent.
  const std::string text = encodeOK(RevieweeResultsSummary{});
  // A default-constructed summary leaves every optional empty, so the parsed object shows which
  // keys are always written: 54 in all, 48 of them null and the other 6 carrying their defaults.
  auto v = json::parse(text);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->asObject().size(), 54u);
  std::size_t nulls = 0;
  for (const auto& [key, value] : v->asObject()) nulls += value.isNull() ? 1 : 0;
  EXPECT_EQ(nulls, 48u);
  // Checking the first and last key relies on asObject keeping the order in which the encoder
  // wrote the keys.
  EXPECT_EQ(v->asObject().front().first, "reviewee_id");
  EXPECT_EQ(v->asObject().back().first, "upward_review_performance_rating_stddev");
}

// One unreadable average inside one listed item fails the whole list call; the item is neither
// dropped nor zeroed.
TEST(ReviewSummaries, BadAverageFailsTheWholeAnswer) {
  struct Case {
    std::string value;
    std::string error;
  };
  // Each case pairs a raw JSON value, spliced in as the average, with a fragment the error message
  // must contain; a string gets different wording from a non-string.
  const std::vector<Case> cases = {
      {R"("n/a")", R"(cannot parse "n/a" as float)"},
      {R"({"x":1})", R"(cannot unmarshal {"x":1} as float)"},
      {"true", "cannot unmarshal true as float"},
  };
  kt::testing::TestPlatform platform;
  auto client = NewClient(platform.baseURL());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // The reply is rebuilt for each case by splicing c.value after the average's key, giving for
    // example {"data":[{"reviewee_id":"re-1","peer_review_delivery_rating_avg":true}]}.
    platform.on("POST", "/api/v1/o/org-1/reviews/list-reviewee-results-summaries",
                kt::testing::Reply::json(R"({"data":[{"reviewee_id":"re-1",)"
                                         R"("peer_review_delivery_rating_avg":)" +
                                         c.value + "}]}"));
    auto got = client->ListRevieweeResultsSummaries("org-1", {});
    ASSERT_FALSE(got);
    EXPECT_NE(got.error().message().find(c.error), std::string::npos) << got.error().message();
  }
}

// ---- recursive review records ---------------------------------------------------

TEST(ReviewRecords, NestToAnyDepthAndOmitWhatIsAbsent) {
  // The document loops back on itself twice: a reviewee holds its cycle, and a review holds its
  // reviewee with further reviews. The record types must therefore decode recursively to any
  // depth.
  const auto cycle = decodeOK<ReviewCycle>(R"({
    "id": "rc-1",
    "reviewees": [{
      "id": "re-1",
      "review_cycle": {"id": "rc-1", "status": 20},
      "reviews": [{
        "id": "rv-1",
        "sharing_preference": 2,
        "answer": {
          "id": "ans-1",
          "performance_rating": 4,
          "strength_competencies": [{"id": "sc-1", "competency": {"id": "c-1", "name": "Ownership"}}],
          "growth_competencies": [{"id": "gc-1", "competency_id": "c-2"}]
        },
        "reviewee": {"id": "re-1", "reviews": [{"id": "rv-2"}]}
      }]
    }]
  })");
  ASSERT_EQ(cycle.Reviewees.size(), 1u);
  const Reviewee& reviewee = cycle.Reviewees[0];
  ASSERT_TRUE(reviewee.ReviewCycle);
  EXPECT_EQ(reviewee.ReviewCycle->Status, 20);
  ASSERT_EQ(reviewee.Reviews.size(), 1u);
  const Review& review = reviewee.Reviews[0];
  EXPECT_EQ(review.SharingPreference, 2);
  ASSERT_TRUE(review.Answer);
  EXPECT_EQ(review.Answer->PerformanceRating, 4);
  ASSERT_EQ(review.Answer->StrengthCompetencies.size(), 1u);
  ASSERT_TRUE(review.Answer->StrengthCompetencies[0].Competency);
  EXPECT_EQ(review.Answer->StrengthCompetencies[0].Competency->Name, "Ownership");
  ASSERT_EQ(review.Answer->GrowthCompetencies.size(), 1u);
  EXPECT_EQ(review.Answer->GrowthCompetencies[0].CompetencyID, "c-2");
  ASSERT_TRUE(review.Reviewee);
  ASSERT_EQ(review.Reviewee->Reviews.size(), 1u);
  EXPECT_EQ(review.Reviewee->Reviews[0].ID, "rv-2");

  // A review without answer and reviewee is written without those keys, with
  // its nullable sharing preference as null.
  const std::string inner = encodeOK(review.Reviewee->Reviews[0]);
  // rv-2 was given only its id, so its answer and reviewee are absent and must have no key at all;
  // its nullable sharing preference is still written, as null.
  EXPECT_EQ(inner.find("\"answer\""), std::string::npos) << inner;
  EXPECT_EQ(inner.find("\"reviewee\""), std::string::npos) << inner;
  EXPECT_NE(inner.find(R"("sharing_preference":null)"), std::string::npos) << inner;

  // The whole tree survives a round trip.
  ReviewCycle again;
  // Decoding the encoded tree and encoding it again must give identical text. That holds only if
  // encoding is deterministic and decoding keeps everything the encoder writes.
  ASSERT_TRUE(json::decode(encodeOK(cycle), again));
  EXPECT_EQ(encodeOK(again), encodeOK(cycle));
}

// ---- free-form payloads ---------------------------------------------------------

TEST(AuditEntry, PayloadsKeepTheirStructureAndExactIntegers) {
  // entity is free-form. It holds an integer just past the range a double stores exactly, and a
  // negative 17-digit integer inside nested arrays and objects.
  const auto e = decodeOK<AuditEntry>(
      R"({"id":"ae-1","event_version":2,)"
      R"("entity":{"id":"r-1","big":9007199254740993,"tags":["a",{"n":-12345678901234567}],"f":0.25})"
      R"(})");
  EXPECT_EQ(e.EventVersion, 2);
  ASSERT_TRUE(e.Entity);
  EXPECT_FALSE(e.Action);
  const std::string text = encodeOK(e);
  // In the written entity the keys come out sorted (big, f, id, tags) rather than in input order.
  // The large integers keep every digit, and the absent action is written as null.
  EXPECT_NE(text.find(R"("entity":{"big":9007199254740993,"f":0.25,"id":"r-1",)"
                      R"("tags":["a",{"n":-12345678901234567}]},"action":null})"),
            std::string::npos)
      << text;
}

// audit_log keeps null apart from empty: when absent it is written as null, and [] stays [].
// Absent summary and notices are left out entirely.
TEST(HrisSyncRun, AuditLogIsNullWhenAbsentAndKeptWhenEmpty) {
  const std::string absent = encodeOK(decodeOK<HrisSyncRun>(R"({"id":"run-1"})"));
  EXPECT_NE(absent.find(R"("audit_log":null)"), std::string::npos) << absent;
  EXPECT_EQ(absent.find("\"summary\""), std::string::npos) << absent;
  EXPECT_EQ(absent.find("\"notices\""), std::string::npos) << absent;

  const std::string empty = encodeOK(decodeOK<HrisSyncRun>(R"({"id":"run-1","audit_log":[]})"));
  EXPECT_NE(empty.find(R"("audit_log":[])"), std::string::npos) << empty;

  // A notice's code given as null decodes to an empty optional, and its detail stays a free-form
  // object that can be queried by key.
  const auto full = decodeOK<HrisSyncRun>(
      R"({"audit_log":[{"stage":"fetch","rows":3}],"summary":{"members_created":2},)"
      R"("notices":[{"stage_name":"fetch","severity":"warning","code":null,"detail":{"row":7}}]})");
  ASSERT_TRUE(full.AuditLog);
  ASSERT_EQ(full.AuditLog->size(), 1u);
  ASSERT_TRUE(full.Summary);
  EXPECT_EQ(full.Summary->MembersCreated, 2);
  ASSERT_EQ(full.Notices.size(), 1u);
  EXPECT_FALSE(full.Notices[0].Code);
  ASSERT_TRUE(full.Notices[0].Detail);
  // get returns a pointer, which is nullptr when the key is missing.
  EXPECT_NE(full.Notices[0].Detail->get("row"), nullptr);
}

TEST(CheckIn, KeyResultUpdatesIsAnObject) {
  // The updates are a free-form object keyed by key result id, and its values may be any JSON
  // type.
  const auto c =
      decodeOK<CheckIn>(R"({"id":"ci-1","key_result_updates":{"kr-2":"high","kr-1":40}})");
  ASSERT_TRUE(c.KeyResultUpdates);
  // kr-1 is written before kr-2 although it came second in the input, so the object's keys are
  // sorted on output.
  EXPECT_NE(encodeOK(c).find(R"("key_result_updates":{"kr-1":40,"kr-2":"high"})"),
            std::string::npos);

  // A default CheckIn has no updates and writes the key as null rather than leaving it out.
  EXPECT_NE(encodeOK(CheckIn{}).find(R"("key_result_updates":null)"), std::string::npos);

  CheckIn bad;
  // An array where the object is expected fails the decode.
  EXPECT_FALSE(json::decode(R"({"key_result_updates":[{"key_result_id":"kr-1"}]})", bad));
}

TEST(KeyResult, ValuesMustBeWholeNumbers) {
  // Unlike the rating averages, these integer fields refuse both a fractional number and a number
  // inside a string.
  for (const char* text : {R"({"target_value":12.5})", R"({"start_value":"3"})"}) {
    SCOPED_TRACE(text);
    KeyResult kr;
    EXPECT_FALSE(json::decode(text, kr));
  }
}

// json::Raw holds the data value's exact text, so large integers are not rounded and null stays
// the text "null". When the key is absent the text stays empty, which is how absent is told apart
// from null.
TEST(DeleteMembersCSVSource, DataIsKeptAsRawText) {
  struct Case {
    std::string answer;
    std::string text;
  };
  const std::vector<Case> cases = {
      {R"({"data":{"removed":true,"n":9007199254740993}})",
       R"({"removed":true,"n":9007199254740993})"},
      {R"({"data":"gone"})", R"("gone")"},
      {R"({"data":null})", "null"},
      {R"({})", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(decodeOK<APIResponse<json::Raw>>(c.answer).Data.text, c.text);
  }
}

// Fields with no nullable form come out as 0 or "", nullable ones come out as null, and keys
// follow declaration order. The expected text has no key for any nested record, so absent ones are
// left out.
TEST(Member, NestedRecordsOmittedWhenAbsentNullablesWrittenAsNull) {
  const std::string text = encodeOK(decodeOK<Member>(R"({"id":"m-1","roles":["member"]})"));
  EXPECT_EQ(
      text,
      R"({"id":"m-1","status":0,"employee_identifier":null,"manager_member_id":null,)"
      R"("roles":["member"],"account_id":"","organization_id":"","organization_unit_id":null,)"
      R"("join_date":null,"leave_date":null,"hris_sync_suppressed_at":null,)"
      R"("inserted_at":"","updated_at":""})");
}

// ---- request bodies -------------------------------------------------------------

struct BodyCase {
  // Label used as the trace for each case.
  std::string name;
  // Deferred encoding, run inside the test loop so that a failure is reported under its case's
  // trace.
  std::function<std::string()> encode;
  // Exact expected text, which pins key order, omissions and escaping.
  std::string body;
};

// Captures the parameters by value, so each lambda owns its own copy after the temporary in the
// case list is gone.
template <class T>
std::function<std::string()> body(T params) {
  return [params] { return encodeOK(params); };
}

// The two list operations whose answers are not paged take no list parameters.
template <class T>
concept HasListParams = requires {
  &T::ListParams;
};
// Fails to compile if either of these non-paged parameter types gains a ListParams member.
static_assert(!HasListParams<AllMembersForReportingLineParams>);
static_assert(!HasListParams<ListManagerReviewsForMemberParams>);
// Shows that the concept does detect the member, so the two negative checks above are not true by
// default.
static_assert(HasListParams<ListMembersParams>);

TEST(RequestBodies, WrittenAsThePlatformReadsThem) {
  // A JSON string value, used as the operand of the status filter.
  const json::Value active("active");
  const std::vector<BodyCase> cases = {
      // List parameters come first and flat, ahead of the record's own keys.
      {"list parameters first",
       body(ListMembersParams{
           .ListParams = {.Filters = {{.Field = "status", .Op = "eq", .Value = active}},
                          .OrderBy = {"name"},
                          .OrderDirections = {"asc"},
                          .Page = 1,
                          .PageSize = 100},
           .IncludeDisabled = true}),
       R"({"filters":[{"field":"status","op":"eq","value":"active"}],"order_by":["name"],)"
       R"("order_directions":["asc"],"page":1,"page_size":100,"include_disabled":true})"},
      {"empty list parameters", body(ListCyclesParams{}), "{}"},
      {"reporting line has no list keys",
       body(AllMembersForReportingLineParams{.ManagerMemberID = "m-0"}),
       R"({"manager_member_id":"m-0"})"},
      {"manager reviews have no list keys",
       body(ListManagerReviewsForMemberParams{.MemberID = "m-1"}), R"({"member_id":"m-1"})"},

      // Invitations carry their roles, left out when there are none.
      {"invitation roles", body(CreateOrganizationInvitationParams{.Roles = {"manager", "member"}}),
       R"({"roles":["manager","member"]})"},
      {"invitation without roles", body(CreateOrganizationInvitationParams{}), "{}"},

      // Where 0 means something, a set 0 is sent and an unset value is not.
      {"task status 0 on create",
       body(CreateTaskParams{.BoardID = "b-1", .Title = "t", .Status = 0}),
       R"({"board_id":"b-1","scheduled_priority":0,"title":"t","status":0})"},
      {"task status unset on create", body(CreateTaskParams{.BoardID = "b-1", .Title = "t"}),
       R"({"board_id":"b-1","scheduled_priority":0,"title":"t"})"},
      {"task priority and status 0 on update",
       body(UpdateTaskParams{.TaskID = "t-1", .ScheduledPriority = 0, .Status = 0}),
       R"({"task_id":"t-1","scheduled_priority":0,"status":0})"},
      {"task update with nothing set", body(UpdateTaskParams{.TaskID = "t-1"}),
       R"({"task_id":"t-1"})"},
      {"key result values 0 on update",
       body(UpdateKeyResultParams{.KeyResultID = "kr-1",
                                  .OKRID = "o-1",
                                  .Position = 0,
                                  .StartValue = 0,
                                  .TargetValue = 0}),
       R"({"key_result_id":"kr-1","okr_id":"o-1","position":0,"start_value":0,"target_value":0})"},
      {"key result update type 0 is left out",
       body(UpdateKeyResultParams{.KeyResultID = "kr-1", .OKRID = "o-1", .Type = 0}),
       R"({"key_result_id":"kr-1","okr_id":"o-1"})"},
      {"key result start 0 on add",
       body(AddKeyResultParams{.OKRID = "o-1", .TargetValue = 5, .Type = 10, .StartValue = 0}),
       R"({"okr_id":"o-1","target_value":5,"title":"","type":10,"start_value":0})"},
      {"key result add with position unset",
       body(AddKeyResultParams{.OKRID = "o-1", .TargetValue = 0, .Type = 10}),
       R"({"okr_id":"o-1","target_value":0,"title":"","type":10})"},
      {"theme position 0", body(CreateThemeParams{.CycleID = "c-1", .Title = "x", .Position = 0}),
       R"({"cycle_id":"c-1","title":"x","position":0})"},
      {"theme update position 0", body(UpdateThemeParams{.ThemeID = "th-1", .Position = 0}),
       R"({"theme_id":"th-1","position":0})"},
      {"OKR position 0", body(CreateOKRParams{.CycleID = "c-1", .Statement = "s", .Position = 0}),
       R"({"cycle_id":"c-1","statement":"s","position":0})"},
      {"OKR update position 0", body(UpdateOKRParams{.OKRID = "o-1", .Position = 0}),
       R"({"okr_id":"o-1","position":0})"},

      // Keys that are always sent, with their empty values.
      {"roles never set", body(UpdateMemberRolesParams{.MemberID = "m-1"}),
       R"({"member_id":"m-1","roles":null})"},
      {"suppression off", body(UpdateMemberHrisSyncSuppressionParams{.MemberID = "m-1"}),
       R"({"member_id":"m-1","suppressed":false})"},
      {"ticket status 0", body(UpdateTicketStatusParams{.TicketID = "t-1"}),
       R"({"status":0,"ticket_id":"t-1"})"},
      {"onboarding sizes 0 are left out",
       body(CreateOrganizationOnboardingDetailsParams{.HqCountryCode = "FR"}),
       R"({"hq_country_code":"FR"})"},
      {"review answer with empty values",
       body(UpdateReviewAnswerParams{.ReviewID = "rv-1", .PerformanceRating = 0}),
       R"({"review_id":"rv-1"})"},
      {"survey launch with 0 days", body(LaunchSurveyParams{}), "{}"},
      {"escaping in texts", body(AddTicketStaffReplyParams{.Message = "<a&b>\n", .TicketID = "t"}),
       R"({"message":"\u003ca\u0026b\u003e\n","ticket_id":"t"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Compares the whole body text, so a change of key order alone breaks a case.
    EXPECT_EQ(c.encode(), c.body);
  }
}

}  // namespace
}  // namespace kt::api
