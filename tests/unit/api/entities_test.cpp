/*
 * Tests for StringFloat, a field type that reads a JSON number or a string holding one: the forms
 * it accepts, the forms it refuses with their exact messages, how null is read, and how it is
 * written. Summary holds one StringFloat as optional and one plain, plus a name, so the tests can
 * check both kinds of field and that decoding goes on past a bad field.
 */
#include "api/entities.h"

#include <gtest/gtest.h>

#include <optional>

namespace kt::api {
namespace {

namespace json = core::json;

struct Summary {
  std::optional<StringFloat> Average;
  StringFloat Plain;
  std::string Name;
  // average has no omitEmpty, so an empty optional is written as null; plain, with omitEmpty, is
  // left out while zero.
  static const json::Fields& jsonFields() {
    static const json::Fields f =
        json::fields(json::field<&Summary::Average>("average"),
                     json::field<&Summary::Plain>("plain", json::omitEmpty),
                     json::field<&Summary::Name>("name"));
    return f;
  }
};

// Strings may carry a sign, a leading or trailing dot and either exponent letter; the bare literal
// 1e-400 underflows to 0 instead of failing.
TEST(StringFloat, ReadsNumbersAndStringsHoldingNumbers) {
  struct Case {
    const char* json;
    double want;
  } cases[] = {
      {"3.5", 3.5},         {R"("3.5")", 3.5},    {"-2", -2},
      {R"("-2e3")", -2000}, {R"("+1.25")", 1.25}, {R"(".5")", 0.5},
      {R"("7.")", 7},       {"1e-400", 0},        {"0", 0},
      {R"("1E2")", 100},
  };
  for (const auto& c : cases) {
    Summary s;
    auto st = json::decode(std::string(R"({"average":)") + c.json + "}", s);
    ASSERT_TRUE(st.ok()) << c.json << ": " << st.error().message();
    ASSERT_TRUE(s.Average.has_value()) << c.json;
    EXPECT_EQ(s.Average->value, c.want) << c.json;
  }
}

// Blanks, a leading space, hex and words fail as syntax; NaN and the infinities fail as not
// finite; "1e400" in a string is out of range. Other JSON kinds are quoted in the message, an
// object with its keys sorted, so {"b":1,"a":[2]} shows as {"a":[2],"b":1}.
TEST(StringFloat, RefusesWhatIsNotAFiniteNumber) {
  struct Case {
    const char* json;
    const char* want;
  } cases[] = {
      {R"("  ")", R"(cannot parse "  " as float: invalid syntax)"},
      {R"("")", R"(cannot parse "" as float: invalid syntax)"},
      {R"(" 3.5")", R"(cannot parse " 3.5" as float: invalid syntax)"},
      {R"("abc")", R"(cannot parse "abc" as float: invalid syntax)"},
      {R"("0x10")", R"(cannot parse "0x10" as float: invalid syntax)"},
      {R"("NaN")", R"(cannot parse "NaN" as float: not a finite number)"},
      {R"("-Inf")", R"(cannot parse "-Inf" as float: not a finite number)"},
      {R"("infinity")", R"(cannot parse "infinity" as float: not a finite number)"},
      {R"("1e400")", R"(cannot parse "1e400" as float: value out of range)"},
      {"true", "cannot unmarshal true as float"},
      {R"({"b":1,"a":[2]})", R"(cannot unmarshal {"a":[2],"b":1} as float)"},
      {"[1]", "cannot unmarshal [1] as float"},
  };
  for (const auto& c : cases) {
    Summary s;
    auto st = json::decode(std::string(R"({"average":)") + c.json + R"(,"name":"kept"})", s);
    ASSERT_FALSE(st.ok()) << c.json;
    EXPECT_EQ(st.error().message(), c.want);
    EXPECT_EQ(s.Name, "kept");  // the rest of the record is still read
  }
}

// Unlike the string "1e400", which reaches StringFloat and gets its out-of-range message, the bare
// literal fails the whole decode.
TEST(StringFloat, NumberBeyondTheRangeFailsTheDocument) {
  // The JSON reader itself refuses such a literal, before any field sees it.
  Summary s;
  EXPECT_FALSE(json::decode(R"({"average":1e400})", s).ok());
  EXPECT_FALSE(json::decode(R"({"average":-1e400})", s).ok());
}

// Null leaves the optional empty and resets the plain field from 9 to 0.
TEST(StringFloat, NullLeavesANullableFieldAbsentAndReadsAsZeroOtherwise) {
  Summary s;
  s.Plain.value = 9;
  ASSERT_TRUE(json::decode(R"({"average":null,"plain":null})", s).ok());
  EXPECT_FALSE(s.Average.has_value());
  EXPECT_EQ(s.Plain.value, 0);
}

// By default average is written as null and plain, being zero, is left out; 1e-7 is written in
// exponent form as "1e-7".
TEST(StringFloat, IsWrittenAsAPlainNumber) {
  Summary s;
  EXPECT_EQ(*json::encode(s), R"({"average":null,"name":""})");
  s.Average = StringFloat{3.5};
  s.Plain = StringFloat{1e-7};
  EXPECT_EQ(*json::encode(s), R"({"average":3.5,"plain":1e-7,"name":""})");
}

}  // namespace
}  // namespace kt::api
