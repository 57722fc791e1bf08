/*
 * Tests three helpers of the hris commands. formatAuditEntry turns a parsed JSON object into one
 * sorted key=value line. csvImportFilename picks the name an uploaded CSV is sent under.
 * readMembersCSV loads a members file and refuses bytes that are not UTF-8. Each file test writes
 * its bytes to a per-test temporary path, which TearDown deletes.
 */
#include "cmd/hris/hris.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/json_value.h"

namespace kt::cmd {
namespace {

namespace json = core::json;

// Parses the text into an Object. A parse failure is recorded as a test failure and yields an
// empty object, so the case still runs and fails on its expected line instead of dereferencing an
// error.
json::Object entryOf(std::string_view text) {
  auto parsed = json::parse(text);
  EXPECT_TRUE(parsed.ok()) << text;
  if (!parsed || !parsed->isObject()) return {};
  return json::Object{parsed->asObject()};
}

// Pairs are joined by two spaces, with keys sorted by byte value. Strings appear unquoted, null as
// <nil>, arrays as space-separated [...] and objects as map[k:v] with their own keys sorted,
// recursively.
TEST(FormatAuditEntry, SortsTheKeysAndWritesEachValueInItsPlainForm) {
  struct Case {
    std::string entry;
    std::string line;
  } cases[] = {
      {R"({"stage":"fetch","count":3,"ok":true})", "count=3  ok=true  stage=fetch"},
      {"{}", ""},
      // Byte order: upper case before lower case, "_" between them.
      {R"({"b":1,"B":2,"_":3,"a b":4})", "B=2  _=3  a b=4  b=1"},
      // A repeated key counts once, with its last value.
      {R"({"k":1,"k":2})", "k=2"},
      {R"({"t":"quoted \"text\" stays bare","n":null,"f":false,"e":""})",
       "e=  f=false  n=<nil>  t=quoted \"text\" stays bare"},
      {R"({"l":[1,"two",[null,true],{}],"m":{"z":[],"a":{"y":"x"}}})",
       "l=[1 two [<nil> true] map[]]  m=map[a:map[y:x] z:[]]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(formatAuditEntry(entryOf(c.entry)), c.line);
  }
}

// Numbers print in shortest form, switching to an exponent below 0.0001 or from 1000000 up: 999999
// stays, 1234567 becomes 1.234567e+06. 9007199254740993 is above 2^53, so as a double it rounds to
// ...992 before printing.
TEST(FormatAuditEntry, NumbersTakeTheExponentBelowOneTenThousandthAndFromAMillion) {
  struct Case {
    std::string literal;
    std::string text;
  } cases[] = {
      {"0", "0"},

      {"123456", "123456"},
      {"999999", "999999"},
      {"1000000", "1e+06"},
      {"1234567", "1.234567e+06"},
      {"-2500000", "-2.5e+06"},
      {"0.0001", "0.0001"},
      {"0.00001", "1e-05"},
      {"0.000123", "0.000123"},
      {"1.5", "1.5"},
      {"12.0", "12"},
      {"0.1", "0.1"},
      {"1e21", "1e+21"},
      {"9007199254740993", "9.007199254740992e+15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.literal);
    EXPECT_EQ(formatAuditEntry(entryOf(R"({"v":)" + c.literal + "}")), "v=" + c.text);
  }
}

TEST(CSVImportFilename, TheTrimmedFlagElseTheLastElementOfThePath) {
  struct Case {
    std::string flag, path, name;
  } cases[] = {
      {"", "members.csv", "members.csv"},
      {"", "./exports/members.csv", "members.csv"},
      {"", "exports/members.csv/", "members.csv"},
      {"", "C:\\Users\\pat\\members.csv", "members.csv"},
      {"", "D:members.csv", "members.csv"},
      {"", "\\\\server\\share\\hr\\roster.csv", "roster.csv"},
      {"", "mixed/sep\\roster.csv\\\\", "roster.csv"},
      // A name that is only a drive keeps its text.
      {"", "C:", "C:"},
      {" \t ", "/tmp/members.csv", "members.csv"},
      {"  June roster.csv\n", "/tmp/members.csv", "June roster.csv"},
      {"a/b.csv", "/tmp/members.csv", "a/b.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag + " | " + c.path);
    EXPECT_EQ(csvImportFilename(c.flag, c.path), c.name);
  }
}

// Each test gets its own file under TempDir, named after the test, so tests running in parallel
// never share a file.
class ReadMembersCSVTest : public ::testing::Test {
 protected:
  // Writes the bytes in binary mode, so CR and LF reach the file unchanged, and returns the path
  // for readMembersCSV.
  std::string write(const std::string& bytes) {
    std::ofstream(path_, std::ios::binary) << bytes;
    return path_;
  }
  void TearDown() override { std::filesystem::remove(path_); }
  // ctest runs each test in a process of its own, side by side: one file per test.
  std::string path_ = ::testing::TempDir() + "/kt_members_csv_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".csv";
};

// Valid content comes back exactly as written; nothing at the start is stripped and line ends are
// not converted.
TEST_F(ReadMembersCSVTest, GivesValidUTF8ByteForByte) {
  const std::string bytes = "\xEF\xBB\xBFname\r\nZoë \"Z\"\r\n";
  auto content = readMembersCSV(write(bytes));
  ASSERT_TRUE(content.ok()) << content.error().message();
  EXPECT_EQ(*content, bytes);
}

// The message names the path, the first offending byte in hex and its zero-based offset, then
// advice. In "Zo\xEB", Z is 0 and o is 1, so the bad byte is at 2; "é" takes two bytes, putting
// 0xFF at 2 as well.
TEST_F(ReadMembersCSVTest, RefusesTheFirstByteThatIsNoUTF8) {
  struct Case {
    std::string bytes;
    std::string detail;
  } cases[] = {
      {"Zo\xEB", "invalid byte 0xEB at byte offset 2"},
      // A truncated sequence at the end, an overlong form, a lone surrogate.
      {"ok\xC3", "invalid byte 0xC3 at byte offset 2"},
      {"\xC0\xAF", "invalid byte 0xC0 at byte offset 0"},
      {"ab\xED\xA0\x80", "invalid byte 0xED at byte offset 2"},
      // Only the first bad byte is named.
      {"é\xFF\xFE", "invalid byte 0xFF at byte offset 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.detail);
    auto content = readMembersCSV(write(c.bytes));
    ASSERT_FALSE(content.ok());
    EXPECT_EQ(content.error().message(), path_ + " is not valid UTF-8: " + c.detail +
                                             " — save the file as UTF-8 and upload it again");
  }
}

// A missing file is wrapped as "reading <path>:" around an open error that repeats the path and
// gives the system's reason.
TEST_F(ReadMembersCSVTest, AMissingFileNamesThePath) {
  auto content = readMembersCSV(path_ + ".missing");
  ASSERT_FALSE(content.ok());
  EXPECT_EQ(content.error().message(),
            "reading " + path_ + ".missing: open " + path_ + ".missing: No such file or directory");
}

}  // namespace
}  // namespace kt::cmd
