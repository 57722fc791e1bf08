/*
 * Decodes and encodes UTF-8 one character at a time, and builds validation, repair, truncation and
 * terminal-width measurement on decodeRune. Every scan advances by the size decodeRune reports,
 * which is 1 for an invalid byte, so a bad byte never stalls a loop and the following byte is read
 * as a new start.
 */
#include "core/utf8.h"

#include <utf8proc.h>

namespace kt::core {

DecodedRune decodeRune(std::string_view s, std::size_t pos) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[pos + i]); };
  const std::size_t left = s.size() - pos;
  const unsigned char c0 = b(0);
  if (c0 < 0x80) return {c0, 1, true};
  const DecodedRune bad{kReplacementChar, 1, false};
  std::size_t need;
  char32_t r;
  char32_t min;
  // C0 and C1 could only begin overlong ASCII and F5 and above would pass U+10FFFF, so they fall
  // to the invalid branch.
  if (c0 >= 0xC2 && c0 <= 0xDF) {
    need = 2, r = c0 & 0x1F, min = 0x80;
  } else if (c0 >= 0xE0 && c0 <= 0xEF) {
    need = 3, r = c0 & 0x0F, min = 0x800;
  } else if (c0 >= 0xF0 && c0 <= 0xF4) {
    need = 4, r = c0 & 0x07, min = 0x10000;
  } else {
    return bad;
  }
  // A sequence cut short by the end of s counts as one bad byte.
  if (left < need) return bad;
  for (std::size_t i = 1; i < need; ++i) {
    if ((b(i) & 0xC0) != 0x80) return bad;
    r = (r << 6) | (b(i) & 0x3F);
  }
  // Rejects overlong forms and surrogates: E0 80 80 builds 0, below the 0x800 minimum, and ED A0
  // 80 builds 0xD800.
  if (r < min || r > 0x10FFFF || (r >= 0xD800 && r <= 0xDFFF)) return bad;
  return {r, need, true};
}

void appendRune(std::string& out, char32_t r) {
  // Values UTF-8 cannot carry are written as U+FFFD.
  if (r > 0x10FFFF || (r >= 0xD800 && r <= 0xDFFF)) r = kReplacementChar;
  if (r < 0x80) {
    out.push_back(static_cast<char>(r));
  } else if (r < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (r >> 6)));
    out.push_back(static_cast<char>(0x80 | (r & 0x3F)));
  } else if (r < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (r >> 12)));
    out.push_back(static_cast<char>(0x80 | ((r >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (r & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (r >> 18)));
    out.push_back(static_cast<char>(0x80 | ((r >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((r >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (r & 0x3F)));
  }
}

std::size_t firstInvalidUTF8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    auto d = decodeRune(s, i);
    if (!d.valid) return i;
    i += d.size;
  }
  return std::string_view::npos;
}

bool isValidUTF8(std::string_view s) { return firstInvalidUTF8(s) == std::string_view::npos; }

std::string replaceInvalidUTF8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    auto d = decodeRune(s, i);
    if (d.valid) {
      out.append(s.substr(i, d.size));
    } else {
      appendRune(out, kReplacementChar);
    }
    i += d.size;
  }
  return out;
}

std::string_view truncateUTF8(std::string_view s, std::size_t maxBytes) {
  if (s.size() <= maxBytes) return s;
  std::size_t end = 0;
  for (std::size_t i = 0; i < s.size();) {
    auto d = decodeRune(s, i);
    // Stops before a character that would cross the limit: for "aé" (61 C3 A9) and maxBytes 2, é
    // would end at byte 3, so only "a" is kept.
    if (i + d.size > maxBytes) break;
    i += d.size;
    end = i;
  }
  return s.substr(0, end);
}

int runeWidth(char32_t r) {
  return utf8proc_charwidth(static_cast<utf8proc_int32_t>(r));
}

std::size_t displayWidth(std::string_view s) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < s.size();) {
    // Printable ASCII takes one column each, without a table look-up.
    if (const auto c = static_cast<unsigned char>(s[i]); c >= 0x20 && c < 0x7f) {
      ++width;
      ++i;
      continue;
    }
    // Controls and non-ASCII bytes take the width look-up; an invalid byte decodes to U+FFFD.
    auto d = decodeRune(s, i);
    width += static_cast<std::size_t>(runeWidth(d.rune));
    i += d.size;
  }
  return width;
}

}  // namespace kt::core
