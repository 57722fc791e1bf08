/*
 * Turns text and a Style into what is printed: render sanitizes the whole text, splits it into
 * lines (wrapped when a width is set), builds one SGR opening from bold and the foreground code
 * for the profile, sets each non-empty line between that opening and a reset, fills it with blanks
 * and finally puts margin lines as wide as the widest line above the block. The foreground code is
 * the 24-bit value itself or its nearest 256- or 16-colour entry. detectColorProfile reads the
 * environment only through the getenv it is given.
 */
#include "output/style.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "core/ascii.h"
#include "core/utf8.h"

namespace kt::output {
namespace {

constexpr std::string_view kReset = "\x1b[0m";

// Only ever compared, so no square root is needed; (255,0,0) against (215,0,0) gives 1600.
int squaredDistance(Color a, Color b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

// The nearest entry of the xterm palette: the 6x6x6 cube (16-231) or the grey
// ramp (232-255), whichever lies closer.
int toANSI256(Color c) {
  // Channel to cube step: below 48 is 0, 48 to 114 is 1, above that (v-35)/40, so 115 gives 2
  // (0x87) and 200 gives 165/40 = 4 (0xd7).
  const auto cubeIndex = [](int v) { return v < 48 ? 0 : v < 115 ? 1 : (v - 35) / 40; };
  static constexpr int kCubeLevel[6] = {0, 0x5f, 0x87, 0xaf, 0xd7, 0xff};
  const int ri = cubeIndex(c.r), gi = cubeIndex(c.g), bi = cubeIndex(c.b);
  const Color cube{static_cast<std::uint8_t>(kCubeLevel[ri]),
                   static_cast<std::uint8_t>(kCubeLevel[gi]),
                   static_cast<std::uint8_t>(kCubeLevel[bi])};
  const int average = (c.r + c.g + c.b) / 3;
  // Grey level is 8 + 10 * grey, from 8 to 238; an average of 128 gives (125)/10 = 12, level 128,
  // and an average of 0 to 12 gives grey 0 (the max clamps the negative case).
  const int grey = average > 238 ? 23 : std::max(0, (average - 3) / 10);
  const auto level = static_cast<std::uint8_t>(8 + 10 * grey);
  // A tie goes to the cube. For (128,128,128) the cube colour is (135,135,135) at distance 147 and
  // the grey (128,128,128) at 0, so the result is 232 + 12 = 244.
  if (squaredDistance(c, cube) <= squaredDistance(c, Color{level, level, level})) {
    return 16 + 36 * ri + 6 * gi + bi;
  }
  return 232 + grey;
}

// The basic colour (0-15) by hue, with greys by lightness; the bright half for
// light colours.
int toANSI16(Color c) {
  const int hi = std::max({c.r, c.g, c.b});
  const int lo = std::min({c.r, c.g, c.b});
  const int chroma = hi - lo;
  // Low chroma counts as grey: black, bright black, white or bright white by lightness.
  if (chroma < 40) {
    const int lightness = (hi + lo) / 2;
    if (lightness < 64) return 0;
    if (lightness < 160) return 8;
    if (lightness < 224) return 7;
    return 15;
  }
  double hue;
  // Hue in sixths of the circle, 0 to 6; fmod keeps the red-led case out of the negatives. For
  // (255,128,0) the hue is 128/255 = 0.50, rounded to sector 1 (yellow), and hi 255 > 0xbf makes
  // it bright yellow, 11.
  if (hi == c.r) {
    hue = std::fmod(static_cast<double>(c.g - c.b) / chroma + 6.0, 6.0);
  } else if (hi == c.g) {
    hue = static_cast<double>(c.b - c.r) / chroma + 2.0;
  } else {
    hue = static_cast<double>(c.r - c.g) / chroma + 4.0;
  }
  // Sectors of 60 degrees centred on red, yellow, green, cyan, blue, magenta.
  static constexpr int kSectorColor[6] = {1, 3, 2, 6, 4, 5};
  // lround can give 6 for hues just below red's wrap; % 6 brings that back to red.
  const int base = kSectorColor[static_cast<int>(std::lround(hue)) % 6];
  return hi > 0xbf ? base + 8 : base;
}

std::string foregroundCode(Color c, ColorProfile profile) {
  switch (profile) {
    case ColorProfile::TrueColor:
      return fmt::format("38;2;{};{};{}", c.r, c.g, c.b);
    case ColorProfile::ANSI256:
      return fmt::format("38;5;{}", toANSI256(c));
    case ColorProfile::ANSI16: {
      const int n = toANSI16(c);
      // 0-7 become 30-37 and 8-15 become 90-97; 11 gives 93.
      return std::to_string(n < 8 ? 30 + n : 90 + n - 8);
    }
    case ColorProfile::Plain:
      break;
  }
  return {};
}

// Always at least one entry: an empty text gives one empty line, and "a\n" gives "a" and "".
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (;;) {
    const auto nl = text.find('\n');
    lines.push_back(text.substr(0, nl));
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return lines;
}

// Appends at least one line per call, possibly empty. Each piece is taken with the blanks before
// it when they fit together; otherwise the current line is ended and those blanks are dropped.
void wrapLine(std::string_view line, std::size_t width, std::vector<std::string>& out) {
  std::string cur;
  std::size_t curWidth = 0;
  std::size_t blanks = 0;  // blanks seen since the last piece
  const auto flush = [&] {
    out.push_back(std::move(cur));
    cur.clear();
    curWidth = 0;
  };
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++blanks, ++i;
      continue;
    }
    // One piece: up to a blank, or up to and including a hyphen.
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ') {
      const bool hyphen = line[j] == '-';
      // Steps a whole UTF-8 sequence so that a piece never ends inside a character; a hyphen is
      // taken into the piece before the stop.
      j += core::decodeRune(line, j).size;
      if (hyphen) break;
    }
    const std::string_view piece = line.substr(i, j - i);
    const std::size_t pieceWidth = core::displayWidth(piece);
    i = j;
    // Width 10, cur "hello" (5), one blank and "world" (5) make 11: "hello" is ended and "world"
    // starts the next line.
    if (curWidth + blanks + pieceWidth <= width) {
      cur.append(blanks, ' ');
      cur.append(piece);
      curWidth += blanks + pieceWidth;
    } else {
      if (!cur.empty()) flush();  // the blanks at the break are dropped
      if (pieceWidth <= width) {
        cur.assign(piece);
        curWidth = pieceWidth;
      } else {
        for (std::size_t k = 0; k < piece.size();) {
          const auto d = core::decodeRune(piece, k);
          const auto w = static_cast<std::size_t>(core::runeWidth(d.rune));
          // A rune wider than the whole width still goes onto an empty line, so only then does a
          // line exceed width; the empty check keeps empty lines out.
          if (curWidth + w > width && !cur.empty()) flush();
          cur.append(piece.substr(k, d.size));
          curWidth += w;
          k += d.size;
        }
      }
    }
    blanks = 0;
  }
  // Trailing blanks survive only if they fit.
  if (blanks > 0 && curWidth + blanks <= width) cur.append(blanks, ' ');
  out.push_back(std::move(cur));
}

