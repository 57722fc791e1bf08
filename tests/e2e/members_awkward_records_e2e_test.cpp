// kt members list and get over member records that are legal JSON but awkward:
// escapes of every kind, text and odd job levels, unknown, repeated and
// differently cased keys, huge and signed-zero numbers, nulls and empty texts,
// and a second page. The answers are raw JSON text, so the bytes kt reads are
// exactly the bytes written here; the whole standard output of each output
// format is kept in a golden file, so any change in how answers are read or
// records converted shows up as a byte difference. Answers kt cannot read
// (invalid UTF-8 outside a text, numbers that fit no field, values of the
// wrong kind) are pinned the same way: exit code, the whole of standard error,
// no output.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json_value.h"
#include "support/golden.h"
#include "support/group_e2e.h"

namespace kt::testing {
namespace {

using ::testing::ElementsAre;

namespace json = core::json;

// ---- the records --------------------------------------------------------------

// Escapes: \u00e9, \" and \\ in the name, "<>&" in the unit, a tab in the job title.
constexpr char kEscapes[] = R"({"id":"m-escapes","status":0,"roles":["Manager","people ops"],
  "account_id":"a1","employee_identifier":"E\u00261","join_date":"2020-01-01","leave_date":"",
  "account":{"id":"a1","email":"renee@example.com","full_name":"Ren\u00e9e \"Rae\" Back\\slash"},
  "organization_unit":{"id":"u1","name":"R&D <Core>"},"manager_member_id":null,
  "jobs":[{"id":"j1","title":"Lead\tEngineer","start_date":"2024-01-01",
           "employment_type":"full_time"}]})";

// A line break in the name, U+2028 in the job title, a surrogate pair in the
// unit name; -0 as the status and as the account kind.
constexpr char kLines[] = R"({"id":"m-lines","status":-0,"roles":["member"],"account_id":"a2",
  "account":{"id":"a2","email":"line@example.com","full_name":"Line\nBreak","kind":-0},
  "organization_unit":{"id":"u2","name":"Fun \ud83d\ude00 Team"},
  "jobs":[{"id":"j2","title":"Para\u2028Sep","start_date":"2023-05-01"}]})";

// The platform sends a job level as text; the display record reads a number
// out of it where it can.
constexpr char kLevels[] = R"({"id":"m-levels","status":1,"roles":[],"account_id":"a3",
  "account":{"id":"a3","email":"lev@example.com","full_name":"Lev Els"},
  "jobs":[
    {"id":"j3a","title":"Three","start_date":"2020-01-01",
     "job_profile":{"id":"p1","level":"3","level_name":"Mid"}},
    {"id":"j3b","title":"Spaced","start_date":"2020-02-01","job_profile":{"id":"p2","level":" 4"}},
    {"id":"j3c","title":"Lettered","start_date":"2020-03-01","job_profile":{"id":"p3","level":"x"}},
    {"id":"j3d","title":"Blank","start_date":"2020-04-01","job_profile":{"id":"p4","level":""}},
    {"id":"j3e","title":"Minus zero","start_date":"2020-05-01",
     "job_profile":{"id":"p5","level":"-0"}},
    {"id":"j3f","title":"Trailing zero","start_date":"2020-06-01",
     "job_profile":{"id":"p6","level":"1.50"}},
    {"id":"j3g","title":"Overflow","start_date":"2020-07-01",
     "job_profile":{"id":"p7","level":"1e400"}},
    {"id":"j3h","title":"Hex","start_date":"2020-08-01","job_profile":{"id":"p8","level":"0x10"}},
    {"id":"j3i","title":"Null","start_date":"2020-09-01","job_profile":{"id":"p9","level":null}}]})";

// Repeated keys (the last wins, a repeated object replaces the whole one),
// keys in another letter case, unknown keys at the top and nested, with a
// number beyond 2^64 and odd numbers where nothing reads them.
constexpr char kKeys[] = R"({"id":"m-first","id":"m-keys","STATUS":1,"Roles":["Admin"],
  "account_id":"a4","nickname":"ignored",
  "extra":{"deep":[1,{"huge":123456789012345678901234567890}],"neg":-0,"frac":1.50},
  "account":{"id":"a-old","full_name":"Replaced Whole","email":"old@example.com"},
  "account":{"id":"a4","full_name":"First Name","full_name":"Last Name",
             "email":"lower@example.com","Email":"Upper@Example.com","shoe_size":44},
  "organization_unit":{"id":"u4","name":"Keys","budget":{"amount":123456789012345678901234567890}},
  "jobs":[{"id":"j4","title":"Keyed","start_date":"2022-02-02",
           "job_profile":{"id":"p4","Level":"7","colour":"teal"}}]})";

