// kt members list over answers with a text a platform breaks without meaning
// to: half an emoji cut off by a UTF-16 length (a lone surrogate escape), or a
// byte that is not UTF-8. The member's text reads with U+FFFD in each broken
// place and the list goes on; an answer that is not JSON still fails. Whole
// outputs are compared, in the table and in JSON.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json_value.h"
#include "support/group_e2e.h"

namespace kt::testing {
namespace {

namespace json = core::json;

// U+FFFD as kt prints it: the character itself, in UTF-8.
constexpr char kReplacement[] = "\xef\xbf\xbd";

// Ann's record with the given account name (raw JSON text, as the platform
// sends it) and, when given, one more key nothing reads.
std::string ann(const std::string& fullName, const std::string& extraKey = "") {
  return R"({"id":"m1","status":0,"roles":["member"],"account_id":"a1",)" + extraKey +
         R"("account":{"id":"a1","email":"ann@example.com","full_name":")" + fullName + R"("}})";
}

constexpr char kBob[] = R"({"id":"m2","status":0,"roles":["manager"],"account_id":"a2",
  "account":{"id":"a2","email":"bob@example.com","full_name":"Bob Stone"}})";

// What members list prints for Ann, whose name reads "Ann \ufffd", and Bob.
const std::string kTable = fmt::format(
    "\n"
    "  ID   NAME        ROLES     JOB TITLE   ORG UNIT   MANAGER   \n"
    "  ────────────────────────────────────────────────────────────\n"
    "  m1   Ann {}       member    -           -          -         \n"
    "  m2   Bob Stone   manager   -           -          -         \n"
    "  2 member(s)\n"
    "\n",
    kReplacement);

const std::string kJSON = fmt::format(R"([
  {{
    "id": "m1",
    "status": 0,
    "roles": [
      "member"
    ],
    "organization": {{
      "id": "",
      "name": "",
      "purpose": 0
    }},
    "account": {{
      "id": "a1",
      "full_name": "Ann {}",
      "email": "ann@example.com"
    }}
  }},
  {{
    "id": "m2",
    "status": 0,
    "roles": [
      "manager"
    ],
    "organization": {{
      "id": "",
      "name": "",
      "purpose": 0
    }},
    "account": {{
      "id": "a2",
      "full_name": "Bob Stone",
      "email": "bob@example.com"
    }}
  }}
]
)",
                                      kReplacement);

class MembersOddTextsTest : public GroupE2ETest {
 protected:
  explicit MembersOddTextsTest(std::string session = kOrgSession)
      : GroupE2ETest("organizations", std::move(session)) {}

  // Answers list-members with the pages (each the JSON list of one page).
  void answerPages(std::vector<std::string> pages) {
    platform.onRequest("POST", apiPath("list-members"),
                       [pages = std::move(pages)](const RecordedRequest& request) {
                         return pagedReply(request, pages);
                       });
  }

  // members list prints the table and the JSON document of Ann and Bob.
  void expectAnnAndBobListed() {
    const auto table = kt.run({"members", "list"});
    EXPECT_EQ(table.exitCode, 0) << table.err;
    EXPECT_EQ(table.err, "");
    EXPECT_EQ(table.out, kTable);

    const auto doc = kt.run({"members", "list", "--output", "json"});
    EXPECT_EQ(doc.exitCode, 0) << doc.err;
    EXPECT_EQ(doc.err, "");
    EXPECT_EQ(doc.out, kJSON);
    // Well-formed JSON for any reader: it parses without any leniency.
    auto parsed = json::parse(doc.out);
    ASSERT_TRUE(parsed) << parsed.error().message();
    EXPECT_EQ(parsed->asArray().at(0).get("account")->get("full_name")->asString(),
              std::string("Ann ") + kReplacement);
  }
};

TEST_F(MembersOddTextsTest, ANameWithABrokenPieceListsWithUFFFDInItsPlace) {
  struct Row {
    const char* name;
    std::vector<std::string> pages;
  } rows[] = {
      {"half an emoji: a lone high surrogate escape",
       {"[" + ann(R"(Ann \ud83d)") + "," + kBob + "]"}},
      {"a lone low surrogate escape", {"[" + ann(R"(Ann \uDE00)") + "," + kBob + "]"}},
      {"a raw 0xFF byte", {"[" + ann("Ann \xff") + "," + kBob + "]"}},
      {"a two-byte sequence cut after its first byte", {"[" + ann("Ann \xc3") + "," + kBob + "]"}},
      {"and a key nothing reads holding 0xFE",
       {"[" + ann("Ann \xff", "\"nick\xfe\":\"x\",") + "," + kBob + "]"}},
      {"on the first of two pages, the second with a lone surrogate under a key nothing reads",
       {"[" + ann(R"(Ann \ud83d)") + "]",
        R"([{"id":"m2","status":0,"roles":["manager"],"account_id":"a2","note":"\udbff",)"
        R"("account":{"id":"a2","email":"bob@example.com","full_name":"Bob Stone"}}])"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    answerPages(row.pages);
    expectAnnAndBobListed();
  }
}

// An answer cut short still fails with the JSON error, though the text it
// was cut in is broken too; nothing is printed.
TEST_F(MembersOddTextsTest, ATruncatedAnswerStillFailsWithTheJSONError) {
  const std::string cut = R"({"data":[)" + ann(R"(Ann \ud83d)") + R"(,{"id":"m2",)";
  for (const auto& flags : std::vector<std::vector<std::string>>{{}, {"--output", "json"}}) {
    answer("list-members", cut);
    std::vector<std::string> args = {"members", "list"};
    args.insert(args.end(), flags.begin(), flags.end());
    const auto r = kt.run(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "  ✗ fetching members: unexpected end of JSON input\n");
    EXPECT_EQ(r.out, "");
  }
}

// The identity the list starts from (the session answer) is read the same way.
constexpr char kOddSession[] = R"({"data":{
  "account":{"id":"a-me","email":"me@example.com","full_name":"Morgan \ud83d"},
  "members":[{"id":"m-me","organization_id":"org-1",
              "organization":{"id":"org-1","name":"Acme )"
                               "\xff"
                               R"(","purpose":0},"roles":["member"]}],
  "impersonation":null}})";

class MembersOddSessionTextsTest : public MembersOddTextsTest {
 protected:
  MembersOddSessionTextsTest() : MembersOddTextsTest(kOddSession) {}
};

TEST_F(MembersOddSessionTextsTest, AnOddTextInTheSessionAnswerDoesNotStopTheList) {
  answerPages({"[" + ann(R"(Ann \ud83d)") + "," + kBob + "]"});
  expectAnnAndBobListed();
}

}  // namespace
}  // namespace kt::testing