// The work of sanitize (Breaks::Keep: line feeds and tabs stay) and of
// sanitizeLine (Breaks::Blank: each becomes one blank).
enum class Breaks { Keep, Blank };

std::string replaceControls(std::string_view text, Breaks breaks) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n' || byte == '\t') {
      out.push_back(breaks == Breaks::Keep ? static_cast<char>(byte) : ' ');
      ++i;
      continue;
    }
    // Printable ASCII stands as it is.
    if (byte >= 0x20 && byte < 0x7f) {
      out.push_back(static_cast<char>(byte));
      ++i;
      continue;
    }
    // A carriage return right before a line feed is part of a CRLF line end
    // and cannot move the cursor anywhere the line feed does not: dropped.
    if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;
    }
    const auto d = core::decodeRune(text, i);
    // Of undecodable bytes, only a lone 0x80-0x9F becomes "?"; the others are appended as they
    // stand, d.size bytes at a time.
    const bool control = d.valid
                             ? (d.rune < 0x20 || d.rune == 0x7f ||
                                (d.rune >= 0x80 && d.rune <= 0x9f) || core::isBidiControl(d.rune))
                             : (byte >= 0x80 && byte <= 0x9f);
    if (control) {
      out.push_back('?');
    } else {
      out.append(text.substr(i, d.size));
    }
    i += d.size;
  }
  return out;
}

}  // namespace

std::string sanitize(std::string_view text) {
  return replaceControls(text, Breaks::Keep);
}

std::string sanitizeLine(std::string_view text) {
  return replaceControls(text, Breaks::Blank);
}

