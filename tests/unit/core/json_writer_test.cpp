#include "core/json_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/json_record.h"

namespace kt::core::json {
namespace {

TEST(FormatNumber, ShortestRoundTripWithExponentOnlyAtTheEnds) {
  struct Case {
    double in;
    const char* want;
  } cases[] = {
      {75, "75"},           {3.5, "3.5"},           {1e-7, "1e-7"},   {1e21, "1e+21"},
      {0.000001, "0.000001"}, {123456789, "123456789"}, {-0.25, "-0.25"}, {0, "0"},
      {1e20, "100000000000000000000"}, {0.1, "0.1"}, {1.5e-10, "1.5e-10"}, {-2e-7, "-2e-7"},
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
    EXPECT_EQ(*std::move(w).finish(), c.want);
  }
}

TEST(Writer, NaNIsAnErrorNotOutput) {
  Writer w;
  w.number(std::numeric_limits<double>::quiet_NaN());
  EXPECT_FALSE(std::move(w).finish().ok());
}

struct Inner {
  std::string Name;
  static const Fields& jsonFields() {
    static const Fields f = fields(field<&Inner::Name>("name"));
    return f;
  }
};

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
        field<&Sample::Active>("active", omitEmpty), field<&Sample::Position>("position", omitEmpty),
        field<&Sample::Tags>("tags"), field<&Sample::Items>("items"),
        field<&Sample::Owner>("owner"), field<&Sample::Scores>("scores", omitEmpty),
        field<&Sample::Extra>("extra", omitEmpty));
    return f;
  }
};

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
  s.Scores = {{"b", 2}, {"a", 1}};
  s.Extra = *parse(R"({"z":1,"a":[true,null]})");
  EXPECT_EQ(*encode(s),
            R"({"id":"m1","count":3,"active":true,"position":0,"tags":[],"items":["a"],)"
            R"("owner":{"name":"Ada"},"scores":{"a":1,"b":2},"extra":{"a":[true,null],"z":1}})");
}

TEST(RecordWriter, IndentsByTwoBlanksAndKeepsEmptyContainersCompact) {
  Sample s;
  s.ID = "x";
  s.Tags = std::vector<std::string>{};
  EXPECT_EQ(*encode(s, true), "{\n  \"id\": \"x\",\n  \"tags\": [],\n  \"items\": [],\n  \"owner\": null\n}");
}

}  // namespace
}  // namespace kt::core::json
