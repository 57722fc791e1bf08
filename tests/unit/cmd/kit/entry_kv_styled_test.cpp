// A detail line whose value ends in a styled part.
#include <gtest/gtest.h>

#include <string>

#include "cmd/kit/detail.h"
#include "output/io.h"
#include "output/style.h"

namespace kt::cmd {
namespace {

std::string words(int n, std::string_view word) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? " " : "") + std::string(word);
  return out;
}

// Without colour the styled form prints exactly what print prints.
TEST(EntryKVStyledTail, WithoutColourIsThePlainLine) {
  struct Case {
    std::string value, tail;
  } cases[] = {
      {"Bea Boss  m-boss", "m-boss"},
      {"Bea \t  Boss  m-boss", "m-boss"},  // runs of white space become one blank
      {"  m-boss", "m-boss"},              // no name
      {words(14, "abcd") + "  m-1234567", "m-1234567"},
      {words(14, "abcd") + "  m 123456", "m 123456"},
      {"Pat\x1b]0;x\x07  m1", "m1"},
      {"  ", ""},  // nothing at all: no line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    auto styled = output::IO::buffered(output::ColorProfile::Plain);
    auto plain = output::IO::buffered(output::ColorProfile::Plain);
    newEntryKV().printStyledTail(*styled, "  reviewer", c.value, c.tail, output::MutedStyle);
    newEntryKV().print(*plain, "  reviewer", c.value);
    EXPECT_EQ(styled->outText(), plain->outText());
  }
}

// The wrap is that of the plain text; the tail's words are styled on whichever
// lines they land, and data in them cannot drive the terminal.
TEST(EntryKVStyledTail, StylesTheTailWordsWhereTheyFall) {
  auto io = output::IO::buffered(output::ColorProfile::TrueColor);
  const auto muted = [&](std::string_view text) { return io->render(output::MutedStyle, text); };
  const std::string key = io->render(output::BoldStyle, "  reviewer:" + std::string(17, ' '));
  const std::string indent(31, ' ');
  const entryKV kv = newEntryKV();

  kv.printStyledTail(*io, "  reviewer", "Bea  Boss  m-boss", "m-boss", output::MutedStyle);
  // 69 bytes of name: the ID (9) would end at 79, past 76.
  const std::string name69 = words(14, "abcd");
  kv.printStyledTail(*io, "  reviewer", name69 + "  m-1234567", "m-1234567", output::MutedStyle);
  // The same name before an ID of two words: the first still fits, the second does not.
  kv.printStyledTail(*io, "  reviewer", name69 + "  m 123456", "m 123456", output::MutedStyle);
  kv.printStyledTail(*io, "  reviewer",
                     "Bea  m\x1b"
                     "1",
                     "m\x1b"
                     "1",
                     output::MutedStyle);

  EXPECT_EQ(io->outText(), "  " + key + " Bea Boss " + muted("m-boss") + "\n" +  //
                               "  " + key + " " + name69 + "\n" + indent + muted("m-1234567") +
                               "\n" +  //
                               "  " + key + " " + name69 + " " + muted("m") + "\n" + indent +
                               muted("123456") + "\n" +  //
                               "  " + key + " Bea " + muted("m?1") + "\n");
  EXPECT_NE(muted("m-boss"), "m-boss");
}

}  // namespace
}  // namespace kt::cmd
