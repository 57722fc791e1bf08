// transcode (the record laid out on a tape) against the oracle
// transcodeThroughText (the record written as JSON text and the text read back), over the records the
// list commands convert: both must give the same status, word for word, and
// the same target, also when a record does not convert and the target is left
// filled part of the way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/accomplishments.h"
#include "api/okrs.h"
#include "api/organizations.h"
#include "api/reviews.h"
#include "api/tasks.h"
#include "cmd/kit/lists.h"
#include "core/time.h"
#include "identity/display.h"
#include "identity/identity.h"
#include "support/transcode_through_text.h"

namespace kt::cmd {
namespace {

namespace json = core::json;
using kt::testing::transcodeThroughText;

// What one road gave: its status ("ok" or the error's message) and the
// target's JSON text.
struct Outcome {
  std::string status;
  std::string target;
};

struct Roads {
  Outcome tape;
  Outcome text;
};

// Gives every target a comparable string: the encoded JSON, or a marker holding the encoder's
// message when the value has no JSON form. A target that cannot be written then still compares
// equal across both roads instead of stopping the test.
template <class T>
std::string jsonOf(const T& value) {
  auto text = json::encode(value);
  return text ? *text : "<no JSON form: " + text.error().message() + ">";
}

// Both roads from the same source into two copies of the same start.
template <class Target, class Source>
Roads bothRoads(const Source& source, const Target& start = Target{}) {
  // Each road writes into its own copy of the start, so a target that one road fills only part of
  // the way cannot show through in the other road's result.
  Target viaTape = start;
  Target viaText = start;
  const Status tape = transcode(source, viaTape);
  const Status text = transcodeThroughText(source, viaText);
  // The target is encoded even when its road failed. A record that stops halfway is compared by
  // what it already wrote into the target, not only by its status.
  return {{tape ? "ok" : tape.error().message(), jsonOf(viaTape)},
          {text ? "ok" : text.error().message(), jsonOf(viaText)}};
}

// An API record as the client reads it from an answer.
template <class T>
T decoded(std::string_view text) {
  // The value starts value-initialized. A decode failure is a non-fatal expectation, and whatever
  // was read is still returned, so the row goes on and both roads still get compared.
  T out{};
  auto st = json::decode(text, out);
  EXPECT_TRUE(st) << text << ": " << st.error().message();
  return out;
}

// One named case. run is called only inside expectSameRoads, under a trace of the name. The test
// of a list of members calls it a second time, so run must give the same Roads on every call, and
// anything it captures by reference must outlive the rows.
struct Row {
  std::string name;
  std::function<Roads()> run;
  // "ok", or how the error of both roads starts.
  std::string want;
  // Text the converted target's JSON holds (none: not checked).
  std::string shows = {};
};

// For each row, the two roads must match in status and in target text. Only the text road is then
// checked against want and shows, because the tape road is already required to equal it.
void expectSameRoads(const std::vector<Row>& rows) {
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Roads r = row.run();
    EXPECT_EQ(r.tape.status, r.text.status);
    EXPECT_EQ(r.tape.target, r.text.target);
    if (row.want == "ok") {
      EXPECT_EQ(r.text.status, "ok");
    } else {
      // Only a prefix is matched, so a row can pin the message's fixed start while the parser's
      // own detail after it may vary, as in the rows ending in "key_result_updates[k1]: ".
      EXPECT_TRUE(r.text.status.starts_with(row.want)) << r.text.status;
    }
    // An empty shows skips the check, so rows that only compare the two roads leave it out.
    if (!row.shows.empty()) {
      EXPECT_NE(r.text.target.find(row.shows), std::string::npos) << r.text.target;
    }
  }
}

// U+FFFD as the writer puts it for each invalid byte.
constexpr std::string_view kReplacement = "\xef\xbf\xbd";

// A number made in code, as a Value.
json::Value numberOf(std::string_view literal) {
  // The result of fromLiteral is dereferenced straight away, so callers pass only literals it
  // accepts. The rows use it to make the number kinds "-0" and "-0.0", next to
  // Value::number(-0.0).
  return json::Value(*json::Number::fromLiteral(literal));
}

// Strings no decoder lets through: bytes that are not UTF-8, next to text that is.
const std::vector<std::string>& invalidUTF8() {
  // The literal holds a NUL byte in "nul\0byte". Building the string from sizeof minus one keeps
  // the bytes after it, where a C-string constructor would stop at the NUL.
  static constexpr char kMixed[] = "caf\xc3\xa9 \xe2\x80\xa8 \x01 nul\0byte \xff";
  // The vector is built once, and callers hold references into it. Other code picks entries by
  // position: [0] lone continuation, [1] truncated, [2] overlong, [3] surrogate, [4] beyond
  // U+10FFFF, [5] FF FE, [6] cut emoji, [7] the mixed text.
  static const std::vector<std::string> all = {
      "lone \x80 continuation",  "truncated \xe2\x82",
      "overlong \xc0\xaf",       "surrogate \xed\xa0\x80",
      "beyond \xf4\x90\x80\x80", "\xff\xfe",
      "cut emoji \xf0\x9f\x98",  std::string(kMixed, sizeof kMixed - 1),
  };
  return all;
}

// Wraps 1 in depth pairs of brackets: nestedArrays(3) is "[[[1]]]". The check-in rows use it to
// reach the parser's nesting limit.
std::string nestedArrays(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') + "1" +
         std::string(static_cast<std::size_t>(depth), ']');
}

// ---- members list: api::Member → identity::Member ----------------------------

constexpr std::string_view kFullMember =
    R"({"id":"m1","status":1,"employee_identifier":"E-7","manager_member_id":"m0",)"
    R"("roles":["Manager","people_operations"],"account_id":"a1","organization_id":"o1",)"
    R"("organization_unit_id":"u1","join_date":"2024-01-02","leave_date":null,)"
    R"("hris_sync_suppressed_at":"2024-03-01T00:00:00Z",)"
    R"("inserted_at":"2024-01-02T03:04:05.123456789+02:00","updated_at":"2024-01-02T03:04:05Z",)"
    R"("account":{"id":"a1","full_name":"Ada Lovelace","preferred_name":"Ada",)"
    R"("email":"ada@example.com","kind":1,"inserted_at":"2023-12-31T23:59:59.999Z"},)"
    R"("organization_unit":{"id":"u1","name":"R&D <Labs>","parent_id":null},)"
    R"("organization":{"id":"o1","name":"Acme","status":0,"purpose":1,)"
    R"("settings":{"id":"s1","automatic_registration":true}},)"
    R"("jobs":[{"id":"j1","title":"Engineer","start_date":"2024-01-01","description":null,)"
    R"("job_profile":{"id":"p1","job_group":"Eng","family":"Software","role":"Dev",)"
    R"("level":"3","level_name":"Senior","grade":"G3"}},)"
    R"({"id":"j2","title":"Lead","start_date":"2025-01-01","employment_type":"full_time"}]})";

// A member with one job per level text.
api::Member memberWithLevels(const std::vector<std::string>& levels) {
  // The base record already has an account, and each level text becomes one job, so one member
  // carries all the level forms at once.
  api::Member m = decoded<api::Member>(R"({"id":"lv","account":{"id":"a","full_name":"L"}})");
  for (std::size_t i = 0; i < levels.size(); ++i) {
    api::MemberJob job;
    job.ID = "j" + std::to_string(i);
    job.Title = "Job " + std::to_string(i);
    // The day cycles through 1 to 9 with i % 9 + 1, so it stays one digit: i = 9 gives
    // "2024-01-01" and i = 14 gives "2024-01-06". The list of 15 levels therefore repeats dates.
    job.StartDate = "2024-01-0" + std::to_string(i % 9 + 1);
    job.JobProfile = api::JobProfile{};
    // The level is kept as raw text. The row expecting "level":3.5 shows that at least "3.5" comes
    // out of conversion as a number.
    job.JobProfile->Level = levels[i];
    job.JobProfile->Role = "r";
    m.Jobs.push_back(job);
  }
  return m;
}

api::Member memberWithInvalidUTF8() {
  // Starting from the full member means Account, OrganizationUnit, Organization and Jobs[0] with
  // its JobProfile all exist before the lines below dereference them.
  api::Member m = decoded<api::Member>(kFullMember);
  const auto& bad = invalidUTF8();
  // The ID is split into two literals because a hex escape takes every hex digit after it. "\xff1"
  // would be read as one escape, not as byte FF followed by '1'.
  m.ID =
      "m\xff"
      "1";
  m.Roles = bad;
  m.EmployeeIdentifier = bad[0];
  m.JoinDate = bad[1];
  m.Account->FullName = bad[7];
  m.Account->Email = bad[2];
  m.OrganizationUnit->Name = bad[3];
  m.Organization->Name = bad[4];
  m.Jobs[0].Title = bad[5];
  m.Jobs[0].JobProfile->Level = "3\xff";  // not a number once the byte is replaced
  m.Jobs[0].JobProfile->LevelName = bad[6];
  return m;
}

TEST(TranscodeRoads, MembersAsTheMembersListConvertsThem) {
  // Besides plain integers, the levels cover padding, empty text, words, overflow and underflow,
  // hex, inf and nan, signs and a fraction. The row only asks that both roads agree and succeed.
  const std::vector<std::string> levels = {"3",   " 4",  "x",   "",       "1e400",
                                           "4 ",  "-0",  "3.5", "1e-400", "0x10",
                                           "inf", "nan", "+2",  "1e308",  "-7"};
  std::vector<Row> rows = {
      {"a full member",
       [] { return bothRoads<identity::Member>(decoded<api::Member>(kFullMember)); }, "ok",
       R"("level":3)"},
      {"job levels given as text",
       [&] { return bothRoads<identity::Member>(memberWithLevels(levels)); }, "ok",
       R"("level":3.5)"},
      {"only an id",
       [] { return bothRoads<identity::Member>(decoded<api::Member>(R"({"id":"m2"})")); }, "ok",
       R"("roles":null)"},
      {"empty and null optional fields",
       [] {
         return bothRoads<identity::Member>(decoded<api::Member>(
             R"({"id":"m3","employee_identifier":"","manager_member_id":null,"roles":[],)"
             R"("jobs":[],"account":null,"organization":null,"organization_unit":null,)"
             R"("join_date":"","leave_date":"2025-12-31"})"));
       },
       "ok", R"("roles":[])"},
      {"keys in other letter case",
       [] {
         return bothRoads<identity::Member>(decoded<api::Member>(
             R"({"ID":"m4","Status":1,"ROLES":["x"],"Account":{"Full_Name":"Zed","ID":"a4"},)"
             R"("JOBS":[{"Title":"T","Job_Profile":{"LEVEL":"2"}}]})"));
       },
       "ok", R"("full_name":"Zed")"},
      {"invalid UTF-8 in the record's strings",
       [] { return bothRoads<identity::Member>(memberWithInvalidUTF8()); }, "ok",
       std::string(kReplacement)},
      {"a member read over a member already filled",
       [] {
         // A target already filled. The row expects "manager":{"id":"mgr"} afterwards, so fields
         // the source record does not set stay as they were in the start.
         identity::Member start;
         start.ID = "old";
         start.ManagerMemberID = "stays: the API record has no manager_member_id for it";
         start.Manager = std::make_shared<identity::Member>();
         start.Manager->ID = "mgr";
         // Positional initialization: only the first field, shown by the text "Old title", is
         // given a value; the rest are empty.
         start.JobProfile = identity::JobProfile{"Old title", "", "", {}, "", ""};
         return bothRoads<identity::Member>(decoded<api::Member>(R"({"id":"m5"})"), start);
       },
       "ok", R"("manager":{"id":"mgr")"},
  };
  expectSameRoads(rows);
}

// A list target that already holds two members, for a source list that is full, empty or absent.
TEST(TranscodeRoads, AListOfMembersIntoAListAlreadyHoldingOthers) {
  const auto members = [] {
    std::vector<api::Member> all = {decoded<api::Member>(kFullMember), memberWithInvalidUTF8(),
                                    memberWithLevels({"1", "", "two"})};
    // An explicit null for roles, next to the full member, the member with invalid UTF-8 and one
    // with three levels.
    all.push_back(decoded<api::Member>(R"({"id":"m9","roles":null})"));
    return all;
  };
  // The ids "gone" and "gone too" mark what the start held, so the rows and the check at the end
  // can tell whether any of it survives.
  std::vector<identity::Member> start(2);
  start[0].ID = "gone";
  start[1].ID = "gone too";
  std::vector<Row> rows = {
      {"four members", [&] { return bothRoads<std::vector<identity::Member>>(members(), start); },
       "ok", R"("id":"m9")"},
      {"no members",
       [&] { return bothRoads<std::vector<identity::Member>>(std::vector<api::Member>{}, start); },
       "ok"},
      {"an absent list",
       [&] {
         // An empty optional stands for an absent list. The row expects "gone too" to remain, so
         // an absent list leaves the start as it is.
         return bothRoads<std::vector<identity::Member>>(std::optional<std::vector<api::Member>>{},
                                                         start);
       },
       "ok", R"("id":"gone too")"},
  };
  expectSameRoads(rows);
  // The converted list holds the four members and nothing of the start.
  const Roads four = rows[0].run();
  EXPECT_EQ(four.tape.target.find("gone"), std::string::npos);
}

// ---- check-ins: api::CheckIn → identity::OKRCheckIn (a reader of its own) -----

std::string checkIn(std::string_view updates) {
  // The updates argument is spliced in as raw JSON text for key_result_updates, so callers pass
  // "null", "{}" or an object written out as text.
  return R"({"id":"ci1","organization_id":"o1","okr_id":"ok1","member_id":"m1","confidence":60,)"
         R"("note":"On track","archived_at":null,"inserted_at":"2024-05-01T10:00:00.5Z",)"
         R"("updated_at":"2024-05-01T10:00:00Z","key_result_updates":)" +
         std::string(updates) + "}";
}

api::CheckIn checkInWith(json::Members updates) {
  // Starts from null updates and then sets an Object built in code. This carries keys and number
  // kinds that JSON text cannot carry, such as keys that are not UTF-8 or -0 built three ways.
  api::CheckIn c = decoded<api::CheckIn>(checkIn("null"));
  c.KeyResultUpdates = json::Object{std::move(updates)};
  return c;
}

TEST(TranscodeRoads, CheckInsWithTheirUpdateObjects) {
  using json::Value;
  // The inner closure copies updates, because rows run after this call's argument has gone.
  const auto one = [](std::string updates) {
    return [updates] {
      return bothRoads<identity::OKRCheckIn>(decoded<api::CheckIn>(checkIn(updates)));
    };
  };
  // The members are copied into the closure for the same reason; each call of run builds a fresh
  // check-in from them.
  const auto inCode = [](json::Members updates) {
    return [updates] { return bothRoads<identity::OKRCheckIn>(checkInWith(updates)); };
  };
  // Every failing row expects a message naming the key under key_result_updates. The "huge
  // integers" row expects the 30-digit integer to come out as the double 1.2345678901234568e+29.
  std::vector<Row> rows = {
      {"values as text, numbers and null", one(R"({"k1":"12.5","k2":3,"k3":null,"k4":"-2"})"), "ok",
       R"("value":12.5)"},
      {"no updates", one("null"), "ok"},
      {"an empty update object", one("{}"), "ok"},
      {"huge integers",
       one(R"({"k1":123456789012345678901234567890,"k2":-9223372036854775809,)"
           R"("k3":18446744073709551616,"k4":1e308,"k5":"1e308","k6":-1e-320})"),
       "ok", "1.2345678901234568e+29"},
      {"duplicate keys and keys in other letter case",
       one(R"({"k1":"1","k1":"2","K1":"3","k1 ":"4"})"), "ok", R"("key_result_id":"K1")"},
      {"minus zero made in code",
       inCode({{"k1", numberOf("-0")},
               {"k2", numberOf("-0.0")},
               {"k3", Value::number(-0.0)},
               {"k4", Value("-0")}}),
       "ok"},
      {"keys that are not UTF-8, two of them the same once replaced",
       inCode({{"k\xff", Value("1")}, {"k\xfe", Value("2")}, {"\xc0", Value("3")}}), "ok",
       std::string(kReplacement)},
      {"a value of the wrong kind", one(R"({"k1":"1","k2":true})"),
       "parsing API data: parsing key_result_updates[k2]: "},
      {"an object for a value", one(R"({"k1":{"value":1}})"),
       "parsing API data: parsing key_result_updates[k1]: "},
      {"text that is no number", one(R"({"k1":"12,5"})"),
       "parsing API data: parsing key_result_updates[k1]: "},
      {"text beyond a double", one(R"({"k1":"1e400"})"),
       "parsing API data: parsing key_result_updates[k1]: "},
      {"nested as deep as the parser takes", one("{\"k1\":" + nestedArrays(997) + "}"),
       "parsing API data: parsing key_result_updates[k1]: "},
  };
  expectSameRoads(rows);
}

// Lists of check-ins where an element fails partway, and how nesting depth counts differently for
// one record and for a list of records.
TEST(TranscodeRoads, ListsOfCheckInsPartlyConverted) {
  const auto list = [](std::vector<std::string> updates) {
    std::vector<api::CheckIn> all;
    // Each element is decoded from its own check-in text, with only the updates changed.
    for (const auto& u : updates) all.push_back(decoded<api::CheckIn>(checkIn(u)));
    return all;
  };
  std::vector<Row> rows = {
      {"all convert",
       [&] {
         return bothRoads<std::vector<identity::OKRCheckIn>>(
             list({R"({"k1":"1"})", "null", R"({"k2":2})"}));
       },
       "ok"},
      {"the second does not",
       [&] {
         // The second element fails. The row still expects "value":1, so the first element's
         // conversion stays in the target next to the error.
         return bothRoads<std::vector<identity::OKRCheckIn>>(
             list({R"({"k1":"1"})", R"({"k2":[]})", R"({"k3":"3"})"}));
       },
       "parsing API data: parsing key_result_updates[k2]: ", R"("value":1)"},
      {"one level deeper than the parser takes",
       [&] {
         // Alone, each check-in is as deep as the parser goes; in a list, one deeper.
         return bothRoads<std::vector<identity::OKRCheckIn>>(
             list({"{\"k1\":" + nestedArrays(998) + "}"}), std::vector<identity::OKRCheckIn>(1));
       },
       "parsing API data: invalid JSON: exceeded max nesting depth"},
      {"as deep as the parser takes, alone",
       [&] {
         // The same single check-in, converted on its own instead of inside a list. At this depth
         // it gets a key error, not the nesting error.
         return bothRoads<identity::OKRCheckIn>(
             list({"{\"k1\":" + nestedArrays(998) + "}"}).front());
       },
       "parsing API data: parsing key_result_updates[k1]: "},
  };
  expectSameRoads(rows);
}

// ---- reviews, tasks, review cycles and results ------------------------------

constexpr std::string_view kReview =
    R"({"id":"r1","organization_id":"o1","reviewee_id":"e1","reviewer_member_id":"m2",)"
    R"("review_type":2,"status":3,"sharing_preference":null,"inserted_at":"2024-02-01T00:00:00Z",)"
    R"("answer":{"id":"an1","review_id":"r1","accomplishments":"Shipped \"v2\"\n\ton time",)"
    R"("delivery_misses":null,"opportunities":"","strengths":null,"delivery_rating":4,)"
    R"("behaviour_rating":null,"performance_rating":0,)"
    R"("strength_competencies":[{"id":"sc1","competency_id":"c1",)"
    R"("competency":{"id":"c1","name":"Ownership"}}],"growth_competencies":[]},)"
    R"("reviewee":{"id":"e1","member_id":"m1","review_cycle_id":"rc1",)"
    R"("review_cycle":{"id":"rc1","status":1},)"
    R"("reviews":[{"id":"r0","reviewee_id":"e1","review_type":1,"status":5,"answer":null,)"
    R"("reviewee":null}]}})";