// Every field null.
constexpr char kNulls[] = R"({"id":"m-nulls","status":null,"roles":null,"account_id":null,
  "account":null,"organization_unit":null,"organization_unit_id":null,"manager_member_id":null,
  "employee_identifier":null,"join_date":null,"leave_date":null,"jobs":null,
  "organization":null})";

// Every text empty.
constexpr char kEmpty[] = R"({"id":"m-empty","status":0,"roles":["","People Ops"],
  "account_id":"","organization_id":"","account":{"id":"","email":"","full_name":""},
  "organization_unit":{"id":"","name":""},"manager_member_id":"","employee_identifier":"",
  "join_date":"","jobs":[{"id":"","title":"","start_date":""}]})";

// Wide and combining characters (raw UTF-8 and an escape); the organization
// summary, which the other records lack.
constexpr char kWide[] = R"({"id":"m-wide","status":0,"roles":["member"],"account_id":"a7",
  "organization_id":"org-1",
  "organization":{"id":"org-1","name":"Acme & Co","purpose":1,"status":2,"settings":null},
  "account":{"id":"a7","email":"yamada@example.com","full_name":"山田 太郎 Zoe\u0308"},
  "manager_member_id":"m-escapes","organization_unit":{"id":"u7","name":"東京"}})";

// Control characters written as escapes: NUL, ESC, a C1 control and a bidi override.
constexpr char kControl[] = R"({"id":"m-control","status":0,"account_id":"a8",
  "account":{"id":"a8","email":"ctl@example.com",
             "full_name":"Nul\u0000Esc\u001b[31mC1\u0085Bidi\u202eEnd"}})";

// The two pages. The first announces the next page under an upper-case key;
// the second repeats "data" (the first list is dropped) and has a null page_next.
std::string firstPage() {
  return fmt::format(R"({{"data":[{},{},{},{}],
    "pagination":{{"page":1,"page_size":100,"page_count":2,"PAGE_NEXT":2,"item_count":8}}}})",
                     kEscapes, kLines, kLevels, kKeys);
}
std::string secondPage() {
  return fmt::format(R"({{"data":[{{"id":"ghost","status":0}}],"data":[{},{},{},{}],
    "pagination":{{"page":2,"page_size":100,"page_count":2,"page_next":null,"item_count":8}}}})",
                     kNulls, kEmpty, kWide, kControl);
}

// One member for members get: escapes, case and repeated keys, text levels,
// dates and a manager.
constexpr char kGetAnswer[] = R"({"data":{"id":"m-get","status":-0,"roles":["People_Ops","Manager"],
  "account_id":"a9","extra":{"n":123456789012345678901234567890},
  "account":{"id":"a9","full_name":"Zo\u00eb \"Z\" O\\Brien \ud83d\ude00",
             "email":"zoe@example.com","EMAIL":"Zoe@Example.com"},
  "employee_identifier":"E<1>&2","join_date":"2021-04-01","join_date":"2021-05-01",
  "leave_date":null,"manager_member_id":"m-escapes",
  "organization_unit":{"id":"u9","name":"R&D\u2028Lab","Name":"R&D <Lab>"},
  "jobs":[{"id":"j9a","title":"Old\tTitle","start_date":"2019-01-01","employment_type":"",
           "job_profile":{"id":"p9a","job_group":"IC","family":"Eng","role":"Engineer",
                          "level":" 4","level_name":"","grade":"P4"}},
          {"id":"j9b","title":"Current","start_date":"2024-06-01","employment_type":"full_time",
           "job_profile":{"id":"p9b","family":"Eng","level":"3","level_name":"Senior",
                          "grade":"P3","unknown":[null]}},
          {"id":"j9c","title":"Hex","start_date":"2018-01-01",
           "job_profile":{"id":"p9c","level":"0x10"}}]}})";