std::string horizontalRule(std::size_t n) {
  std::string out;
  // U+2500 takes 3 bytes in UTF-8.
  out.reserve(3 * n);
  for (std::size_t i = 0; i < n; ++i) out += "─";
  return out;
}

std::vector<std::string> wrapToWidth(std::string_view text, std::size_t width) {
  std::vector<std::string> out;
  // A width of 0 is taken as 1, so wrapping still ends.
  for (auto line : splitLines(text)) wrapLine(line, std::max<std::size_t>(width, 1), out);
  return out;
}

std::string Style::render(std::string_view text, ColorProfile profile) const {
  const std::string clean = sanitize(text);
  std::vector<std::string> lines;
  if (width > 0) {
    // Wrapping narrower by paddingRight keeps the padding inside the width; width 22 with padding
    // 1 wraps at 21.
    lines = wrapToWidth(clean, static_cast<std::size_t>(std::max(1, width - paddingRight)));
  } else {
    for (auto line : splitLines(clean)) lines.emplace_back(line);
  }

  std::string open;
  if (profile != ColorProfile::Plain) {
    std::vector<std::string> codes;
    if (bold) codes.emplace_back("1");
    if (foreground) codes.push_back(foregroundCode(*foreground, profile));
    if (!codes.empty()) open = fmt::format("\x1b[{}m", fmt::join(codes, ";"));
  }

  std::string body;
  std::size_t blockWidth = 0;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    const std::size_t lineWidth = core::displayWidth(line);
    // With a width, each line is filled up to it whatever paddingRight is; width 10 and a 4-column
    // line give 6 blanks.
    std::size_t fill = static_cast<std::size_t>(std::max(0, paddingRight));
    if (width > 0) {
      fill = static_cast<std::size_t>(width) > lineWidth
                 ? static_cast<std::size_t>(width) - lineWidth
                 : 0;
    }
    if (n > 0) body.push_back('\n');
    // Empty lines get no escapes; the reset after each line keeps the style off the fill and off
    // the next line.
    if (open.empty() || line.empty()) {
      body += line;
    } else {
      body += open;
      body += line;
      body += kReset;
    }
    body.append(fill, ' ');
    // Widest line with its fill, used as the width of the margin lines.
    blockWidth = std::max(blockWidth, lineWidth + fill);
  }

  std::string out;
  for (int m = 0; m < marginTop; ++m) {
    out.append(blockWidth, ' ');
    out.push_back('\n');
  }
  out += body;
  return out;
}

ColorProfile detectColorProfile(bool stdoutIsTerminal,
                                const std::function<std::string(const char*)>& getenv) {
  const std::string force = getenv("CLICOLOR_FORCE");
  // Any non-empty value but "0" forces colour.
  const bool forced = !force.empty() && force != "0";
  // NO_COLOR wins even over CLICOLOR_FORCE.
  if (!getenv("NO_COLOR").empty()) return ColorProfile::Plain;
  if (getenv("CLICOLOR") == "0" && !forced) return ColorProfile::Plain;

  ColorProfile p = ColorProfile::Plain;
  if (stdoutIsTerminal) {
    const std::string term = getenv("TERM");
    const std::string colorTerm = core::toLowerASCII(getenv("COLORTERM"));
    // COLORTERM, compared in lower case, is checked before TERM, so it overrides any TERM match
    // below.
    if (colorTerm == "truecolor" || colorTerm == "24bit") {
      // screen passes 24-bit colour on only inside tmux.
      p = term.starts_with("screen") && getenv("TERM_PROGRAM") != "tmux" ? ColorProfile::ANSI256
                                                                         : ColorProfile::TrueColor;
    } else if (colorTerm == "yes" || colorTerm == "true") {
      p = ColorProfile::ANSI256;
    } else if (term == "xterm-kitty" || term == "wezterm" || term == "xterm-ghostty") {
      p = ColorProfile::TrueColor;
    } else if (term == "linux" || term == "xterm") {
      p = ColorProfile::ANSI16;
    } else if (term.find("256color") != std::string::npos) {
      p = ColorProfile::ANSI256;
    } else if (term.find("color") != std::string::npos || term.find("ansi") != std::string::npos) {
      p = ColorProfile::ANSI16;
    }
  }
  // Forcing only lifts Plain to ANSI16; a detected profile stays.
  if (forced && p == ColorProfile::Plain) p = ColorProfile::ANSI16;
  return p;
}

}  // namespace kt::output