// The title holds < and &, so both roads must encode these characters the same way.
constexpr std::string_view kTask =
    R"({"id":"t1","organization_id":"o1","assigned_member_id":null,"created_by_member_id":"m1",)"
    R"("board_id":"b1","title":"Write <docs> & tests","status":2,"scheduled_priority":3,)"
    R"("due_date":"2024-06-30","inserted_at":"2024-06-01T08:00:00-07:00"})";

// The averages come as quoted text ("3.25"), as a bare number (4) and as null. The row expects the
// text to come out as the number 3.25.
constexpr std::string_view kCycleSummary =
    R"({"id":"rc1","organization_id":"o1","review_cycle_type":1,)"
    R"("review_period_start_date":"2024-01-01","review_period_end_date":"2024-06-30",)"
    R"("due_date_calibration":null,"add_upward_reviews":true,"status":2,)"
    R"("reviewee_count":10,"total_reviews":30,"reviews_ready":4,"reviews_signed":2,)"
    R"("avg_performance_rating":"3.25","avg_delivery_rating":4,"avg_behaviour_rating":null,)"
    R"("performance_rating3_count":7})";

// The averages here also mix quoted text, a number and null, and they reach the results' own
// fields.
constexpr std::string_view kResults =
    R"({"reviewee_id":"e1","member_id":"m1","member_full_name":"Ada","current_job_level":3,)"
    R"("manager_review_status":2,"manager_review_delivery_rating_9box":2,)"
    R"("manager_review_behaviour_rating_9box":3,"peer_review_count":2,)"
    R"("peer_review_delivery_rating_avg":"3.25","peer_review_behaviour_rating_avg":4,)"
    R"("upward_review_delivery_rating_avg":null,"upward_review_count":0})";

