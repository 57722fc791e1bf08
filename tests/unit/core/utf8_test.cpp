/*
 * Checks the UTF-8 helpers. firstInvalidUTF8 gives the byte index where decoding first fails, or
 * npos, and isValidUTF8 agrees with it. Truncated, overlong, surrogate, above-U+10FFFF and lone
 * continuation bytes all count as invalid. replaceInvalidUTF8 writes U+FFFD for each bad byte, and
 * truncateUTF8 cuts at a byte limit without splitting a character. appendRune and decodeRune
 * convert single code points.
 */
#include "core/utf8.h"

#include <gtest/gtest.h>

namespace kt::core {
namespace {

TEST(UTF8, FindsTheFirstInvalidByte) {
  struct Case {
    std::string in;
    std::size_t want;
  } cases[] = {
      {"", std::string::npos},
      {"plain", std::string::npos},
      {"caf\xc3\xa9 \xf0\x9f\x98\x80", std::string::npos},
      {"ab\xff", 2},
      {"\xc3", 0},              // truncated
      {"x\xc0\xaf", 1},         // overlong "/"
      {"\xed\xa0\x80", 0},      // surrogate
      {"\xf4\x90\x80\x80", 0},  // above U+10FFFF
      {"ok\xe2\x82z", 2},       // cut short by an ASCII byte
      {"\x80", 0},              // lone continuation
  };
  for (const auto& c : cases) {
    EXPECT_EQ(firstInvalidUTF8(c.in), c.want) << c.in;
    EXPECT_EQ(isValidUTF8(c.in), c.want == std::string::npos) << c.in;
  }
}

TEST(UTF8, ReplacesEachInvalidByte) {
  EXPECT_EQ(replaceInvalidUTF8("a\xff-"), "a\xef\xbf\xbd-");
  EXPECT_EQ(replaceInvalidUTF8("\xe2\x82"), "\xef\xbf\xbd\xef\xbf\xbd");
  EXPECT_EQ(replaceInvalidUTF8("caf\xc3\xa9"), "caf\xc3\xa9");
}

// With a limit of 3, adding the first byte of é would split it, so only "ab" stays. A limit of 4
// takes é whole, and 5 and 6 still stop before the three-byte ✓.
TEST(UTF8, TruncatesToWholeCharacters) {
  const std::string s = "ab\xc3\xa9\xe2\x9c\x93";  // a b é ✓ = 1+1+2+3 bytes
  struct Case {
    std::size_t max;
    std::string want;
  } cases[] = {
      {0, ""},           {1, "a"},          {2, "ab"}, {3, "ab"}, {4, "ab\xc3\xa9"},
      {5, "ab\xc3\xa9"}, {6, "ab\xc3\xa9"}, {7, s},    {100, s},
  };
  for (const auto& c : cases) EXPECT_EQ(truncateUTF8(s, c.max), c.want) << c.max;
  // An invalid byte counts as one character of its own.
  EXPECT_EQ(truncateUTF8("a\xff\xff", 2), "a\xff");
}

TEST(UTF8, DecodesAndEncodesRunes) {
  std::string out;
  for (char32_t r : {U'A', U'\u00e9', U'\u2713', U'\U0001F600'}) appendRune(out, r);
  EXPECT_EQ(out, "A\xc3\xa9\xe2\x9c\x93\xf0\x9f\x98\x80");
  // Decoding starts at byte offset 1 and reports the code point, its length in bytes and whether
  // it was valid.
  auto d = decodeRune(out, 1);
  EXPECT_EQ(d.rune, U'\u00e9');
  EXPECT_EQ(d.size, 2u);
  EXPECT_TRUE(d.valid);
  std::string bad;
  // A surrogate cannot be encoded, so U+FFFD is written in its place.
  appendRune(bad, 0xD800);
  EXPECT_EQ(bad, "\xef\xbf\xbd");
}

}  // namespace
}  // namespace kt::core
