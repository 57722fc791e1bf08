#pragma once
// UTF-8 helpers. Invalid input is never an error here: each byte that does not
// start a well-formed sequence reads as U+FFFD with length 1.
#include <cstddef>
#include <string>
#include <string_view>

namespace kt::core {

inline constexpr char32_t kReplacementChar = 0xFFFD;

struct DecodedRune {
  char32_t rune;     // kReplacementChar for an invalid byte
  std::size_t size;  // bytes consumed, at least 1 unless s is empty
  bool valid;
};

// Decodes the character that starts at s[pos] (pos < s.size()).
DecodedRune decodeRune(std::string_view s, std::size_t pos);
void appendRune(std::string& out, char32_t r);

// The Unicode bidirectional embedding, override and isolate controls
// (U+202A-U+202E, U+2066-U+2069): invisible, and they reorder the text after
// them on a terminal line.
constexpr bool isBidiControl(char32_t r) {
  return (r >= 0x202A && r <= 0x202E) || (r >= 0x2066 && r <= 0x2069);
}

bool isValidUTF8(std::string_view s);
// Byte offset of the first invalid byte, or npos when s is valid.
std::size_t firstInvalidUTF8(std::string_view s);
// Every invalid byte replaced by U+FFFD.
std::string replaceInvalidUTF8(std::string_view s);
// At most maxBytes bytes of s, cut back to the end of a whole character.
std::string_view truncateUTF8(std::string_view s, std::size_t maxBytes);

// Terminal columns one character takes: 2 for wide (East Asian wide and full
// width, most emoji), 0 for combining marks and other zero-width characters,
// 1 otherwise. An invalid byte reads as U+FFFD and takes 1.
int runeWidth(char32_t r);
// Terminal columns of a whole text (no escape sequences, no line breaks).
std::size_t displayWidth(std::string_view s);

}  // namespace kt::core
