/*
 * Tests the helpers behind detail views: requireMemberID, word wrapping, the key/value layout of
 * entryKV, and the yesNo and truncateText formatters. The RequireMemberID fixture points the
 * runtime's session client at a TestPlatform. Each test scripts the /api/session/ reply and then
 * reads platform.requests() to see whether a call went out. printed renders a single entry into a
 * buffered IO, so its text can be compared byte for byte.
 */
#include "cmd/kit/detail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "http/session.h"
#include "support/test_platform.h"

namespace kt::cmd {
namespace {

// A fresh entry and buffer for each call keep one case's output out of the next.
std::string printed(std::string_view key, std::string_view value) {
  auto io = output::IO::buffered();
  newEntryKV().print(*io, key, value);
  return io->outText();
}

class RequireMemberID : public ::testing::Test {
 protected:
  // Starts in organization o1 with a session client that has no cookies; tests that need another
  // server or no client replace these afterwards.
  RequireMemberID() {
    rt.io = output::IO::buffered();
    rt.organizationFlag = "o1";
    rt.sessionClient = http::NewWithSession(platform.baseURL(), {});
  }
  // Registers the session reply. members is a comma-joined list of member objects and goes in
  // verbatim; impersonation is raw JSON, where "null" means no impersonation.
  void session(const std::string& members, const std::string& impersonation = "null") {
    platform.on("GET", "/api/session/",
                testing::Reply::json(R"({"data":{"account":{"id":"a1","email":"u@example.com"},)"
                                     R"("members":[)" +
                                     members + R"(],"impersonation":)" + impersonation + "}}"));
  }
  // nested selects the organization:{id} form instead of organization_id, so tests can mix both
  // shapes in one session.
  static std::string member(const std::string& id, const std::string& org, bool nested = false) {
    return R"({"id":")" + id + R"(",)" +
           (nested ? R"("organization":{"id":")" + org + R"("}})"
                   : R"("organization_id":")" + org + R"("})");
  }
  testing::TestPlatform platform;
  Runtime rt;
};

// A given member ID is returned untouched, spacing included, and the empty request list shows the
// session was never fetched.
TEST_F(RequireMemberID, ArgumentWinsWithoutAnyRequest) {
  auto got = requireMemberID(rt, "o1", {" m-given "});
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, " m-given ");
  EXPECT_TRUE(platform.requests().empty());
}

// m1 (nested) and m2 (flat) are both in o1, and m1 comes back, so the first membership in the
// organization wins whatever its shape. An empty-string argument behaves like no argument.
TEST_F(RequireMemberID, FallsBackToTheCallersMembership) {
  session(member("m0", "o0") + "," + member("m1", "o1", true) + "," + member("m2", "o1"));
  auto got = requireMemberID(rt, "o1", {""});
  ASSERT_TRUE(got) << got.error().message();
  EXPECT_EQ(*got, "m1");
  got = requireMemberID(rt, "o1", {});
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, "m1");
}

// The impersonated member in the organization is chosen over the caller's own membership m1.
TEST_F(RequireMemberID, ImpersonatedMemberOfTheOrganization) {
  session(member("m1", "o1"), R"({"member":)" + member("imp", "o1") + R"(,"account":{}})");
  auto got = requireMemberID(rt, "o1", {});
  ASSERT_TRUE(got) << got.error().message();
  EXPECT_EQ(*got, "imp");
}

// Three failures: no membership in o9, a 401 session reply, and no session client at all. The last
// two carry the "resolving current member: " prefix.
TEST_F(RequireMemberID, Failures) {
  session(member("m0", "o0") + "," + member("m1", "o1"));
  rt.organizationFlag = "o1";
  auto none = requireMemberID(rt, "o9", {});
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().message(),
            "no membership found for organization o9 \u2014 pass a member ID explicitly");

  testing::TestPlatform down;
  down.on("GET", "/api/session/", testing::Reply::json("{}", 401));
  rt.sessionClient = http::NewWithSession(down.baseURL(), {});
  auto failed = requireMemberID(rt, "o1", {});
  ASSERT_FALSE(failed);
  EXPECT_TRUE(failed.error().message().starts_with("resolving current member: fetching identity: "))
      << failed.error().message();

  rt.sessionClient.reset();
  failed = requireMemberID(rt, "o1", {});
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message(),
            "resolving current member: not authenticated \u2014 run 'kt auth login'");
}

