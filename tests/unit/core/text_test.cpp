/*
 * Checks trimSpace and orDash. trimSpace strips Unicode white space from both ends, including
 * no-break space, em space, ideographic space and U+0085, but it stops at an invalid byte and
 * keeps it. orDash turns an empty or absent value into "-". A blank string counts as text, and an
 * optional integer prints in decimal, zero included.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kt::core {
namespace {

TEST(TrimSpace, UnicodeWhiteSpaceAtBothEnds) {
  struct Case {
    std::string in, want;
  } cases[] = {
      {"  a b  ", "a b"},
      {"\t\n\v\f\r x \r\n", "x"},
      {"\u00a0\u2003x\u3000\u0085", "x"},
      {"\u00e9", "\u00e9"},
      {"   ", ""},
      {"", ""},
      {"a\xff ", "a\xff"},
      {" \xe2\x80", "\xe2\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(trimSpace(c.in), c.want) << c.in;
}

TEST(OrDash, AnEmptyOrAbsentValueIsADash) {
  EXPECT_EQ(orDash(""), "-");
  EXPECT_EQ(orDash(" "), " ");
  EXPECT_EQ(orDash("x"), "x");
  EXPECT_EQ(orDash(std::optional<std::string>()), "-");
  EXPECT_EQ(orDash(std::optional<std::string>("")), "-");
  EXPECT_EQ(orDash(std::optional<std::string>(" ")), " ");
  EXPECT_EQ(orDash(std::optional<std::int64_t>()), "-");
  EXPECT_EQ(orDash(std::optional<std::int64_t>(0)), "0");
  EXPECT_EQ(orDash(std::optional<std::int64_t>(-12)), "-12");
}

}  // namespace
}  // namespace kt::core
