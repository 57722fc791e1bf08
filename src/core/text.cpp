/*
 * Tests for Unicode white space and trims it from UTF-8 text, decoding a character at a time.
 * Trimming stops at the first character that is not white space or does not decode.
 */
#include "core/text.h"

#include "core/utf8.h"

namespace kt::core {

bool isSpace(char32_t r) {
  switch (r) {
    case U'\t':
    case U'\n':
    case U'\v':
    case U'\f':
    case U'\r':
    case U' ':
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      // Covers the spaces U+2000 to U+200A.
      return r >= 0x2000 && r <= 0x200A;
  }
}

std::string_view trimRightSpace(std::string_view s) {
  std::size_t end = s.size();
  while (end > 0) {
    // Step back to the start of the last character.
    std::size_t start = end - 1;
    // At most three continuation bytes are stepped over, since a UTF-8 character is at most four
    // bytes long.
    while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80 && end - start < 4) {
      --start;
    }
    const auto d = decodeRune(s, start);
    // The character must decode to exactly the bytes up to end; a stray continuation byte stops
    // the trimming there.
    if (!d.valid || start + d.size != end || !isSpace(d.rune)) break;
    end = start;
  }
  return s.substr(0, end);
}

std::string_view trimSpace(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    const auto d = decodeRune(s, begin);
    if (!d.valid || !isSpace(d.rune)) break;
    begin += d.size;
  }
  return trimRightSpace(s.substr(begin));
}

std::string orDash(std::string_view text) {
  return text.empty() ? "-" : std::string(text);
}

}  // namespace kt::core
