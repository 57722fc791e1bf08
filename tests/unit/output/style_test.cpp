#include "output/style.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kt::output {
namespace {

TEST(WrapToWidth, BreaksAtBlanksAndAfterHyphens) {
  struct Case {
    std::string text;
    std::size_t width;
    std::vector<std::string> want;
  } cases[] = {
      {"short", 10, {"short"}},
      {"", 5, {""}},
      // The blank at a break is dropped.
      {"Status Sync Suppressed:", 22, {"Status Sync", "Suppressed:"}},
      // A hyphen stays at the end of its line.
      {"kt accomplishments list <member-id> --filter entry_date_from=2026-01-01",
       38,
       {"kt accomplishments list <member-id> --", "filter entry_date_from=2026-01-01"}},
      {"kt reviews list-reviews <cycle-id> --reviewee-member-id <member-id>",
       38,
       {"kt reviews list-reviews <cycle-id> --", "reviewee-member-id <member-id>"}},
      {"kt reviews tasks for-member <member-id>",
       38,
       {"kt reviews tasks for-member <member-", "id>"}},
      // Exactly the width fits.
      {"kt okrs cycles list --match 'Jan 2026'", 38, {"kt okrs cycles list --match 'Jan 2026'"}},
      // A word longer than the width is broken.
      {"abcdefghij xy", 4, {"abcd", "efgh", "ij", "xy"}},
      // Wide characters count two columns.
      {"日本語 テキスト", 7, {"日本語", "テキス", "ト"}},
      // Line breaks in the text start new lines; inner runs of blanks stay.
      {"a  b\nc", 10, {"a  b", "c"}},
  };
  for (const auto& c : cases) EXPECT_EQ(wrapToWidth(c.text, c.width), c.want) << c.text;
}

TEST(StyleRender, FixedWidthFillsEveryLineAndKeepsBlanksOutsideTheEscapes) {
  const Style s = Style().withBold().withWidth(12);
  EXPECT_EQ(s.render("Status Sync Suppressed:", ColorProfile::Plain), "Status Sync \nSuppressed: ");
  EXPECT_EQ(s.render("ab cd", ColorProfile::TrueColor), "\x1b[1mab cd\x1b[0m       ");
  // Right padding counts inside the width.
  const Style padded = Style().withWidth(6).withPaddingRight(1);
  EXPECT_EQ(padded.render("abcdef", ColorProfile::Plain), "abcde \nf     ");
}

TEST(StyleRender, ColoursFollowTheProfile) {
  const Style violet = Style().withBold().withForeground(rgb(0x8b5cf6));
  EXPECT_EQ(violet.render("x", ColorProfile::Plain), "x");
  EXPECT_EQ(violet.render("x", ColorProfile::TrueColor), "\x1b[1;38;2;139;92;246mx\x1b[0m");
  EXPECT_EQ(violet.render("x", ColorProfile::ANSI256), "\x1b[1;38;5;99mx\x1b[0m");
  EXPECT_EQ(violet.render("x", ColorProfile::ANSI16), "\x1b[1;94mx\x1b[0m");

  const std::map<std::uint32_t, std::string> basic = {
      {0x22c55e, "92"}, {0xef4444, "91"}, {0xeab308, "93"}, {0x6b7280, "90"},
      {0xffffff, "97"}, {0x000000, "30"}, {0x800000, "31"}, {0x008080, "36"},
  };
  for (const auto& [hex, code] : basic) {
    EXPECT_EQ(Style().withForeground(rgb(hex)).render("x", ColorProfile::ANSI16),
              "\x1b[" + code + "mx\x1b[0m")
        << std::hex << hex;
  }
  EXPECT_EQ(Style().withForeground(rgb(0x6b7280)).render("x", ColorProfile::ANSI256),
            "\x1b[38;5;243mx\x1b[0m");
  // Each line carries its own sequences; empty lines none.
  EXPECT_EQ(Style().withBold().render("a\n\nb", ColorProfile::ANSI16),
            "\x1b[1ma\x1b[0m\n\n\x1b[1mb\x1b[0m");
}

TEST(StyleRender, TopMarginIsALineOfBlanksAsWideAsTheBlock) {
  const Style heading = Style().withBold().withMarginTop(1);
  EXPECT_EQ(heading.render("Getting Started", ColorProfile::Plain),
            std::string(15, ' ') + "\nGetting Started");
  EXPECT_EQ(Style().withWidth(5).withMarginTop(2).render("ab", ColorProfile::Plain),
            "     \n     \nab   ");
}

TEST(Sanitize, ReplacesControlCharactersFromData) {
  struct Case {
    std::string in, want;
  } cases[] = {
      {"plain text", "plain text"},
      {"line\nbreak\tand tab", "line\nbreak\tand tab"},
      {"\x1b[31mred\x1b[0m", "?[31mred?[0m"},
      {std::string("nul\0x", 5), "nul?x"},
      {"bell\a cr\r del\x7f", "bell? cr? del?"},
      // A CR that ends a line before its LF is part of the line break.
      {"one\r\ntwo\r\n\r\nfour", "one\ntwo\n\nfour"},
      {"a\rb", "a?b"},
      {"\r\r\n", "?\n"},
      {"\n\r", "\n?"},
      {"end\r", "end?"},
      {"c1 \xc2\x9b csi", "c1 ? csi"},  // U+009B
      {"lone \x9b byte", "lone ? byte"},
      {"Café 日本 ✓", "Café 日本 ✓"},
      {"bad \xff byte", "bad \xff byte"},
      // The bidirectional controls would reorder the rest of the line.
      {"Pat \u202e\u202dtxt.exe", "Pat ??txt.exe"},
      {"\u202a\u202b\u202c x \u2066\u2067\u2068\u2069", "??? x ????"},
      {"\u2029 \u202f \u2065 \u206a", "\u2029 \u202f \u2065 \u206a"},  // their neighbours stay
  };
  for (const auto& c : cases) EXPECT_EQ(sanitize(c.in), c.want) << c.in;
  // Styled text from data is sanitized before the escapes are added.
  EXPECT_EQ(Style().withBold().render("a\x1b]0;x\x07", ColorProfile::ANSI16),
            "\x1b[1ma?]0;x?\x1b[0m");
}

TEST(SanitizeLine, LaysOutLineFeedsAndTabsAsOneBlankEach) {
  struct Case {
    std::string in, want;
  } cases[] = {
      {"plain text", "plain text"},
      {"Ann\nLee", "Ann Lee"},
      {"Ann\tLee", "Ann Lee"},
      // A CRLF line end is one line break, so one blank.
      {"Ann\r\nLee", "Ann Lee"},
      {"a\rb", "a?b"},
      {"\r\r\n", "? "},
      {"\n\r", " ?"},
      {"two\n\nbreaks\t\ttabs", "two  breaks  tabs"},
      {"\nedges\t", " edges "},
      {"mixed\r\n\tline\x1b[2J\u202eend\n", "mixed  line?[2J?end "},
      {"Café\t日本", "Café 日本"},
      {"bad \xff\nbyte", "bad \xff byte"},
  };
  for (const auto& c : cases) {
    const std::string got = sanitizeLine(c.in);
    EXPECT_EQ(got, c.want) << c.in;
    // The same text sanitize gives, but on one line; a renderer that
    // sanitizes it again changes nothing.
    EXPECT_EQ(sanitize(got), got) << c.in;
  }
}

TEST(DetectColorProfile, HonoursTerminalAndEnvironment) {
  struct Case {
    bool terminal;
    std::map<std::string, std::string> env;
    ColorProfile want;
  } cases[] = {
      {false, {{"TERM", "xterm-256color"}}, ColorProfile::Plain},
      {true, {{"TERM", "xterm-256color"}}, ColorProfile::ANSI256},
      {true, {{"TERM", "xterm"}}, ColorProfile::ANSI16},
      {true, {{"TERM", "xterm"}, {"COLORTERM", "truecolor"}}, ColorProfile::TrueColor},
      {true, {{"TERM", "screen"}, {"COLORTERM", "24bit"}}, ColorProfile::ANSI256},
      {true, {{"TERM", "dumb"}}, ColorProfile::Plain},
      {true, {{"TERM", "xterm-256color"}, {"NO_COLOR", "1"}}, ColorProfile::Plain},
      {true, {{"TERM", "xterm-256color"}, {"CLICOLOR", "0"}}, ColorProfile::Plain},
      {true,
       {{"TERM", "xterm-256color"}, {"CLICOLOR", "0"}, {"CLICOLOR_FORCE", "0"}},
       ColorProfile::Plain},
      {true,
       {{"TERM", "xterm-256color"}, {"CLICOLOR", "0"}, {"CLICOLOR_FORCE", "1"}},
       ColorProfile::ANSI256},
      {false, {{"CLICOLOR_FORCE", "1"}}, ColorProfile::ANSI16},
      {false, {{"CLICOLOR_FORCE", "0"}}, ColorProfile::Plain},
      {false, {{"CLICOLOR_FORCE", "1"}, {"NO_COLOR", "1"}}, ColorProfile::Plain},
      {true, {{"TERM", "dumb"}, {"CLICOLOR_FORCE", "yes"}}, ColorProfile::ANSI16},
  };
  for (const auto& c : cases) {
    const auto env = [&](const char* name) {
      auto it = c.env.find(name);
      return it == c.env.end() ? std::string() : it->second;
    };
    EXPECT_EQ(detectColorProfile(c.terminal, env), c.want)
        << c.terminal << " " << (c.env.count("TERM") ? c.env.at("TERM") : "");
  }
}

}  // namespace
}  // namespace kt::output
