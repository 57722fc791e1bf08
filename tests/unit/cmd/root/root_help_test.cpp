/*
 * Pins the text of the root banner and help screen for several colour profiles. It checks exact
 * banner strings, compares whole screens with golden files, and tests layout rules of the plain
 * screen: a 38-column command cell, hard wrapping of longer cells, a margin line above each
 * heading, and the counts of headings and rows. A true-colour check shows that escape sequences do
 * not count toward cell width.
 */
#include "cmd/root/root_help.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/utf8.h"
#include "support/golden.h"

namespace kt::cmd {
namespace {

using output::ColorProfile;

// Splits on newlines with getline, so a final newline adds no empty element, while "\n\n" at the
// end leaves one empty last line.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(StyledBanner, TitleVersionAndTagline) {
  // The plain banner has no escape sequences. The true-colour one wraps the title and the version
  // each in its own sequence closed by a reset, and leaves spacing and tagline unchanged.
  EXPECT_EQ(styledBanner(ColorProfile::Plain),
            "\n  Kestrine CLI v0.5.0\n  Performance management from the command line.\n");
  EXPECT_EQ(styledBanner(ColorProfile::TrueColor),
            "\n  \x1b[1;38;2;99;102;241mKestrine CLI\x1b[0m \x1b[38;2;107;114;128mv0.5.0\x1b[0m\n"
            "  Performance management from the command line.\n");
}

TEST(StyledHelp, PlainScreenMatchesGolden) {
  // compareGolden gives an empty string when the text equals the stored file; any other result
  // fails and is shown by EXPECT_EQ.
  EXPECT_EQ(testing::compareGolden("unit/cmd/root/golden/root_help_plain.txt",
                                   styledHelp(ColorProfile::Plain)),
            "");
}

TEST(StyledHelp, SixteenColourScreenMatchesGolden) {
  // What CLICOLOR_FORCE=1 gives without a terminal.
  EXPECT_EQ(testing::compareGolden("unit/cmd/root/golden/root_help_ansi16.txt",
                                   styledHelp(ColorProfile::ANSI16)),
            "");
}

TEST(StyledHelp, LayoutOfThePlainScreen) {
  const std::string screen = styledHelp(ColorProfile::Plain);
  const auto l = lines(screen);
  ASSERT_GT(l.size(), 10u);
  // Starts and ends with an empty line.
  EXPECT_EQ(l[0], "");
  EXPECT_EQ(l[1], "  Kestrine CLI v0.5.0");
  EXPECT_EQ(l[2], "  Performance management from the command line.");
  EXPECT_EQ(l[3], "");
  // 17 = 2 + 15, the display width of "Getting Started" on the line below.
  EXPECT_EQ(l[4], std::string(17, ' '));  // the heading's margin line, after the indent
  EXPECT_EQ(l[5], "Getting Started");
  // The command cell is padded to 38 columns: "kt auth login" has 13 characters, followed by 25
  // spaces.
  EXPECT_EQ(l[6], "  kt auth login                         Sign in through the browser");
  EXPECT_THAT(screen, ::testing::EndsWith("'reviews get-review <id>'.\n\n"));

  // 38 columns fit exactly; 37 keep one blank.
  EXPECT_THAT(screen, ::testing::HasSubstr(
                          "\n  kt okrs cycles list --match 'Jan 2026'Find OKR cycles by date\n"));
  EXPECT_THAT(screen, ::testing::HasSubstr(
                          "\n  kt members list --match 'Ines Marlow' Find a member by name\n"));
  // Longer command cells wrap into lines filled to 38 columns.
  EXPECT_THAT(screen, ::testing::HasSubstr("\n  kt reviews tasks for-member <member-  \nid>" +
                                           std::string(35, ' ') +
                                           "Cycle tasks a member owns, and blockers\n"));
  // Wrapping cuts at column 38 regardless of words, here inside "--filter". The continuation
  // starts at column 0 with no indent: "filter entry_date_from=2026-01-01" takes 33 columns, plus
  // 5 spaces of padding.
  EXPECT_THAT(screen,
              ::testing::HasSubstr(
                  "\n  kt accomplishments list <member-id> --\nfilter "
                  "entry_date_from=2026-01-01     Filter work evidence by review period\n"));
  // Here column 38 falls on a space, which stays at the end of the first line; the 30-column
  // continuation gets 8 spaces of padding.
  EXPECT_THAT(screen,
              ::testing::HasSubstr("\n  kt reviews list-reviews <cycle-id> -- \nreviewee-member-id "
                                   "<member-id>        List reviews about one member\n"));

  // Sixteen headings, 63 rows.
  int headings = 0, rows = 0;
  // Non-empty all-space lines are taken as heading margins, and each must be 2 plus the display
  // width of the heading under it. Rows are counted by their first line only, since wrapped
  // continuations start without the indent. The loop stops one line early so that l[i + 1] always
  // exists.
  for (std::size_t i = 0; i + 1 < l.size(); ++i) {
    if (!l[i].empty() && l[i].find_first_not_of(' ') == std::string::npos) {
      ++headings;
      EXPECT_EQ(l[i].size(), 2 + core::displayWidth(l[i + 1])) << l[i + 1];
    }
    if (l[i].starts_with("  kt ") || l[i].starts_with("  --")) ++rows;
  }
  EXPECT_EQ(headings, 16);
  EXPECT_EQ(rows, 63);
}

TEST(StyledHelp, ColouredCellsKeepTheirWidth) {
  // Escape sequences add bytes but no width. The bold "kt auth login" still gets the same 25
  // spaces as on the plain screen. The margin line is still 2 plus 15 spaces before the coloured
  // heading.
  const std::string screen = styledHelp(ColorProfile::TrueColor);
  EXPECT_THAT(screen,
              ::testing::HasSubstr("  \x1b[1mkt auth login\x1b[0m                         "
                                   "\x1b[38;2;107;114;128mSign in through the browser\x1b[0m\n"));
  EXPECT_THAT(screen, ::testing::HasSubstr("\n  " + std::string(15, ' ') +
                                           "\n\x1b[1;38;2;99;102;241mGetting Started\x1b[0m\n"));
}

}  // namespace
}  // namespace kt::cmd
