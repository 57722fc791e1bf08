// Reading texts that a platform broke (a lone surrogate escape, bytes that are
// not UTF-8) with U+FFFD in each broken place, while everything else about
// the document reads, or fails, as it does without that leniency.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json_tape.h"
#include "core/json_value.h"
#include "core/json_writer.h"

namespace kt::core::json {
namespace {

using namespace std::string_literals;

const ParseOptions kStrict{};
const ParseOptions kLenient{.repairTexts = true};

// U+FFFD in UTF-8.
const std::string R = "\xef\xbf\xbd";

Value list(std::string s) {
  return Value(Array{Value(std::move(s))});
}

TEST(JSONOddTexts, EachBrokenPieceOfATextReadsAsUFFFD) {
  struct Case {
    const char* name;
    std::string text;
    Value want;
  } cases[] = {
      {"lone high surrogate", R"(["Ann \ud83d"])", list("Ann " + R)},
      {"lone low surrogate", R"(["\udc00x"])", list(R + "x")},
      {"high, then high and low", R"(["\ud83d\ud83d\ude00"])", list(R + "\xf0\x9f\x98\x80")},
      {"two highs", R"(["\udbff\udbff"])", list(R + R)},
      {"high, then an escaped letter", R"(["\ud800\u0041"])", list(R + "A")},
      {"high at the end of the string", R"(["a\udbff"])", list("a" + R)},
      {"high before an escaped backslash", R"(["\ud83d\\ude00"])", list(R + "\\ude00")},
      {"upper-case hex digits", R"(["\uD83D!"])", list(R + "!")},
      {"escaped low after raw text", "[\"caf\xc3\xa9\\udc00\"]", list("caf\xc3\xa9" + R)},
      {"escaped low after a raw emoji", "[\"\xf0\x9f\x98\x80\\udc00\"]",
       list("\xf0\x9f\x98\x80" + R)},
      {"raw 0xFF", "[\"Ann \xff\"]", list("Ann " + R)},
      // Like the writer: each byte that starts no well-formed sequence is one U+FFFD.
      {"a three-byte sequence cut short", "[\"\xe2\x82\"]", list(R + R)},
      {"an emoji cut after three bytes", "[\"Ann \xf0\x9f\x98\"]", list("Ann " + R + R + R)},
      {"overlong form", "[\"\xc0\xaf\"]", list(R + R)},
      {"surrogate encoded as raw UTF-8", "[\"\xed\xa0\x80\"]", list(R + R + R)},
      {"beyond U+10FFFF", "[\"\xf4\x90\x80\x80\"]", list(R + R + R + R)},
      {"raw byte in a key", "{\"k\xff\":1}", Value(Members{{"k" + R, Value::integer(1)}})},
      {"lone surrogate in a key", R"({"\udc00":"v"})", Value(Members{{R, Value("v")}})},
      {"the rest of the document as it stands",
       "{\"data\":[{\"name\":\"Zo\\u00eb \\ud83d\",\"n\":1.50},\"b\xfe\",null],\"x\":true}",
       Value(
           Members{{"data", Value(Array{Value(Members{{"name", Value("Zo\xc3\xab " + R)},
                                                      {"n", Value(*Number::fromLiteral("1.50"))}}),
                                        Value("b" + R), Value()})},
                   {"x", Value(true)}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the leniency the document fails: each case is a broken text.
    EXPECT_FALSE(parse(c.text, kStrict).ok());
    auto value = parse(c.text, kLenient);
    ASSERT_TRUE(value) << value.error().message();
    EXPECT_EQ(*value, c.want);
    // The road of every answer: the tape, which the fast parser declines.
    auto tape = parseTape(c.text, kLenient);
    ASSERT_TRUE(tape) << tape.error().message();
    EXPECT_EQ(tape->root().toValue(), c.want);
  }
}

// A text holding bytes that are not UTF-8 reads as the writer writes it.
TEST(JSONOddTexts, ABrokenTextReadsAsTheWriterWritesIt) {
  for (const std::string& bytes : {"Ann \xff"s, "\xe2\x82"s, "\xf0\x9f\x98!"s, "\xc0\xaf"s,
                                   "\xed\xa0\x80"s, "a\xff\xfe\xf4\x90\x80\x80z"s}) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    auto written = write(Value(bytes));
    ASSERT_TRUE(written);
    auto asWritten = parse(*written, kStrict);
    ASSERT_TRUE(asWritten) << asWritten.error().message();
    auto asSent = parse("\"" + bytes + "\"", kLenient);
    ASSERT_TRUE(asSent) << asSent.error().message();
    EXPECT_EQ(*asSent, *asWritten);
  }
}

TEST(JSONOddTexts, WellFormedTextsReadUnchanged) {
  for (
      const std::string& text :
      {R"(["\ud83d\ude00","\uDBFF\uDFFF","\\ud83d","\\\ud83d\ude00"])"s,
       "{\"\xe5\x90\x8d\":\"Zo\xc3\xab \xf0\x9f\x98\x80 \xef\xbf\xbd\",\"e\":\"\\u0000\\n\\\"\"}"s}) {
    SCOPED_TRACE(text);
    auto strict = parse(text, kStrict);
    ASSERT_TRUE(strict) << strict.error().message();
    auto lenient = parse(text, kLenient);
    ASSERT_TRUE(lenient) << lenient.error().message();
    EXPECT_EQ(*lenient, *strict);
  }
}

// What is wrong outside the texts fails exactly as it does without the
// leniency: the same message.
TEST(JSONOddTexts, ADocumentThatIsNotJSONFailsWithTheSameError) {
  struct Case {
    const char* name;
    std::string text;
    ParseOptions strict;
  } cases[] = {
      {"a raw byte outside any string", "[1,\xff]", {}},
      {"a raw byte after the document's end", "[1] \xff", {}},
      {"a raw byte between key and value", "{\"a\"\xff:1}", {}},
      {"truncated", R"({"data":[{"id":"m1",)", {}},
      {"HTML", "<html><body>Welcome</body></html>", {}},
      {"trailing garbage", R"({"a":1} x)", {}},
      {"a raw control character in a string", "[\"a\x01\"]", {}},
      {"a bad escape", R"(["\x41"])", {}},
      {"nothing", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto strict = parse(c.text, kStrict);
    ASSERT_FALSE(strict);
    auto lenient = parse(c.text, kLenient);
    ASSERT_FALSE(lenient);
    EXPECT_EQ(lenient.error().message(), strict.error().message());
  }
}

// A broken text does not hide what else is wrong with the document: it fails
// with the error of that fault.
TEST(JSONOddTexts, ABrokenTextInADocumentThatIsNotJSONFailsWithTheOtherFault) {
  const std::string syntax = "invalid JSON: parse error at line 1, column ";
  struct Case {
    const char* name;
    std::string text;
    std::string error;
  } cases[] = {
      {"truncated after the text", R"({"a":"\ud83d","b":)", "unexpected end of JSON input"},
      // Columns count the repaired text, where U+FFFD takes three bytes.
      {"cut inside the text", "[\"Ann \xff",
       syntax + "10: syntax error while parsing value - invalid string: missing closing quote; "
                "last read: '\"Ann \xef\xbf\xbd'"},
      {"trailing garbage after the text", "[\"\\ud83d\"] x",
       syntax + "12: syntax error while parsing value - invalid literal; last read: "
                "'\"\\ufffd\"] x'; expected end of input"},
      {"a bad escape after a lone surrogate", R"(["\ud83d\uZZZZ"])",
       syntax + "11: syntax error while parsing value - invalid string: '\\u' must be followed "
                "by 4 hex digits; last read: '\"\\ufffd\\uZ'"},
      {"a raw byte outside any string after the text", "[\"\\ud83d\",\xff]",
       syntax + "11: syntax error while parsing value - invalid literal; last read: "
                "'\"\\ufffd\",\xff'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto lenient = parse(c.text, kLenient);
    ASSERT_FALSE(lenient);
    EXPECT_EQ(lenient.error().message(), c.error);
  }
}

// Without the leniency (the user's --data, stored files) a broken text fails
// the document as before.
TEST(JSONOddTexts, StrictReadingRefusesABrokenText) {
  const std::string syntax = "invalid JSON: parse error at line 1, column ";
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {R"(["Ann \ud83d"])",
       syntax + "13: syntax error while parsing value - invalid string: surrogate "
                "U+D800..U+DBFF must be followed by U+DC00..U+DFFF; last read: '\"Ann \\ud83d\"'"},
      {"[\"Ann \xff\"]",
       syntax + "7: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; "
                "last read: '\"Ann \xff'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto strict = parse(c.text);
    ASSERT_FALSE(strict);
    EXPECT_EQ(strict.error().message(), c.error);
  }
}

}  // namespace
}  // namespace kt::core::json