TEST(TranscodeRoads, ReviewsTasksCyclesAndResults) {
  std::vector<Row> rows = {
      {"a review with its answer and reviewee",
       [] { return bothRoads<identity::Review>(decoded<api::Review>(kReview)); }, "ok",
       R"("name":"Ownership")"},
      {"reviews in a list",
       [] {
         // The second review in the list has a null answer and a null reviewee, so one list mixes
         // full and empty nested parts.
         return bothRoads<std::vector<identity::Review>>(decoded<std::vector<api::Review>>(
             "[" + std::string(kReview) + R"(,{"id":"r2","answer":null,"reviewee":null}])"));
       },
       "ok", R"("id":"r2")"},
      {"a review whose strings are not UTF-8",
       [] {
         // Invalid UTF-8 is placed in nested parts: the answer text, a competency's name and a
         // reviewer id inside the reviewee's own reviews.
         auto r = decoded<api::Review>(kReview);
         r.Answer->Accomplishments = invalidUTF8()[7];
         r.Answer->StrengthCompetencies[0].Competency->Name = invalidUTF8()[6];
         r.Reviewee->Reviews[0].ReviewerMemberID = invalidUTF8()[1];
         return bothRoads<identity::Review>(r);
       },
       "ok", std::string(kReplacement)},
      {"a task",
       [] {
         // The task record sets no description, so the start's Description must stay unchanged, as
         // the row's shows checks.
         identity::Task start;
         start.Description = "left as it was: the API record has none";
         return bothRoads<identity::Task>(decoded<api::Task>(kTask), start);
       },
       "ok", "left as it was"},
      {"tasks with absent and empty due dates",
       [] {
         // The three tasks show a null due date, an empty due date and an empty title.
         return bothRoads<std::vector<identity::Task>>(decoded<std::vector<api::Task>>(
             R"([{"id":"t2","due_date":null},{"id":"t3","due_date":""},{"id":"t4","title":""}])"));
       },
       "ok"},
      {"a task title that is not UTF-8",
       [] {
         auto t = decoded<api::Task>(kTask);
         t.Title = invalidUTF8()[0];
         return bothRoads<identity::Task>(t);
       },
       "ok", std::string(kReplacement)},
      {"a review cycle summary with averages as text and numbers",
       [] {
         return bothRoads<identity::ReviewCycleSummary>(
             decoded<api::ReviewCycleSummary>(kCycleSummary));
       },
       "ok", R"("avg_performance_rating":3.25)"},
      {"results with averages as text and numbers",
       [] {
         return bothRoads<identity::RevieweeResultsSummary>(
             decoded<api::RevieweeResultsSummary>(kResults));
       },
       "ok", R"("peer_review_delivery_rating_avg":3.25)"},
  };
  // An average that has no JSON form fails the whole record before anything is read.
  const std::pair<const char*, double> unwritable[] = {
      {"NaN", std::numeric_limits<double>::quiet_NaN()},
      {"+Inf", std::numeric_limits<double>::infinity()},
      {"-Inf", -std::numeric_limits<double>::infinity()},
  };
  // Each value that cannot be written as JSON adds two rows, one for a cycle summary and one for
  // reviewee results.
  for (const auto& [name, value] : unwritable) {
    // Copied to a plain double so each lambda captures its own value.
    const double v = value;
    rows.push_back({std::string("a cycle average of ") + name,
                    [v] {
                      auto s = decoded<api::ReviewCycleSummary>(kCycleSummary);
                      // The average is set directly in code, because JSON text cannot carry NaN or
                      // infinity.
                      s.AvgDeliveryRating = api::StringFloat{v};
                      identity::ReviewCycleSummary start;
                      // The row expects "reviewee_count":99 to survive, which matches the comment
                      // above: the target keeps its start when the record fails before it is read.
                      start.RevieweeCount = 99;
                      return bothRoads<identity::ReviewCycleSummary>(s, start);
                    },
                    std::string("marshaling API data: json: unsupported value: ") + name,
                    R"("reviewee_count":99)"});
    // This row checks only the failure message, not the target.
    rows.push_back({std::string("a results average of ") + name,
                    [v] {
                      auto s = decoded<api::RevieweeResultsSummary>(kResults);
                      s.UpwardReviewBehaviourRatingAvg = api::StringFloat{v};
                      return bothRoads<identity::RevieweeResultsSummary>(s);
                    },
                    std::string("marshaling API data: json: unsupported value: ") + name});
  }
  expectSameRoads(rows);
}