class MembersAwkwardRecordsTest : public GroupE2ETest {
 protected:
  MembersAwkwardRecordsTest() : GroupE2ETest("organizations") {}

  // Answers list-members with the raw text of the page the request asks for.
  void answerPages(std::vector<std::string> pages) {
    platform.onRequest("POST", apiPath("list-members"),
                       [pages = std::move(pages)](const RecordedRequest& request) {
                         std::size_t page = 1;
                         if (auto body = json::parse(request.body); body && body->isObject()) {
                           if (const auto* p = body->get("page"); p && p->isNumber()) {
                             page = static_cast<std::size_t>(p->asNumber().toDouble());
                           }
                         }
                         if (page < 1 || page > pages.size()) {
                           ADD_FAILURE() << "page " << page << " asked for";
                           return Reply::json(R"({"data":[]})");
                         }
                         return Reply::json(pages[page - 1]);
                       });
  }
};

const std::string kPageBody1 =
    R"({"page":1,"page_size":100,"include_jobs":true,"include_organization_unit":true})";
const std::string kPageBody2 =
    R"({"page":2,"page_size":100,"include_jobs":true,"include_organization_unit":true})";

TEST_F(MembersAwkwardRecordsTest, ListPrintsEveryAwkwardRecordOfBothPagesInEachFormat) {
  answerPages({firstPage(), secondPage()});
  struct Case {
    std::vector<std::string> flags;
    std::string golden;
  } cases[] = {
      {{"--output", "json"}, "e2e/golden/members_awkward_list_json.txt"},
      {{}, "e2e/golden/members_awkward_list_table.txt"},
      {{"--output", "card"}, "e2e/golden/members_awkward_list_card.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    std::vector<std::string> args = {"members", "list"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const auto before = bodies("list-members").size();
    const auto r = kt.run(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(compareGolden(c.golden, r.out), "");
    const auto sent = bodies("list-members");
    ASSERT_EQ(sent.size(), before + 2);
    EXPECT_THAT(std::vector<std::string>(sent.begin() + static_cast<long>(before), sent.end()),
                ElementsAre(kPageBody1, kPageBody2));
  }
}

// The JSON golden is the display records in order: read back, it holds the
// eight members of the two pages and not the dropped first "data" list.
TEST_F(MembersAwkwardRecordsTest, TheJSONGoldenHoldsTheEightMembersInOrder) {
  auto doc = json::parse(readGolden("e2e/golden/members_awkward_list_json.txt"));
  ASSERT_TRUE(doc) << doc.error().message();
  ASSERT_TRUE(doc->isArray());
  std::vector<std::string> ids;
  for (const auto& m : doc->asArray()) ids.push_back(m.get("id")->asString());
  EXPECT_THAT(ids, ElementsAre("m-escapes", "m-lines", "m-levels", "m-keys", "m-nulls", "m-empty",
                               "m-wide", "m-control"));
}

TEST_F(MembersAwkwardRecordsTest, GetPrintsTheAwkwardRecordAsJSONAndAsItsView) {
  answer("get-member", kGetAnswer);
  struct Case {
    std::vector<std::string> flags;
    std::string golden;
  } cases[] = {
      {{"--output", "json"}, "e2e/golden/members_awkward_get_json.txt"},
      {{}, "e2e/golden/members_awkward_get_view.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    std::vector<std::string> args = {"members", "get", "m-get"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const auto r = kt.run(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(compareGolden(c.golden, r.out), "");
  }
  EXPECT_THAT(
      bodies("get-member"),
      ElementsAre(R"({"member_id":"m-get","include_jobs":true,"include_organization_unit":true})",
                  R"({"member_id":"m-get","include_jobs":true,"include_organization_unit":true})"));
}

// ---- answers that end the listing ------------------------------------------------

// A list page of one member.
std::string pageOf(const std::string& member) {
  return R"({"data":[)" + member + "]}";
}

TEST_F(MembersAwkwardRecordsTest, AnswersThatDoNotReadEndTheListingWithNothingPrinted) {
  const std::string fetching = "  ✗ fetching members: ";
  struct Row {
    const char* name;
    std::vector<std::string> pages;
    std::string err;  // the whole of standard error
  } rows[] = {
      // Bytes that are not UTF-8 read as U+FFFD inside a text; outside one
      // they fail the answer, the offending byte shown in the message as it came.
      {"invalid UTF-8 outside a text on the second page after a good first page",
       {R"({"data":[{"id":"m1","status":0}],"pagination":{"page":1,"page_next":2}})",
        pageOf("{\"id\":\"m2\",\"status\":\xe2\x82}")},
       fetching +
           "invalid JSON: parse error at line 1, column 30: syntax error while parsing value - "
           "invalid literal; last read: '\"status\":\xe2'\n"},
      // The platform's job level is a text: a number there is a misfit.
      {"a numeric job level",
       {pageOf(R"({"id":"m1","jobs":[{"id":"j1","job_profile":{"id":"p1","level":2.5}}]})")},
       fetching +
           "json: cannot unmarshal number 2.5 into field data.jobs.job_profile.level of type "
           "string\n"},
      {"a status with a fraction written 1.50",
       {pageOf(R"({"id":"m1","status":1.50})")},
       fetching + "json: cannot unmarshal number 1.50 into field data.status of type integer\n"},
      {"a status beyond 2^64",
       {pageOf(R"({"id":"m1","status":123456789012345678901234567890})")},
       fetching +
           "json: cannot unmarshal number 123456789012345678901234567890 into field data.status "
           "of type integer\n"},
      // A number no double holds fails the whole answer, even where no field reads it.
      {"1e400 under a key nothing reads",
       {pageOf(R"({"id":"m1","extra":{"big":1e400}})")},
       fetching + "invalid JSON: number overflow parsing '1e400'\n"},
      {"a number where the name text belongs",
       {pageOf(R"({"id":"m1","account":{"id":"a1","full_name":42}})")},
       fetching +
           "json: cannot unmarshal number 42 into field data.account.full_name of type string\n"},
      {"a list where the account object belongs",
       {pageOf(R"({"id":"m1","account":[{"id":"a1"}]})")},
       fetching + "json: cannot unmarshal array into field data.account of type object\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    answerPages(row.pages);
    const auto before = bodies("list-members").size();
    const auto r = kt.run({"members", "list"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, row.err);
    EXPECT_EQ(r.out, "");
    // Every page up to the bad one was asked for, none after it.
    EXPECT_EQ(bodies("list-members").size(), before + row.pages.size());
  }
}

// The same misfits end members get with its own context and nothing printed,
// under each output format.
TEST_F(MembersAwkwardRecordsTest, GetOfAMisfitRecordEndsWithNothingPrinted) {
  answer("get-member", R"({"data":{"id":"m1","account":{"id":"a1","full_name":42}}})");
  for (const auto& flags : std::vector<std::vector<std::string>>{{}, {"--output", "json"}}) {
    std::vector<std::string> args = {"members", "get", "m1"};
    args.insert(args.end(), flags.begin(), flags.end());
    const auto r = kt.run(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err,
              "  ✗ fetching member: json: cannot unmarshal number 42 into field "
              "data.account.full_name of type string\n");
    EXPECT_EQ(r.out, "");
  }
}

// ---- text around the answer --------------------------------------------------------

// kt reads the first JSON document of an answer: white space around it, a
// byte order mark before it and any text after it change nothing.
TEST_F(MembersAwkwardRecordsTest, TextAroundTheAnswerDocumentIsNotRead) {
  const std::string page = R"({"data":[{"id":"m1","status":0,"account":{"id":"a1",)"
                           R"("email":"pat@example.com","full_name":"Pat"}}]})";
  const std::string want = R"([
  {
    "id": "m1",
    "status": 0,
    "roles": null,
    "organization": {
      "id": "",
      "name": "",
      "purpose": 0
    },
    "account": {
      "id": "a1",
      "full_name": "Pat",
      "email": "pat@example.com"
    }
  }
]
)";
  struct Row {
    const char* name;
    std::string body;
  } rows[] = {
      {"white space around", " \r\n\t" + page + "\n\n "},
      {"a byte order mark before", "\xef\xbb\xbf" + page},
      {"text after", page + " trailing {not json"},
      {"a second document after", page + R"({"data":[{"id":"m2"}]})"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    answerPages({row.body});
    const auto r = kt.run({"members", "list", "--output", "json"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, want);
  }
}

}  // namespace
}  // namespace kt::testing
