// Deeply nested JSON: parsing stops at the depth limit with a parse error, and
// no tree that parses is deep enough to overflow the stack when it is copied,
// written, read into records or freed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/json_record.h"
#include "core/json_value.h"
#include "core/json_writer.h"
#include "support/json_nesting.h"

namespace kt::core::json {
namespace {

using kt::testing::nestedArrays;
using kt::testing::nestedObjects;

struct Holder {
  Value Data;
  static const Fields& jsonFields() {
    static const Fields f = fields(field<&Holder::Data>("data"));
    return f;
  }
};

TEST(JSONDepth, TheLimitIsOneThousandLevels) {
  for (const auto& text : {nestedArrays(kMaxDepth), nestedObjects(kMaxDepth)}) {
    auto v = parse(text);
    ASSERT_TRUE(v) << v.error().message();
    Value copy = *v;  // copied, compared, written and freed at the deepest accepted level
    EXPECT_EQ(copy, *v);
    auto written = write(copy);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, text);
  }
  for (const auto& text : {nestedArrays(kMaxDepth + 1), nestedObjects(kMaxDepth + 1)}) {
    auto v = parse(text);
    ASSERT_FALSE(v);
    EXPECT_EQ(v.error().message(), "invalid JSON: exceeded max nesting depth");
  }
}

TEST(JSONDepth, AnswersThatOnceCrashedAreParseErrors) {
  // 10,000 levels overflowed the stack of the sanitizer build, 300,000 that of
  // the release build, while the half-built tree was freed or copied.
  for (std::size_t levels : {10'000u, 300'000u}) {
    for (const auto& text :
         {nestedArrays(levels), nestedObjects(levels), "{\"data\":" + nestedArrays(levels) + "}"}) {
      auto v = parse(text);
      ASSERT_FALSE(v);
      EXPECT_EQ(v.error().message(), "invalid JSON: exceeded max nesting depth");
    }
    // An unclosed nest ends at the limit too, not at the end of the input.
    auto open = parse(std::string(levels, '['));
    ASSERT_FALSE(open);
    EXPECT_EQ(open.error().message(), "invalid JSON: exceeded max nesting depth");
  }
  Holder h;
  auto st = decode("{\"data\":" + nestedArrays(100'000) + "}", h);
  ASSERT_FALSE(st);
  EXPECT_EQ(st.error().message(), "invalid JSON: exceeded max nesting depth");
}

}  // namespace
}  // namespace kt::core::json