// ---- insight charts: free series into typed ones ----------------------------

TEST(TranscodeRoads, ChartSeriesOfFreeJSONIntoNumbers) {
  // Each row decodes a CategoryBreakdown from text. Its series is free JSON, which both roads must
  // read into the typed chart data.
  const auto chart = [](std::string text) {
    return [text] {
      return bothRoads<identity::InsightsChartData>(decoded<api::CategoryBreakdown>(text));
    };
  };
  std::vector<Row> rows = {
      {"labels and series", chart(R"({"labels":["Jan","Feb"],"series":{"a":[1,2.5],"b":[]}})"),
       "ok", R"("a":[1,2.5])"},
      {"no series", chart(R"({"labels":[],"series":null})"), "ok", R"("series":null)"},
      {"huge integers and tiny fractions",
       chart(R"({"series":{"a":[123456789012345678901234567890,-0,1e-400,-1e-400,1.0]}})"), "ok",
       "1.2345678901234568e+29"},
      {"duplicate keys", chart(R"({"series":{"a":[1],"b":[2],"a":[3]}})"), "ok", R"("a":[3])"},
      {"keys in other letter case", chart(R"({"series":{"A":[1],"a":[2]}})"), "ok",
       R"("A":[1],"a":[2])"},
      {"a text among the numbers", chart(R"({"series":{"a":[1,"2"],"b":[3]}})"),
       "parsing API data: json: cannot unmarshal string into field series.a of type number",
       R"("b":[3])"},
      {"an object for a series", chart(R"({"series":{"a":{"x":1}}})"),
       "parsing API data: json: cannot unmarshal object into field series.a of type array"},
      {"a bool for a series", chart(R"({"labels":["x"],"series":{"a":true}})"),
       "parsing API data: json: cannot unmarshal bool into field series.a of type array",
       R"("labels":["x"])"},
      {"minus zero made in code",
       [] {
         // Built in code to get -0 both from a literal and from a double. The row expects both to
         // come out as "a":[0,0].
         api::CategoryBreakdown c;
         c.Series = json::Object{{{"a", json::Value(json::Array{numberOf("-0"),
                                                                json::Value::number(-0.0)})}}};
         return bothRoads<identity::InsightsChartData>(c);
       },
       "ok", R"("a":[0,0])"},
  };
  expectSameRoads(rows);
}

