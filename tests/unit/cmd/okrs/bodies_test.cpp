/*
 * Tests the helpers the OKR commands use to read request bodies and check flag text. intFromBody
 * reads a field as a clamped 64-bit integer, and intSentFromBody returns a value only when that
 * reading is non-zero or the field is itself a zero. stringFromBody and bodyHolds read a field's
 * text and whether it is present. keyResultType maps a type word to one of two codes, and
 * wholeNumberFlag checks integer flag text. keyResultUpdatesFromFlag turns --key-result-updates
 * text, given as a list or an object, into one object of key result IDs to values and reports the
 * notes it had to drop.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cmd/okrs/okrs.h"
#include "core/json_record.h"
#include "core/json_value.h"

namespace kt::cmd {
namespace {

namespace json = core::json;

// When the text does not parse, a non-fatal failure is recorded and an empty Body is returned, so
// every later lookup sees its key as absent.
Body parsed(std::string_view text) {
  auto v = json::parse(text);
  EXPECT_TRUE(v.ok()) << text;
  return v ? *v : Body{};
}

// JSON numbers are cut toward zero: 200.9 gives 200 and -3.7 gives -3. A text counts only if it is
// a whole number with an optional sign, so "+12" gives 12, while "200.5", " 5", "1,000" and ""
// give 0. Values out of range clamp to INT64_MAX or INT64_MIN, and that includes 1e300. Booleans,
// null, lists and missing keys give 0.
TEST(IntFromBody, ReadsNumbersAndTextsHoldingWholeNumbers) {
  const Body body = parsed(R"({"text":"200","fraction_text":"200.5","negative":"-7",
    "plus":"+12","fraction":200.9,"negative_fraction":-3.7,"integer":42,"yes":true,
    "null":null,"blank":" 5","empty":"","separated":"1,000","huge":"99999999999999999999",
    "tiny":"-99999999999999999999","big_number":1e300,"list":[1]})");
  struct Case {
    std::string key;
    std::int64_t want;
  } cases[] = {
      {"text", 200},       {"fraction_text", 0},
      {"negative", -7},    {"plus", 12},
      {"fraction", 200},   {"negative_fraction", -3},
      {"integer", 42},     {"yes", 0},
      {"null", 0},         {"absent", 0},
      {"blank", 0},        {"empty", 0},
      {"separated", 0},    {"huge", INT64_MAX},
      {"tiny", INT64_MIN}, {"big_number", INT64_MAX},
      {"list", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(intFromBody(body, c.key), c.want) << c.key;
  // An empty Body holds no keys, so every key reads as 0.
  EXPECT_EQ(intFromBody(Body{}, "text"), 0);
}

// A request that leaves 0 out sends a 0 only when the body holds a zero of its
// own; a value that merely reads as 0 is left out, so it never writes a 0 over
// the stored value.
TEST(IntSentFromBody, SendsAZeroOnlyWhenTheValueIsItselfZero) {
  const Body body = parsed(R"({"zero":0,"zero_fraction":0.0,"negative_zero":-0.0,
    "zero_text":"0","signed_zero_text":"-0","padded_zero_text":"+00","text":"200",
    "fraction":200.7,"integer":42,"negative":-3,"separated":"1,000","fraction_text":"200.5",
    "small_fraction":0.4,"small_negative_fraction":-0.7,"empty":"","blank_zero":" 0",
    "yes":true,"no":false,"list":[],"object":{},"null":null,"huge":"99999999999999999999"})");
  using Sent = std::optional<std::int64_t>;
  // A zero of its own is a number equal to zero, including -0.0, or a text of a sign and zeros
  // only, such as "-0" or "+00". 0.4 and -0.7 are cut to 0 but are not zero themselves, so nothing
  // is sent. A text with a leading blank, " 0", is not a zero text.
  struct Case {
    std::string key;
    Sent want;
  } cases[] = {
      // Zeros of their own.
      {"zero", 0},
      {"zero_fraction", 0},
      {"negative_zero", 0},
      {"zero_text", 0},
      {"signed_zero_text", 0},
      {"padded_zero_text", 0},
      // Values other than 0, as intFromBody reads them.
      {"text", 200},
      {"fraction", 200},
      {"integer", 42},
      {"negative", -3},
      {"huge", INT64_MAX},
      // Values that only read as 0.
      {"separated", std::nullopt},
      {"fraction_text", std::nullopt},
      {"small_fraction", std::nullopt},
      {"small_negative_fraction", std::nullopt},
      {"empty", std::nullopt},
      {"blank_zero", std::nullopt},
      {"yes", std::nullopt},
      {"no", std::nullopt},
      {"list", std::nullopt},
      {"object", std::nullopt},
      {"null", std::nullopt},
      {"absent", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(intSentFromBody(body, c.key), c.want) << c.key;
  // An empty Body has no "zero" key, so nothing is sent.
  EXPECT_EQ(intSentFromBody(Body{}, "zero"), std::nullopt);
}

// Texts come back unchanged. Numbers take their shortest form, so 42.0 gives "42". Booleans become
// their words, and a list is written back as compact JSON. bodyHolds treats null the same as a
// missing key.
TEST(StringFromBody, GivesTextsAndTheDefaultFormOfOtherValues) {
  const Body body = parsed(R"({"text":"Weekly users","number":42,"whole":42.0,"fraction":2.5,
    "yes":true,"no":false,"null":null,"list":["a",1]})");
  struct Case {
    std::string key, want;
  } cases[] = {
      {"text", "Weekly users"}, {"number", "42"}, {"whole", "42"}, {"fraction", "2.5"},
      {"yes", "true"},          {"no", "false"},  {"null", ""},    {"absent", ""},
      {"list", R"(["a",1])"},
  };
  for (const auto& c : cases) EXPECT_EQ(stringFromBody(body, c.key), c.want) << c.key;
  EXPECT_TRUE(bodyHolds(body, "number"));
  EXPECT_FALSE(bodyHolds(body, "null"));
  EXPECT_FALSE(bodyHolds(body, "absent"));
}

// The code is 20 only for the exact lower-case words "bool", "binary" and "boolean". Every other
// word gives 10, including the empty word, "Boolean", " bool" and "booleans".
TEST(KeyResultType, OnlyTheThreeYesNoWordsInLowerCaseAreBoolean) {
  for (const char* word : {"bool", "binary", "boolean"}) EXPECT_EQ(keyResultType(word), 20) << word;
  for (const char* word :
       {"", "number", "percentage", "currency", "Boolean", " bool", "booleans"}) {
    EXPECT_EQ(keyResultType(word), 10) << word;
  }
}

// Only an optional "-" followed by decimal digits, within the int64 range, is accepted. "200.0" is
// refused even though its value is whole, and 9223372036854775808 is INT64_MAX + 1. The error
// names the flag with its "--" and quotes the text exactly as given.
TEST(WholeNumberFlag, RefusesAnythingButAWholeNumberWithTheFlagsName) {
  EXPECT_EQ(*wholeNumberFlag("target-value", "200"), 200);
  EXPECT_EQ(*wholeNumberFlag("target-value", "0"), 0);
  EXPECT_EQ(*wholeNumberFlag("start-value", "-15"), -15);
  EXPECT_EQ(*wholeNumberFlag("start-value", "9223372036854775807"), INT64_MAX);
  struct Case {
    std::string text, message;
  } cases[] = {
      {"200.5", R"(invalid --target-value "200.5": must be a whole number)"},
      {"200.0", R"(invalid --target-value "200.0": must be a whole number)"},
      {"", R"(invalid --target-value "": must be a whole number)"},
      {"2e3", R"(invalid --target-value "2e3": must be a whole number)"},
      {" 5", R"(invalid --target-value " 5": must be a whole number)"},
      {"-", R"(invalid --target-value "-": must be a whole number)"},
      // Beyond 64 bits it could only be sent as some other number.
      {"9223372036854775808",
       R"(invalid --target-value "9223372036854775808": must be a whole number)"},
  };
  for (const auto& c : cases) {
    auto r = wholeNumberFlag("target-value", c.text);
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_EQ(r.error().message(), c.message);
  }
}

// If encoding fails, the marker text takes the place of the JSON, so the failure shows up in the
// comparison that follows.
std::string compact(const Body& v) {
  auto text = json::encode(v);
  return text ? *text : "<unencodable>";
}

// Each list entry becomes a key_result_id → value pair. The text "12.5" becomes the number 12.5,
// and 12345678901234567890, which is beyond int64, stays exact. The note on kr-3 cannot be carried
// into the object, so its ID is reported in droppedNotes.
TEST(KeyResultUpdatesFromFlag, AListBecomesTheObjectOfIDsToValues) {
  auto r = keyResultUpdatesFromFlag(
      R"([{"key_result_id":"kr-2","value":1500},{"key_result_id":"kr-1","value":"12.5"},
          {"key_result_id":"kr-3","value":12345678901234567890,"note":"big"}])");
  ASSERT_TRUE(r.ok()) << r.error().message();
  // A large integer stays exact; a text holding a number becomes that number.
  // (JSON objects are written with their keys in order.)
  EXPECT_EQ(compact(r->object), R"({"kr-1":12.5,"kr-2":1500,"kr-3":12345678901234567890})");
  EXPECT_THAT(r->droppedNotes, ::testing::ElementsAre("kr-3"));

  auto empty = keyResultUpdatesFromFlag("[]");
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(compact(empty->object), "{}");
}

// An object is passed on as given, even a non-numeric text such as "anything", and no notes are
// reported.
TEST(KeyResultUpdatesFromFlag, AnObjectPassesThroughUnchanged) {
  auto r = keyResultUpdatesFromFlag(R"({"kr-1": 3, "kr-2": "anything"})");
  ASSERT_TRUE(r.ok()) << r.error().message();
  EXPECT_EQ(compact(r->object), R"({"kr-1":3,"kr-2":"anything"})");
  EXPECT_TRUE(r->droppedNotes.empty());
}

// Updates are counted from 1 in the messages, and an ID that is missing, not a text, or empty gets
// the same message. A value must be a number or a text holding one; "lots", true and "NaN" are all
// refused.
TEST(KeyResultUpdatesFromFlag, RefusesWhatCannotBecomeTheObject) {
  struct Case {
    std::string text, message;
  } cases[] = {
      {"[{", "invalid --key-result-updates JSON: "},
      {"42",
       "invalid --key-result-updates: expected a JSON list of {key_result_id, value} updates or "
       "an object of key result IDs to values, not number"},
      {"null",
       "invalid --key-result-updates: expected a JSON list of {key_result_id, value} updates or "
       "an object of key result IDs to values, not null"},
      {R"([{"key_result_id":"kr-1","value":1},"kr-2"])",
       "invalid --key-result-updates: update 2 is not an object"},
      {R"([{"value":1}])", "invalid --key-result-updates: update 1 has no key_result_id"},
      {R"([{"key_result_id":7,"value":1}])",
       "invalid --key-result-updates: update 1 has no key_result_id"},
      {R"([{"key_result_id":"","value":1}])",
       "invalid --key-result-updates: update 1 has no key_result_id"},
      {R"([{"key_result_id":"kr-1"}])",
       "invalid --key-result-updates: update 1 (kr-1) needs a numeric value"},
      {R"([{"key_result_id":"kr-1","value":"lots"}])",
       "invalid --key-result-updates: update 1 (kr-1) needs a numeric value"},
      {R"([{"key_result_id":"kr-1","value":true}])",
       "invalid --key-result-updates: update 1 (kr-1) needs a numeric value"},
      {R"([{"key_result_id":"kr-1","value":"NaN"}])",
       "invalid --key-result-updates: update 1 (kr-1) needs a numeric value"},
      // The object can hold one value per key result: a second would be lost.
      {R"([{"key_result_id":"kr-1","value":1},{"key_result_id":"kr-1","value":2}])",
       "invalid --key-result-updates: key result kr-1 is given twice"},
  };
  for (const auto& c : cases) {
    auto r = keyResultUpdatesFromFlag(c.text);
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_THAT(r.error().message(), ::testing::StartsWith(c.message)) << c.text;
    // The message for a syntax error goes on with the parser's own text, so only its prefix is
    // fixed. Every other message must match in full.
    if (!c.message.ends_with(": ")) {
      EXPECT_EQ(r.error().message(), c.message);
    }
  }
}

}  // namespace
}  // namespace kt::cmd
