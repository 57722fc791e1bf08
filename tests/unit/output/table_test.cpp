/*
 * Checks how Table lays out rows and cards. In the row layout each column is as wide as its
 * longest header or cell in bytes plus three, but padding is counted in display columns, so a
 * multibyte cell gets extra blanks. Each line starts with two blanks, and the rule under the
 * headers spans the sum of the column widths. Cells are made single-line and sanitized before they
 * are measured. PrintCards writes one block per row, with keys padded so the values line up, and
 * leaves out empty and single-dash cells.
 */
#include "output/table.h"

#include <gtest/gtest.h>

#include <string>

namespace kt::output {
namespace {

std::string blanks(std::size_t n) {
  return std::string(n, ' ');
}

TEST(TableRender, ColumnsAreBytesPlusThree) {
  Table t = NewTable({"ID", "NAME"});
  t.AddRow({"a1", "Café"});
  // NAME is 8 wide for the five bytes of Café; the line is 15 columns.
  EXPECT_EQ(t.Render(ColorProfile::Plain),
            "  ID   NAME    \n"
            "  " +
                horizontalRule(13) +
                "\n"
                "  a1   Café    \n");

  // With ASCII, bytes and columns agree: NAME is 4+3=7 wide, and the rule is 5+7=12.
  Table ascii = NewTable({"ID", "NAME"});
  ascii.AddRow({"a1", "Cafe"});
  EXPECT_EQ(ascii.Render(ColorProfile::Plain),
            "  ID   NAME   \n"
            "  " +
                horizontalRule(12) +
                "\n"
                "  a1   Cafe   \n");
}

TEST(TableRender, WideCharactersStayAligned) {
  Table t = NewTable({"NAME", "CITY"});
  t.AddRow({"日本語", "東京"});  // 9 bytes / 6 columns, 6 bytes / 4 columns
  t.AddRow({"Ines", "Oslo"});
  // NAME is 9+3=12 wide, so 日本語 gets 12-6=6 blanks and the header 12-4=8; CITY is 6+3=9, and the
  // rule is 12+9=21.
  EXPECT_EQ(t.Render(ColorProfile::Plain), "  NAME" + blanks(8) + "CITY" + blanks(5) +
                                               "\n"
                                               "  " +
                                               horizontalRule(21) +
                                               "\n"
                                               "  日本語" +
                                               blanks(6) + "東京" + blanks(5) +
                                               "\n"
                                               "  Ines" +
                                               blanks(8) + "Oslo" + blanks(5) + "\n");
}

TEST(TableRender, ShortRowsGetBlankCellsAndExtraCellsAreIgnored) {
  Table t = NewTable({"A", "B"});
  // The missing B cell is laid out as blanks: x, then 3 blanks, then 4 more for B.
  t.AddRow({"x"});
  // The third cell has no header, so it is neither printed nor counted; both columns stay 1+3=4
  // wide.
  t.AddRow({"1", "2", "a very long extra cell"});
  EXPECT_EQ(t.Render(ColorProfile::Plain),
            "  A   B   \n"
            "  " +
                horizontalRule(8) +
                "\n"
                "  x       \n"
                "  1   2   \n");
}

TEST(TableRender, EmptyTables) {
  // With no headers nothing is rendered, not even the rule.
  EXPECT_EQ(NewTable({}).Render(ColorProfile::TrueColor), "");
  auto io = IO::buffered();
  NewTable({}).Print(*io);
  EXPECT_EQ(io->outText(), "");
  // Headers without rows still give the header line and the rule; the empty Print above wrote
  // nothing into io.
  NewTable({"ID"}).Print(*io);
  EXPECT_EQ(io->outText(), "  ID   \n  " + horizontalRule(5) + "\n");
}

TEST(TableRender, StyledHeaderRuleAndHighlightedRow) {
  Table t = NewTable({"ID", "NAME"});
  t.AddRow({"a1", "Ines"});
  t.AddRow({"b2", "Tom"});
  // HighlightRow indexes the data rows, so 1 bolds the b2 row, while the header is bold white and
  // each column's rule segment is muted separately.
  t.HighlightRow = 1;
  const std::string muted = "\x1b[38;2;107;114;128m";
  EXPECT_EQ(t.Render(ColorProfile::TrueColor),
            "  \x1b[1;38;2;255;255;255mID\x1b[0m   \x1b[1;38;2;255;255;255mNAME\x1b[0m   \n"
            "  " +
                muted + horizontalRule(5) + "\x1b[0m" + muted + horizontalRule(7) +
                "\x1b[0m\n"
                "  a1   Ines   \n"
                "  \x1b[1mb2\x1b[0m   \x1b[1mTom\x1b[0m    \n");
}

TEST(TableRender, CellsFromDataAreSanitized) {
  Table t = NewTable({"NAME"});
  // The escape byte becomes ?, leaving 9 bytes, so the column is 12 wide.
  t.AddRow({"\x1b[31mEvil"});
  EXPECT_EQ(t.Render(ColorProfile::Plain),
            "  NAME        \n  " + horizontalRule(12) + "\n  ?[31mEvil   \n");
}

// A record is one row: line feeds, tabs and CRLF line ends in headers and
// cells are blanks, and the widths count those blanks (a CRLF is one byte).
TEST(TableRender, LineBreaksAndTabsInCellsKeepEachRowOnOneLine) {
  Table t = NewTable({"ID", "FULL\tNAME"});
  t.AddRow({"a1", "Ann\r\nLee"});
  t.AddRow({"b\n2", "Bo\tKim\n"});
  // ID widens to 3+3=6 for b 2; FULL NAME and Ann Lee give 9+3=12; the rule is 6+12=18.
  EXPECT_EQ(t.Render(ColorProfile::Plain),
            "  ID    FULL NAME   \n"
            "  " +
                horizontalRule(18) +
                "\n"
                "  a1    Ann Lee     \n"
                "  b 2   Bo Kim      \n");
}

TEST(PrintCards, ACardValueStaysOnItsKeysLine) {
  Table t = NewTable({"ID", "NAME"});
  // The value imitates another table row, but its line feed becomes one blank, so it stays on the
  // NAME line.
  t.AddRow({"a1", "Ann\n  m9   Evil\tAdmin"});
  auto io = IO::buffered();
  t.PrintCards(*io);
  // Each card opens with an empty line, and the key with its colon is padded so the value starts
  // after 25 columns.
  EXPECT_EQ(io->outText(),
            "\n  ID:" + blanks(20) + "a1\n  NAME:" + blanks(18) + "Ann   m9   Evil Admin\n\n");
}

TEST(PrintCards, NoRowsWriteOneEmptyLine) {
  auto io = IO::buffered();
  // With no rows, only the single empty line is written and no rule.
  NewTable({"ID"}).PrintCards(*io);
  EXPECT_EQ(io->outText(), "\n");
}

TEST(PrintCards, CardsSkipEmptyAndDashCellsAndAreSeparatedByARule) {
  // The - and empty cells are left out, while -- and " -" are kept; the short third row simply has
  // no ROLE line. A 60-wide rule follows every card but the last, which ends with an empty line.
  Table t = NewTable({"ID", "NAME", "ROLE"});
  t.AddRow({"a1", "Ines", "-"});
  t.AddRow({"b2", "", "--"});
  t.AddRow({"c3", " -"});
  auto io = IO::buffered();
  t.PrintCards(*io);
  const std::string sep = "  " + horizontalRule(60) + "\n";
  EXPECT_EQ(io->outText(),
            "\n"
            "  ID:" +
                blanks(19) +
                " a1\n"
                "  NAME:" +
                blanks(17) + " Ines\n" + sep +
                "\n"
                "  ID:" +
                blanks(19) +
                " b2\n"
                "  ROLE:" +
                blanks(17) + " --\n" + sep +
                "\n"
                "  ID:" +
                blanks(19) +
                " c3\n"
                "  NAME:" +
                blanks(17) +
                "  -\n"
                "\n");
}

TEST(PrintCards, StyledKeysAndSeparator) {
  Table t = NewTable({"ID"});
  t.AddRow({"a1"});
  t.AddRow({"b\x1b"});
  auto io = IO::buffered(ColorProfile::ANSI16);
  t.PrintCards(*io);
  // Under ANSI16 the key and its colon are bold, and the separator, including its two leading
  // blanks, is in code 90; the escape byte in b\x1b shows as ?.
  EXPECT_EQ(io->outText(),
            "\n"
            "  \x1b[1mID:\x1b[0m" +
                blanks(19) +
                " a1\n"
                "\x1b[90m  " +
                horizontalRule(60) +
                "\x1b[0m\n"
                "\n"
                "  \x1b[1mID:\x1b[0m" +
                blanks(19) +
                " b?\n"
                "\n");
}

}  // namespace
}  // namespace kt::output