// ---- free JSON of every kind, and times -------------------------------------

// An API record whose parts are free JSON, and a time.
struct LooseRecord {
  // Every field of the record is kept loose: Level and Profile as free values, Extra as raw text,
  // Meta as a free object, plus a time, an optional time and a time written as text.
  std::string ID;
  json::Value Level;
  json::Value Profile;
  json::Raw Extra;
  json::Object Meta;
  core::Time At;
  std::optional<core::Time> Until;
  std::string When;
  // Every field but id and until is omitted when empty. until is always written, and the rows
  // expect a missing one to come out as "0001-01-01T00:00:00Z".
  static const json::Fields& jsonFields() {
    using R = LooseRecord;
    static const json::Fields f = json::fields(
        json::field<&R::ID>("id"), json::field<&R::Level>("level", json::omitEmpty),
        json::field<&R::Profile>("profile", json::omitEmpty),
        json::field<&R::Extra>("extra", json::omitEmpty),
        json::field<&R::Meta>("meta", json::omitEmpty), json::field<&R::At>("at", json::omitEmpty),
        json::field<&R::Until>("until"), json::field<&R::When>("when", json::omitEmpty));
    return f;
  }
};

// Its display form: each free part read as a typed one.
struct LooseView {
  // The view reads each loose part as a typed one. At becomes plain text, while the text When must
  // parse as RFC 3339, or the whole record fails.
  std::string ID;
  identity::JobLevel Level;
  std::optional<identity::JobProfile> Profile;
  std::map<std::string, std::int64_t> Extra;
  std::map<std::string, std::string> Meta;
  std::string At;
  core::Time Until;
  core::Time When;
  static const json::Fields& jsonFields() {
    using V = LooseView;
    static const json::Fields f =
        json::fields(json::field<&V::ID>("id"), json::field<&V::Level>("level"),
                     json::field<&V::Profile>("profile"), json::field<&V::Extra>("extra"),
                     json::field<&V::Meta>("meta"), json::field<&V::At>("at"),
                     json::field<&V::Until>("until"), json::field<&V::When>("when"));
    return f;
  }
};

