#pragma once
// Text styles: bold, a 24-bit foreground colour, a fixed width (wrapping and
// filling), right padding and a top margin, rendered as escape sequences for
// the colour profile of standard output or as plain text.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt::output {

// What the terminal behind standard output can show.
enum class ColorProfile {
  Plain,      // no escape sequences at all
  ANSI16,     // the 16 basic colours
  ANSI256,    // the xterm 256-colour palette
  TrueColor,  // 24-bit colour
};

struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(Color, Color) = default;
};

// 0xRRGGBB → Color.
constexpr Color rgb(std::uint32_t hex) {
  return Color{static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
               static_cast<std::uint8_t>(hex)};
}

struct Style {
  bool bold = false;
  std::optional<Color> foreground;
  // Fixed block width in terminal columns, padding included; 0 for none. A
  // shorter line is filled with blanks on the right; a longer one is wrapped at
  // a blank (dropped) or right after a hyphen, and a word longer than the width
  // is broken.
  int width = 0;
  int paddingRight = 0;  // blanks after the text, inside the width
  int marginTop = 0;     // lines of blanks, as wide as the block, above it

  constexpr Style withBold(bool on = true) const {
    Style s = *this;
    s.bold = on;
    return s;
  }
  constexpr Style withForeground(Color c) const {
    Style s = *this;
    s.foreground = c;
    return s;
  }
  constexpr Style withWidth(int w) const {
    Style s = *this;
    s.width = w;
    return s;
  }
  constexpr Style withPaddingRight(int n) const {
    Style s = *this;
    s.paddingRight = n;
    return s;
  }
  constexpr Style withMarginTop(int n) const {
    Style s = *this;
    s.marginTop = n;
    return s;
  }

  // The text, with control characters from data replaced (see sanitize), laid
  // out and styled line by line. Escape sequences surround the visible text of
  // each line; padding and filling blanks stay outside them.
  std::string render(std::string_view text, ColorProfile profile) const;
};

// The styles of every human-readable printer.
inline constexpr Style SectionStyle = Style().withBold().withForeground(rgb(0x8b5cf6));
inline constexpr Style KeyStyle = Style().withBold().withWidth(22);
inline constexpr Style MutedStyle = Style().withForeground(rgb(0x6b7280));
inline constexpr Style BoldStyle = Style().withBold();
inline constexpr Style SuccessStyle = Style().withForeground(rgb(0x22c55e));
inline constexpr Style ErrorStyle = Style().withBold().withForeground(rgb(0xef4444));
inline constexpr Style WarnStyle = Style().withForeground(rgb(0xeab308));

// Replaces every control character that could drive the terminal with "?":
// C0 controls other than line feed and tab, DEL, C1 controls (also a lone
// byte 0x80-0x9F that is not part of a UTF-8 sequence) and the bidirectional
// controls, which would reorder the line. A carriage return directly before a
// line feed belongs to that line break (CRLF line ends) and is dropped; any
// other one is a "?". Everything printed for people from data passes through
// here, whole texts before they are split into lines; JSON output does not.
std::string sanitize(std::string_view text);

// sanitize for a text from data that is set inside a line of kt's own layout
// (a table cell, a card or key/value line, a message, a heading, a line of a
// tree, list or dashboard): each line feed and tab is also laid out as one
// blank, so that a record stays one row and a message one line. A CRLF line
// end is one blank, its carriage return dropped as sanitize drops it. Widths
// measured on the result count the blanks, one byte each.
std::string sanitizeLine(std::string_view text);

// Splits text into lines of at most width terminal columns, breaking at a
// blank (dropped) or right after a hyphen; a word wider than width is broken.
// Lines are not filled. Line breaks in text start new lines.
std::vector<std::string> wrapToWidth(std::string_view text, std::size_t width);

// "─" (U+2500) repeated n times: the rules under headings, tables and banners.
std::string horizontalRule(std::size_t n);

// The profile for standard output from the environment: a non-empty NO_COLOR,
// or CLICOLOR "0" while CLICOLOR_FORCE is empty or "0", gives Plain; otherwise a
// terminal gives what TERM and COLORTERM announce, and no terminal gives Plain
// unless CLICOLOR_FORCE is set to anything but "0", which gives ANSI16 at least.
ColorProfile detectColorProfile(bool stdoutIsTerminal,
                                const std::function<std::string(const char*)>& getenv);

}  // namespace kt::output
