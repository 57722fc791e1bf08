/*
 * Checks the JSON writer: shortest number formatting, string escaping, failure on non-finite
 * numbers, and encoding of records described by a static jsonFields table. A record lists its
 * members with fields(field<&T::M>("key", omitEmpty)). encode then writes the keys in table order
 * and drops omitEmpty members that are empty. Absent optionals and null pointers come out as null,
 * and the keys of maps and parsed Values are sorted. encode and write return a result that is
 * checked with ok() or dereferenced, and a second argument of true asks for two-space indented
 * output.
 */
#include "core/json_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/json_record.h"

namespace kt::core::json {
namespace {

// The cases fix where exponent notation starts. 1e-7 and 1e21 get an exponent, while 0.000001 and
// 1e20 stay plain. So plain decimal covers magnitudes from 1e-6 up to just below 1e21. Exponents
// have no leading zeros, and a positive one carries an explicit +.
TEST(FormatNumber, ShortestRoundTripWithExponentOnlyAtTheEnds) {
  struct Case {
    double in;
    const char* want;
  } cases[] = {
      {75, "75"},
      {3.5, "3.5"},
      {1e-7, "1e-7"},
      {1e21, "1e+21"},
      {0.000001, "0.000001"},
      {123456789, "123456789"},
      {-0.25, "-0.25"},
      {0, "0"},
      {1e20, "100000000000000000000"},
      {0.1, "0.1"},
      {1.5e-10, "1.5e-10"},
      {-2e-7, "-2e-7"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatNumber(c.in), c.want) << c.in;
}

TEST(Writer, EscapesLikeTheBrowserSafeForm) {
  struct Case {
    std::string in;
    std::string want;
  } cases[] = {
      {"R&D <b>", R"("R\u0026D \u003cb\u003e")"},
      {"line\nnext\ttab\"q\"\\", R"("line\nnext\ttab\"q\"\\")"},
      {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
      {"\u2028\u2029", R"("\u2028\u2029")"},
      {"bad \xff byte", R"("bad \ufffd byte")"},
      {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
      {"\xe2\x82", R"("\ufffd\ufffd")"},
  };
  for (const auto& c : cases) {
    Writer w;
    w.string(c.in);
    // finish consumes the writer as an rvalue, and dereferencing its result gives the text.
    EXPECT_EQ(*std::move(w).finish(), c.want);
  }
}

// number accepts the NaN without complaint; the failure only shows when finish is called.
TEST(Writer, NaNIsAnErrorNotOutput) {
  Writer w;
  w.number(std::numeric_limits<double>::quiet_NaN());
  EXPECT_FALSE(std::move(w).finish().ok());
}

// Inner is the smallest record: a single string under the key "name". It is used nested, both as
// an optional and behind a shared pointer.
struct Inner {
  std::string Name;
  // A function-local static builds the table once, on first use, and every encode of this type
  // reads it.
  static const Fields& jsonFields() {
    static const Fields f = fields(field<&Inner::Name>("name"));
    return f;
  }
};

// Sample mixes omitEmpty members with always-written ones, so a single encode checks both rules.
struct Sample {
  std::string ID;
  std::int64_t Count = 0;
  bool Active = false;
  std::optional<std::int64_t> Position;
  std::optional<std::vector<std::string>> Tags;
  std::vector<std::string> Items;
  std::optional<Inner> Owner;
  std::map<std::string, std::int64_t> Scores;
  Value Extra;
  static const Fields& jsonFields() {
    static const Fields f = fields(
        field<&Sample::ID>("id"), field<&Sample::Count>("count", omitEmpty),
        field<&Sample::Active>("active", omitEmpty),
        field<&Sample::Position>("position", omitEmpty), field<&Sample::Tags>("tags"),
        field<&Sample::Items>("items"), field<&Sample::Owner>("owner"),
        field<&Sample::Scores>("scores", omitEmpty), field<&Sample::Extra>("extra", omitEmpty));
    return f;
  }
};

// For a default Sample only id, tags, items and owner appear. id writes "", the absent Tags and
// Owner write null, and the empty Items writes []. Count 0, Active false, the absent Position, and
// the empty Scores and Extra are all dropped by omitEmpty.
TEST(RecordWriter, KeyOrderOmitRulesNullAndEmptyLists) {
  Sample s;
  EXPECT_EQ(*encode(s), R"({"id":"","tags":null,"items":[],"owner":null})");

  s.ID = "m1";
  s.Count = 3;
  s.Active = true;
  s.Position = 0;  // present zero is sent
  s.Tags = std::vector<std::string>{};
  s.Items = {"a"};
  s.Owner = Inner{"Ada"};
  // b is inserted before a, but std::map keeps its keys ordered, so "a" is written first.
  s.Scores = {{"b", 2}, {"a", 1}};
  // Extra is parsed with z before a, and the writer sorts it so that a comes first, recursively
  // into nested values.
  s.Extra = *parse(R"({"z":1,"a":[true,null]})");
  EXPECT_EQ(*encode(s),
            R"({"id":"m1","count":3,"active":true,"position":0,"tags":[],"items":["a"],)"
            R"("owner":{"name":"Ada"},"scores":{"a":1,"b":2},"extra":{"a":[true,null],"z":1}})");
}

// Indented output puts each member on its own line with ": " after the key, while an empty list
// stays as [] on one line.
TEST(RecordWriter, IndentsByTwoBlanksAndKeepsEmptyContainersCompact) {
  Sample s;
  s.ID = "x";
  s.Tags = std::vector<std::string>{};
  EXPECT_EQ(*encode(s, true),
            "{\n  \"id\": \"x\",\n  \"tags\": [],\n  \"items\": [],\n  \"owner\": null\n}");
}

// Every member is omitEmpty and each has a different kind, so a default instance must encode to
// {}.
struct Kinds {
  bool B = false;
  std::int64_t I = 0;
  double D = 0;
  std::string S;
  std::vector<std::int64_t> L;
  std::map<std::string, std::string> M;
  Object O;
  Raw R;
  std::optional<std::string> Opt;
  std::optional<std::vector<std::string>> OptList;
  std::shared_ptr<Inner> Ptr;
  static const Fields& jsonFields() {
    static const Fields f =
        fields(field<&Kinds::B>("b", omitEmpty), field<&Kinds::I>("i", omitEmpty),
               field<&Kinds::D>("d", omitEmpty), field<&Kinds::S>("s", omitEmpty),
               field<&Kinds::L>("l", omitEmpty), field<&Kinds::M>("m", omitEmpty),
               field<&Kinds::O>("o", omitEmpty), field<&Kinds::R>("r", omitEmpty),
               field<&Kinds::Opt>("opt", omitEmpty), field<&Kinds::OptList>("opt_list", omitEmpty),
               field<&Kinds::Ptr>("ptr", omitEmpty));
    return f;
  }
};

// The same members, none left out.
struct KindsKept {
  std::map<std::string, std::string> M;
  Object O;
  Raw R;
  std::optional<std::vector<std::string>> OptList;
  std::shared_ptr<Inner> Ptr;
  static const Fields& jsonFields() {
    static const Fields f =
        fields(field<&KindsKept::M>("m"), field<&KindsKept::O>("o"), field<&KindsKept::R>("r"),
               field<&KindsKept::OptList>("opt_list"), field<&KindsKept::Ptr>("ptr"));
    return f;
  }
};

// Under omitEmpty, a present but empty optional list is dropped just like an absent one, yet a
// present empty optional string is kept. Without omitEmpty, an empty map and an empty Object write
// {}, while a default Raw, an absent optional and a null pointer write null.
TEST(RecordWriter, OmitEmptyLeavesOutEveryKindOfEmpty) {
  Kinds k;
  EXPECT_EQ(*encode(k), "{}");
  k.OptList = std::vector<std::string>{};  // present but empty: still left out
  k.M = {};
  EXPECT_EQ(*encode(k), "{}");
  k.Opt = "";  // present empty text is sent
  EXPECT_EQ(*encode(k), R"({"opt":""})");

  KindsKept kept;
  EXPECT_EQ(*encode(kept), R"({"m":{},"o":{},"r":null,"opt_list":null,"ptr":null})");
  kept.OptList = std::vector<std::string>{};
  kept.Ptr = std::make_shared<Inner>();
  // A pointer to a default Inner writes the object with its empty name, not null.
  EXPECT_EQ(*encode(kept), R"({"m":{},"o":{},"r":null,"opt_list":[],"ptr":{"name":""}})");
}

// parse keeps the last of a repeated key, so b is 3. write sorts the keys at every level and
// reprints numbers in the same shortest form: 2.50 becomes 2.5, 1E-07 becomes 1e-7 and -0.0 keeps
// its sign as -0.
TEST(ValueWriter, SortsKeysKeepsTheLastOfARepeatAndReformatsFractions) {
  auto v = parse(R"({"b":1,"a":{"y":2,"x":1},"b":3,"n":[1.0,2.50,1E-07,1e21,-0.0,0.000001]})");
  ASSERT_TRUE(v.ok());
  EXPECT_EQ(*write(*v), R"({"a":{"x":1,"y":2},"b":3,"n":[1,2.5,1e-7,1e+21,-0,0.000001]})");
  EXPECT_EQ(*write(*v, true),
            "{\n  \"a\": {\n    \"x\": 1,\n    \"y\": 2\n  },\n  \"b\": 3,\n"
            "  \"n\": [\n    1,\n    2.5,\n    1e-7,\n    1e+21,\n    -0,\n    0.000001\n  ]\n}");
  // Both the floating and the integer constructor print without a fraction or an exponent.
  EXPECT_EQ(*write(Value::number(123456789)), "123456789");
  EXPECT_EQ(*write(Value::integer(-42)), "-42");
}

// One infinite double fails the whole encode, and the message names the value as +Inf.
TEST(Writer, InfinityIsAnErrorToo) {
  Kinds k;
  k.D = std::numeric_limits<double>::infinity();
  auto text = encode(k);
  ASSERT_FALSE(text.ok());
  EXPECT_EQ(text.error().message(), "json: unsupported value: +Inf");
}

}  // namespace
}  // namespace kt::core::json
