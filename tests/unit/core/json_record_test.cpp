/*
 * Tests that decode fills a plain struct from a JSON object through the struct's static jsonFields
 * table, and that encode writes the struct back out. The table is built from field<&Member>(key)
 * entries, and its order decides two things: which field a key lands in, and the order in which
 * encode writes the keys. Matching works in two passes. An exact key is tried first; failing that,
 * the first field that matches ignoring case wins. A member whose type does not fit its value is
 * skipped, the rest still read, and only the first mismatch is reported. Object and Raw members
 * keep large numbers exactly.
 */
#include "core/json_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt::core::json {
namespace {

// Nested record, reached through Row's optional Owner, so that an error inside it is named by a
// dotted path such as owner.name.
struct Person {
  std::string Name;
  // The table is built once, on the first call, in a function-local static, and the returned
  // reference stays valid for the rest of the program.
  static const Fields& jsonFields() {
    static const Fields f = fields(field<&Person::Name>("name"));
    return f;
  }
};

// "name" and "NAME" differ only in case, which exercises the exact-before-folded rule. Small is
// 32-bit, so range checks are per member rather than fixed at int64.
struct Row {
  std::string Name;
  std::string NameUpper;
  std::int64_t Count = 0;
  std::int32_t Small = 0;
  bool Flag = false;
  double Ratio = 0;
  std::optional<std::int64_t> Next;
  std::vector<std::string> Tags;
  std::optional<Person> Owner;
  Object Extra;
  Raw Answers;
  Value Any;
  static const Fields& jsonFields() {
    // Encode writes keys in this order: name, NAME, count, and so on. An empty omitEmpty member is
    // left out, so a default Answers never appears in the output, while Next, Tags and Owner are
    // written as null, [] and null.
    static const Fields f =
        fields(field<&Row::Name>("name"), field<&Row::NameUpper>("NAME"),
               field<&Row::Count>("count"), field<&Row::Small>("small"), field<&Row::Flag>("flag"),
               field<&Row::Ratio>("ratio"), field<&Row::Next>("next"), field<&Row::Tags>("tags"),
               field<&Row::Owner>("owner"), field<&Row::Extra>("extra", omitEmpty),
               field<&Row::Answers>("answers", omitEmpty), field<&Row::Any>("any", omitEmpty));
    return f;
  }
};

TEST(RecordReader, ExactKeyWinsOverCaseInsensitiveMatch) {
  Row r;
  // "unknown" has no field and is skipped, even though its value nests an array.
  ASSERT_TRUE(
      decode(R"({"NAME":"upper","Name":"folded","COUNT":4,"unknown":{"x":[1,2]}})", r).ok());
  EXPECT_EQ(r.NameUpper, "upper");  // exact match, though "name" comes first
  EXPECT_EQ(r.Name, "folded");      // no exact match: the first that matches ignoring case
  EXPECT_EQ(r.Count, 4);
}

TEST(RecordReader, FieldSearchKeepsTheListOrderRule) {
  // Row's list holds "name" and "NAME"; the second list holds one key twice
  // (the first field of it wins) and keys that differ only in length.
  const Fields odd({{.key = "id"}, {.key = "Kind"}, {.key = "id"}, {.key = "ids"}, {.key = ""}});
  struct Case {
    const Fields* list;
    std::string_view key;
    int want;  // position in the list, -1 for none
  } cases[] = {
      {&Row::jsonFields(), "name", 0},   {&Row::jsonFields(), "NAME", 1},
      {&Row::jsonFields(), "Name", 0},   {&Row::jsonFields(), "COUNT", 2},
      {&Row::jsonFields(), "names", -1}, {&Row::jsonFields(), "nam", -1},
      {&Row::jsonFields(), "", -1},      {&Row::jsonFields(), "a-key-longer-than-any", -1},
      {&odd, "id", 0},                   {&odd, "ID", 0},
      {&odd, "kind", 1},                 {&odd, "IDS", 3},
      {&odd, "", 4},                     {&odd, "i", -1},
  };
  for (const auto& c : cases) {
    // Pointers are compared, so the test checks which table entry is returned, not merely that an
    // entry with an equal key is found.
    const FieldInfo* f = c.list->find(c.key);
    const FieldInfo* want = c.want < 0 ? nullptr : &c.list->list()[static_cast<std::size_t>(c.want)];
    EXPECT_EQ(f, want) << "key \"" << c.key << "\"";
  }
}

TEST(RecordReader, KeysInAnyOrderReadTheSameRecord) {
  // Six members permuted give 720 documents. In every one, "NAME" must still reach NameUpper and
  // "Name" must still fold to Name, whichever of the two comes first.
  const std::vector<std::string> members = {R"("count":3)", R"("NAME":"upper")",
                                            R"("Name":"folded")", R"("tags":["a"])",
                                            R"("flag":true)", R"("unknown":1)"};
  std::vector<std::size_t> order = {0, 1, 2, 3, 4, 5};
  do {
    std::string doc = "{";
    // doc.size() > 1 means something follows the opening brace, so a comma is needed before the
    // next member.
    for (std::size_t i : order) doc += (doc.size() > 1 ? "," : "") + members[i];
    doc += "}";
    Row r;
    ASSERT_TRUE(decode(doc, r).ok()) << doc;
    EXPECT_EQ(r.Count, 3) << doc;
    EXPECT_EQ(r.NameUpper, "upper") << doc;
    EXPECT_EQ(r.Name, "folded") << doc;
    EXPECT_EQ(r.Tags, std::vector<std::string>{"a"}) << doc;
    EXPECT_TRUE(r.Flag) << doc;
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(RecordReader, NullAndMissingLeaveZeroValues) {
  Row r;
  // Null leaves a member at its default, the same as leaving the key out.
  ASSERT_TRUE(
      decode(R"({"name":null,"count":null,"flag":null,"next":null,"tags":null,"owner":null})", r)
          .ok());
  EXPECT_EQ(r.Name, "");
  EXPECT_EQ(r.Count, 0);
  EXPECT_FALSE(r.Flag);
  EXPECT_FALSE(r.Next.has_value());
  EXPECT_TRUE(r.Tags.empty());
  EXPECT_FALSE(r.Owner.has_value());

  Row present;
  ASSERT_TRUE(decode(R"({"next":0,"owner":{"name":"Ada"}})", present).ok());
  // Next becomes an engaged optional holding 0, which is different from the nullopt that null
  // gives.
  EXPECT_EQ(present.Next, 0);  // present zero is not absent
  EXPECT_EQ(present.Owner->Name, "Ada");
}

TEST(RecordReader, IntegerFieldsTakeOnlyWholeNumberLiterals) {
  struct Case {
    const char* json;
    bool ok;
    std::int64_t want;
  } cases[] = {
      {"12", true, 12},
      {"-9223372036854775808", true, INT64_MIN},
      {"9223372036854775807", true, INT64_MAX},
      {"0", true, 0},
      {"1.0", false, 0},
      {"1e3", false, 0},
      {"-0.5", false, 0},
      {"9223372036854775808", false, 0},
      {R"("12")", false, 0},
      {"true", false, 0},
  };
  for (const auto& c : cases) {
    Row r;
    auto st = decode(std::string(R"({"count":)") + c.json + "}", r);
    EXPECT_EQ(st.ok(), c.ok) << c.json;
    EXPECT_EQ(r.Count, c.want) << c.json;
  }
  Row r;
  // 2147483648 fits int64 but not int32, so the check uses the member's own type.
  EXPECT_FALSE(decode(R"({"small":2147483648})", r).ok());  // beyond the member's own range
  EXPECT_TRUE(decode(R"({"small":-2147483648})", r).ok());
}

TEST(RecordReader, MismatchSkipsOneFieldReadsTheRestAndReportsTheFirst) {
  Row r;
  // count fails and stays 0. flag receives 1, which is not a boolean, so it stays false. In tags,
  // only the element 2 is replaced by an empty string, and "a" and "c" are read. ratio, after all
  // these failures, is still read.
  auto st = decode(R"({"count":"seven","name":"kept","flag":1,"tags":["a",2,"c"],"ratio":0.5})", r);
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.error().message(), "json: cannot unmarshal string into field count of type integer");
  EXPECT_EQ(r.Count, 0);
  EXPECT_EQ(r.Name, "kept");
  EXPECT_FALSE(r.Flag);
  EXPECT_EQ(r.Tags, (std::vector<std::string>{"a", "", "c"}));
  EXPECT_EQ(r.Ratio, 0.5);

  Row nested;
  st = decode(R"({"owner":{"name":5}})", nested);
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.error().message(),
            "json: cannot unmarshal number 5 into field owner.name of type string");
}

TEST(RecordReader, RefusesDocumentsThatAreNotJSON) {
  Row r;
  EXPECT_EQ(decode("{", r).error().message(), "unexpected end of JSON input");
  EXPECT_EQ(decode("", r).error().message(), "unexpected end of JSON input");
  EXPECT_FALSE(decode(R"({"name":"a"} x)", r).ok());
  EXPECT_TRUE(decode(R"({"name":"a"} x)", r, ParseOptions{.allowTrailing = true}).ok());
  EXPECT_FALSE(decode("[1,2]", r).ok());  // not an object
}

TEST(FreeForm, IntegersBeyondDoublePrecisionAreWrittenBackExactly) {
  Row r;
  const char* doc =
      R"({"extra":{"big":9007199254740993,"huge":123456789012345678901234567890,)"
      R"("neg":-9223372036854775809,"f":1.50,"e":1E-07,"z":null},"any":[18446744073709551617,2.0]})";
  ASSERT_TRUE(decode(doc, r).ok());
  EXPECT_EQ(*encode(r),
            R"({"name":"","NAME":"","count":0,"small":0,"flag":false,"ratio":0,"next":null,)"
            R"("tags":[],"owner":null,"extra":{"big":9007199254740993,"e":1e-7,"f":1.5,)"
            R"("huge":123456789012345678901234567890,"neg":-9223372036854775809,"z":null},)"
            R"("any":[18446744073709551617,2]})");
}

TEST(RawJSON, KeepsTheValueAsItCame) {
  Row r;
  ASSERT_TRUE(
      decode(R"({"answers":{"q2":[1, 2.50, 12345678901234567890],"q1":{"b":true,"a":"x<y"}}})", r)
          .ok());
  EXPECT_EQ(r.Answers.text,
            R"({"q2":[1,2.50,12345678901234567890],"q1":{"b":true,"a":"x\u003cy"}})");
  Row out;
  out.Answers = r.Answers;
  auto text = encode(out);
  ASSERT_TRUE(text.ok());
  EXPECT_NE(text->find(
                R"("answers":{"q2":[1,2.50,12345678901234567890],"q1":{"b":true,"a":"x\u003cy"}})"),
            std::string::npos)
      << *text;

  Row bad;
  bad.Answers.text = "{not json";
  // Encode checks Raw text when writing, so a Raw holding text that is not JSON fails the whole
  // encode.
  EXPECT_FALSE(encode(bad).ok());
}

}  // namespace
}  // namespace kt::core::json