// The text is copied into the closure, and the record is decoded anew each time run is called.
Row loose(std::string name, std::string text, std::string want, std::string shows = {}) {
  return {std::move(name), [text] { return bothRoads<LooseView>(decoded<LooseRecord>(text)); },
          std::move(want), std::move(shows)};
}

Row looseInCode(std::string name, std::function<void(LooseRecord&)> change, std::string want,
                std::string shows = {}) {
  return {std::move(name),
          [change] {
            // A base record with an id, a level and meta. The change callback then sets the parts
            // that only code can make.
            auto r = decoded<LooseRecord>(R"({"id":"x","level":1,"meta":{"k":"v"}})");
            change(r);
            return bothRoads<LooseView>(r);
          },
          std::move(want), std::move(shows)};
}

TEST(TranscodeRoads, FreeJSONReadAsTypedParts) {
  std::vector<Row> rows = {
      loose("every part",
            R"({"id":"x","level":3,"profile":{"title":"Dev","level":"4","grade":"G"},)"
            R"("extra":{"a":1,"b":-2},"meta":{"k":"v"},"at":"2024-05-01T10:00:00.12+01:00",)"
            R"("until":"2024-05-02T00:00:00Z","when":"2024-05-03T04:05:06.000000007Z"})",
            "ok", R"("when":"2024-05-03T04:05:06.000000007Z")"),
      loose("nothing but the id", R"({"id":"x"})", "ok", R"("until":"0001-01-01T00:00:00Z")"),
      loose("a null until and an empty when", R"({"id":"x","until":null,"when":""})", "ok",
            R"("until":"0001-01-01T00:00:00Z")"),
  };
  // Job levels as numbers and as text: a level, or none; never an error.
  const char* levels[] = {
      "3",       "3.5",    "-7",      "0",      "1e308", "123456789012345678901234567890",
      "1e-400",  R"("3")", R"(" 4")", R"("x")", R"("")", R"("1e400")",
      R"("4 ")", "true",   "[]",      "{}",     "null"};
  // Every level form, whether number, text, bool, array, object or null, must convert without
  // error; the rows ask only for "ok" and agreement.
  for (const char* level : levels) {
    rows.push_back(loose(std::string("level ") + level,
                         std::string(R"({"id":"x","level":)") + level + "}", "ok"));
  }
  // The level rows come first in the list; these rows are appended after them below.
  const std::vector<Row> more = {
      loose("keys in other letter case: the last written wins",
            R"({"id":"x","profile":{"title":"a","TITLE":"b","Title":"c"}})", "ok",
            R"("title":"a")"),
      loose("keys in other letter case, the exact key first",
            R"({"id":"x","profile":{"Title":"c","TITLE":"b"}})", "ok", R"("title":"c")"),
      loose("duplicate keys in a value and an object",
            R"({"id":"x","profile":{"title":"a","title":"b"},"meta":{"k":"1","k":"2"}})", "ok",
            R"("k":"2")"),
      loose("duplicate keys in raw JSON", R"({"id":"x","extra":{"a":1,"a":2,"b":3,"a":4}})", "ok",
            R"("extra":{"a":4,"b":3})"),
      loose("an integer beyond 64 bits in raw JSON",
            R"({"id":"x","extra":{"a":1,"b":123456789012345678901234567890}})",
            "parsing API data: json: cannot unmarshal number 123456789012345678901234567890 into "
            "field extra.b of type integer",
            R"("a":1)"),
      loose("a fraction too small for a double in raw JSON", R"({"id":"x","extra":{"a":1e-400}})",
            "parsing API data: json: cannot unmarshal number 1e-400 into field extra.a of type "
            "integer"),
      loose("a fraction in raw JSON", R"({"id":"x","extra":{"a":1.5}})",
            "parsing API data: json: cannot unmarshal number 1.5 into field extra.a of type "
            "integer"),
      loose("a number for a title", R"({"id":"x","profile":{"title":5,"grade":"G"}})",
            "parsing API data: json: cannot unmarshal number 5 into field profile.title of type "
            "string",
            R"("grade":"G")"),
      loose("an array for a profile", R"({"id":"x","profile":[1]})",
            "parsing API data: json: cannot unmarshal array into field profile of type object"),
      loose("a number in the free object", R"({"id":"x","meta":{"k":1,"j":"s"}})",
            "parsing API data: json: cannot unmarshal number 1 into field meta.k of type string",
            R"("j":"s")"),
      loose("raw JSON that is a string", R"({"id":"x","extra":"s"})",
            "parsing API data: json: cannot unmarshal string into field extra of type object"),
      loose("a time that is no time", R"({"id":"x","when":"soon"})",
            "parsing API data: parsing time \"soon\" as RFC 3339"),
      loose("a date without a time", R"({"id":"x","profile":{"title":"t"},"when":"2024-01-01"})",
            "parsing API data: parsing time \"2024-01-01\" as RFC 3339", R"("title":"t")"),
      looseInCode(
          "times with offsets and fractions made in code",
          [](LooseRecord& r) {
            // The time is given as Unix seconds, nanoseconds and an offset in seconds. 1714557600
            // is 2024-05-01T10:00:00Z, and an offset of 3600 with 120000000 ns gives
            // "2024-05-01T11:00:00.12+01:00".
            r.At = core::Time::fromUnix(1714557600, 120000000, 3600);
            r.Until = core::Time();
            // The offset -00:00 must be accepted, since the row expects "ok".
            r.When = "2024-05-01T09:00:00.12-00:00";
          },
          "ok", R"("at":"2024-05-01T11:00:00.12+01:00")"),
      looseInCode(
          "minus zero and huge integers made in code",
          [](LooseRecord& r) {
            // Level and the profile's level get -0 from literals, so both roads see the same
            // number kind.
            r.Level = numberOf("-0");
            r.Profile = json::Value(json::Members{{"level", numberOf("-0.0")},
                                                  {"title", json::Value("t")}});
            // 9223372036854775807 is the largest int64, so it still fits the view's Extra map,
            // unlike the 30-digit number in the row above.
            r.Extra.text = R"({"a":-0,"b":9223372036854775807})";
          },
          "ok", R"("b":9223372036854775807)"),
      looseInCode(
          "keys and values that are not UTF-8",
          [](LooseRecord& r) {
            r.Profile = json::Value(json::Members{{"title", json::Value(invalidUTF8()[7])},
                                                  {"gr\xff", json::Value("g")}});
            // The two keys differ only in one byte that is not UTF-8. Once those bytes are
            // replaced, the keys may come out the same.
            r.Meta.members = {{"k\xff", json::Value("a")},
                              {"k\xfe", json::Value("b")},
                              {"v", json::Value(invalidUTF8()[3])}};
          },
          "ok", std::string(kReplacement)),
      looseInCode(
          "raw JSON that does not parse", [](LooseRecord& r) { r.Extra.text = R"({"a":)"; },
          "marshaling API data: json: invalid raw JSON: "),
  };
  // The level rows and these rows run together through one call.
  rows.insert(rows.end(), more.begin(), more.end());
  expectSameRoads(rows);
}

}  // namespace
}  // namespace kt::cmd
