/*
 * Checks the printers against a buffered IO under plain and colour profiles: the glyph line
 * printers, KeyValue's aligned pairs, Section and Banner headings, and WriteJSON. Text from data
 * is made one line first: control characters become "?", and line feeds, carriage returns and tabs
 * become blanks. Styling wraps the whole line, indent included. Error and WarnErr write to the
 * error stream and the others to output.
 */
#include "output/print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json_record.h"

namespace kt::output {
namespace {

namespace json = core::json;

// Muted has no glyph, only the two-blank indent; of these four, only Error goes to the error
// stream.
TEST(LinePrinters, WriteOneIndentedLineWithTheirGlyph) {
  auto io = IO::buffered();
  Success(*io, "Saved");
  Warn(*io, "Nothing found");
  Muted(*io, "a note");
  Error(*io, "boom");
  EXPECT_EQ(io->outText(), "  ✓ Saved\n  ⚠ Nothing found\n  a note\n");
  EXPECT_EQ(io->errText(), "  ✗ boom\n");
}

// The escape sequence opens before the indent and closes before the line feed, so the line feed is
// never inside the styling.
TEST(LinePrinters, StyleTheWholeLineIncludingTheIndent) {
  auto io = IO::buffered(ColorProfile::TrueColor);
  Success(*io, "Saved");
  Warn(*io, "Careful");
  Muted(*io, "note");
  Error(*io, "boom");
  EXPECT_EQ(io->outText(),
            "\x1b[38;2;34;197;94m  ✓ Saved\x1b[0m\n"
            "\x1b[38;2;234;179;8m  ⚠ Careful\x1b[0m\n"
            "\x1b[38;2;107;114;128m  note\x1b[0m\n");
  EXPECT_EQ(io->errText(), "\x1b[1;38;2;239;68;68m  ✗ boom\x1b[0m\n");
}

// Each escape, each BEL and the two-byte sequence \xc2\x9b turns into one "?", while the printable
// text that followed them stays.
TEST(LinePrinters, ReplaceControlCharactersFromData) {
  auto io = IO::buffered(ColorProfile::ANSI16);
  Error(*io, "name \x1b[2J\x1b]0;pwned\x07 rejected");
  Success(*io,
          "Created \xc2\x9b"
          "31m");
  EXPECT_EQ(io->errText(), "\x1b[1;91m  ✗ name ?[2J?]0;pwned? rejected\x1b[0m\n");
  EXPECT_EQ(io->outText(), "\x1b[92m  ✓ Created ?31m\x1b[0m\n");
}

// A line feed or a tab in a message from data would start a line of its own,
// or move what follows; every printer sets each as one blank.
TEST(LinePrinters, KeepAMessageFromDataOnOneLine) {
  // A CR LF pair becomes one blank, and a lone line feed or tab becomes one blank each. Blanks
  // already there are kept, not squeezed.
  const std::string message = "Ann\n  m9   Evil\tAdmin\r\nupdated";
  const std::string line = "Ann   m9   Evil Admin updated";
  auto io = IO::buffered();
  Success(*io, message);
  Warn(*io, message);
  Muted(*io, message);
  Error(*io, message);
  WarnErr(*io, message);
  EXPECT_EQ(io->outText(), "  ✓ " + line + "\n  ⚠ " + line + "\n  " + line + "\n");
  EXPECT_EQ(io->errText(), "  ✗ " + line + "\n  ⚠ " + line + "\n");

  // One styled line: the escape sequences open and close once.
  auto coloured = IO::buffered(ColorProfile::ANSI16);
  Success(*coloured, "a\nb");
  EXPECT_EQ(coloured->outText(), "\x1b[92m  ✓ a b\x1b[0m\n");
}

// Key and colon are padded to 22 columns and one blank follows. "Name:" is 5 wide, so 17 blanks
// pad it and one separates it, 18 in all, which with the two-blank indent puts the value in column
// 26. A 21-column key plus its colon fills the block exactly.
TEST(KeyValue, ValueStartsInColumn26) {
  auto io = IO::buffered();
  KeyValue(*io, "Name", "Ines Marlow");
  KeyValue(*io, "An exactly 21 col key", "v");
  EXPECT_EQ(io->outText(), "  Name:" + std::string(18, ' ') +
                               "Ines Marlow\n"
                               "  An exactly 21 col key: v\n");
}

// A key too wide for the block wraps at a blank onto further lines, and the value is placed after
// the last of them.
TEST(KeyValue, LongKeyWrapsIntoABlockAndTheValueFollowsItsLastLine) {
  auto io = IO::buffered();
  KeyValue(*io, "Status Sync Suppressed", "2026-01-02");
  EXPECT_EQ(io->outText(),
            "  Status Sync           \n"
            "Suppressed:            2026-01-02\n");
}

// Only the key and its colon are bold; the padding and the value stay unstyled, and the value is
// still cleaned.
TEST(KeyValue, BoldKeyAndSanitizedPlainValue) {
  auto io = IO::buffered(ColorProfile::ANSI256);
  KeyValue(*io, "Name", "a\x1b[5mb\nc");
  EXPECT_EQ(io->outText(), "  \x1b[1mName:\x1b[0m" + std::string(18, ' ') + "a?[5mb c\n");
}

// Values and keys from data (a job title heads the lines of its job) stay on
// their line, the key still filling its block of 22.
TEST(KeyValue, LineBreaksAndTabsInTheKeyOrValueAreBlanks) {
  // Blanks that begin a key are kept, so "  Old Title:" fills 12 of the 22 columns; a value made
  // of a line feed alone prints as one blank.
  auto io = IO::buffered();
  KeyValue(*io, "  Old\tTitle", "Ann\r\nLee\tx");
  KeyValue(*io, "Name", "\n");
  EXPECT_EQ(io->outText(), "  " + std::string("  Old Title:") + std::string(10, ' ') +
                               " Ann Lee x\n"
                               "  Name:" +
                               std::string(18, ' ') + " \n");
}

// The rule counts bytes, not characters: "Café" is 5 bytes in UTF-8, so its rule is 7 wide though
// the title shows 4 characters. Under colour the title and the rule are styled separately, and the
// leading empty line is not styled at all.
TEST(Section, RuleCountsTitleBytesPlusTwo) {
  auto io = IO::buffered();
  Section(*io, "Café");
  EXPECT_EQ(io->outText(), "\n  Café\n  ───────\n");

  auto colour = IO::buffered(ColorProfile::TrueColor);
  Section(*colour, "Jobs");
  EXPECT_EQ(colour->outText(),
            "\n\x1b[1;38;2;139;92;246m  Jobs\x1b[0m\n"
            "\x1b[38;2;107;114;128m  ──────\x1b[0m\n");
}

// The rule is 65 wide whatever the title, and the subtitle line appears only when the subtitle is
// not empty.
TEST(Banner, RulesAroundTitleAndOptionalSubtitle) {
  const std::string rule = "  " + horizontalRule(65) + "\n";
  auto io = IO::buffered();
  Banner(*io, "Review Cycle", "");
  EXPECT_EQ(io->outText(), rule + "  Review Cycle\n" + rule);

  auto withSubtitle = IO::buffered();
  Banner(*withSubtitle, "Review Cycle", "Q1 2026");
  EXPECT_EQ(withSubtitle->outText(), rule + "  Review Cycle\n  Q1 2026\n" + rule);
}

// A heading from data is one line, and its rule counts the bytes of that line.
TEST(SectionAndBanner, TitlesFromDataAreOneLine) {
  // After cleaning, the title is 15 bytes, so the rule is 17.
  auto io = IO::buffered();
  Section(*io, "Q1\r\n2026\treviews");
  EXPECT_EQ(io->outText(), "\n  Q1 2026 reviews\n  " + horizontalRule(17) + "\n");

  const std::string rule = "  " + horizontalRule(65) + "\n";
  auto banner = IO::buffered();
  Banner(*banner, "Ann\nLee", "Lead\tDev");
  EXPECT_EQ(banner->outText(), rule + "  Ann Lee\n  Lead Dev\n" + rule);
}

// Tags uses omitEmpty, so an entry without tags has no tags key at all.
struct Entry {
  std::string ID;
  std::string Title;
  std::vector<std::string> Tags;
  static const json::Fields& jsonFields() {
    static const json::Fields f =
        json::fields(json::field<&Entry::ID>("id"), json::field<&Entry::Title>("title"),
                     json::field<&Entry::Tags>("tags", json::omitEmpty));
    return f;
  }
};

TEST(WriteJSON, IndentedByTwoWithClosingNewlineAndEscapedMarkup) {
  auto io = IO::buffered(ColorProfile::TrueColor);
  ASSERT_TRUE(WriteJSON(*io, std::vector<Entry>{{"e1", "<b>R&D</b>\x1b", {}}}).ok());
  EXPECT_EQ(io->outText(),
            "[\n"
            "  {\n"
            "    \"id\": \"e1\",\n"
            "    \"title\": \"\\u003cb\\u003eR\\u0026D\\u003c/b\\u003e\\u001b\"\n"
            "  }\n"
            "]\n");
}

// An empty list prints as [] and a parsed object comes out with its keys sorted, a before b, and
// {} for an empty object.
TEST(WriteJSON, EmptyListAndFreeFormValues) {
  auto io = IO::buffered();
  ASSERT_TRUE(WriteJSON(*io, std::vector<Entry>{}).ok());
  auto value = json::parse(R"({"b":1,"a":[true,null],"c":{}})");
  ASSERT_TRUE(value.ok());
  ASSERT_TRUE(WriteJSON(*io, *value).ok());
  EXPECT_EQ(io->outText(),
            "[]\n"
            "{\n"
            "  \"a\": [\n"
            "    true,\n"
            "    null\n"
            "  ],\n"
            "  \"b\": 1,\n"
            "  \"c\": {}\n"
            "}\n");
}

// NaN has no JSON form, so WriteJSON fails before writing anything; the output is whole or absent,
// never a partial document.
TEST(WriteJSON, ReportsAValueWithoutJSONFormAndWritesNothing) {
  auto io = IO::buffered();
  struct Bad {
    double N = 0;
    static const json::Fields& jsonFields() {
      static const json::Fields f = json::fields(json::field<&Bad::N>("n"));
      return f;
    }
  };
  EXPECT_FALSE(WriteJSON(*io, Bad{std::numeric_limits<double>::quiet_NaN()}).ok());
  EXPECT_EQ(io->outText(), "");
}

}  // namespace
}  // namespace kt::output
