/*
 * Quotes text for messages. It decodes UTF-8 one character at a time, escapes the quote, the
 * backslash and the C control escapes, and copies printable characters. Everything else is written
 * as a hex escape whose width fits the code point.
 */
#include "core/quote.h"

#include <utf8proc.h>

#include <fmt/format.h>

#include "core/utf8.h"

namespace kt::core {
namespace {

// Letters, marks, numbers, punctuation, symbols and the ASCII blank.
bool isPrintable(char32_t r) {
  // Unassigned, control, format, surrogate and private-use characters are not printable. Neither
  // are separators, except the ASCII blank.
  if (r == U' ') return true;
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(r))) {
    case UTF8PROC_CATEGORY_CN:
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_CS:
    case UTF8PROC_CATEGORY_CO:
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
      return false;
    default:
      return true;
  }
}

}  // namespace

std::string quote(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out.push_back('"');
  for (std::size_t i = 0; i < s.size();) {
    const auto d = decodeRune(s, i);
    if (!d.valid) {
      // Only the byte at i is shown, then the decoder's size for the bad sequence is skipped.
      out += fmt::format("\\x{:02x}", static_cast<unsigned char>(s[i]));
      i += d.size;
      continue;
    }
    const char32_t r = d.rune;
    switch (r) {
      case U'"': out += "\\\""; break;
      case U'\\': out += "\\\\"; break;
      case U'\a': out += "\\a"; break;
      case U'\b': out += "\\b"; break;
      case U'\f': out += "\\f"; break;
      case U'\n': out += "\\n"; break;
      case U'\r': out += "\\r"; break;
      case U'\t': out += "\\t"; break;
      case U'\v': out += "\\v"; break;
      default:
        if (isPrintable(r)) {
          out.append(s.substr(i, d.size));
        } else if (r < 0x80) {
          out += fmt::format("\\x{:02x}", static_cast<unsigned>(r));
        } else if (r < 0x10000) {
          out += fmt::format("\\u{:04x}", static_cast<unsigned>(r));
        } else {
          out += fmt::format("\\U{:08x}", static_cast<unsigned>(r));
        }
    }
    i += d.size;
  }
  out.push_back('"');
  return out;
}

}  // namespace kt::core