// Widths count bytes. The accented text is 8 bytes, so it fits at width 8 and splits at 7. Runs of
// white space collapse to single blanks, blank text gives no lines, and a word wider than the
// limit stands alone unbroken.
TEST(WrapText, Lines) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string text;
    std::size_t width;
    Lines want;
  } cases[] = {
      {"a b c", 3, {"a b", "c"}},
      {"a b c", 2, {"a", "b", "c"}},
      {"  a \t  b\n c  ", 80, {"a b c"}},
      {"", 10, {}},
      {" \t ", 10, {}},
      {"tiny enormousword x", 5, {"tiny", "enormousword", "x"}},
      {"\xc3\xa9t\xc3\xa9 ok", 8, {"\xc3\xa9t\xc3\xa9 ok"}},
      {"\xc3\xa9t\xc3\xa9 ok", 7, {"\xc3\xa9t\xc3\xa9", "ok"}},
  };
  for (const auto& c : cases) EXPECT_EQ(wrapText(c.text, c.width), c.want) << c.text;
}

// Lines begin with two spaces and then the key and colon padded to 28. One more space follows, so
// values start at column 31 and continuation lines are indented by 31 spaces.
TEST(EntryKV, KeyColumnAndContinuationLines) {
  const std::string indent(31, ' ');
  // 27 letters and the colon fill the column of 28 exactly.
  const std::string key27(27, 'k');
  EXPECT_EQ(printed(key27, "v"), "  " + key27 + ": v\n");
  // A longer key pushes the first line right; continuations keep their indent.
  const std::string key30(30, 'k');
  const std::string words = std::string(40, 'a') + " " + std::string(40, 'b');
  EXPECT_EQ(printed(key30, words), "  " + key30 + ": " + std::string(40, 'a') + "\n" + indent +
                                       std::string(40, 'b') + "\n");
  EXPECT_EQ(printed("Note", "first\n\nsecond"),
            "  Note:                        first\n" + indent + "\n" + indent + "second\n");
  // CRLF line ends break the same lines, the blank one included.
  EXPECT_EQ(printed("Note", "first\r\n\r\nsecond\r\n"), printed("Note", "first\n\nsecond\n"));
  EXPECT_EQ(printed("Note", ""), "  Note:                        \n");
  // A value of only spaces prints no line at all, whereas the empty value above still prints the
  // key.
  EXPECT_EQ(printed("Note", "   "), "");
  const std::string longWord(100, 'x');
  // A single word longer than the line is printed whole rather than broken.
  EXPECT_EQ(printed("Note", longWord), "  Note:                        " + longWord + "\n");
  // Control characters from data do not reach the terminal.
  EXPECT_EQ(printed("Note", "a\x1b[2Jb"), "  Note:                        a?[2Jb\n");
}

TEST(SmallValues, YesNo) {
  EXPECT_EQ(yesNo(true), "Yes");
  EXPECT_EQ(yesNo(false), "No");
}

// Over the limit, the text is cut to limit minus 3 bytes and "..." is appended, so 51 bytes at
// limit 50 become 47 plus the dots. With a limit under 3, only the dots remain.
TEST(TruncateText, CutsBackToAWholeCharacter) {
  const std::string fifty(50, 's');
  EXPECT_EQ(truncateText(fifty, 50), fifty);
  EXPECT_EQ(truncateText(fifty + "t", 50), std::string(47, 's') + "...");
  // The 47-byte cut would split "é" (2 bytes at 46 and 47): it keeps 46 bytes.
  const std::string accented = std::string(46, 's') + "\xc3\xa9" + std::string(10, 't');
  EXPECT_EQ(truncateText(accented, 50), std::string(46, 's') + "...");
  EXPECT_EQ(truncateText("abcdef", 2), "...");
}

}  // namespace
}  // namespace kt::cmd
