#include "tui/keys.h"

#include <gtest/gtest.h>

#include <string>

namespace kt::tui {
namespace {

TEST(DecodeKey, TerminalSequences) {
  struct Case {
    std::string in;
    KeyType type;
    std::size_t consumed;
  } cases[] = {
      {"\r", KeyType::Enter, 1},
      {"\n", KeyType::Enter, 1},
      {"\t", KeyType::Tab, 1},
      {"\x1b[Z", KeyType::BackTab, 3},
      {"\x7f", KeyType::Backspace, 1},
      {"\x08", KeyType::Backspace, 1},
      {"\x03", KeyType::Interrupt, 1},
      {"\x1b[A", KeyType::Up, 3},
      {"\x1b[B", KeyType::Down, 3},
      {"\x1bOA", KeyType::Up, 3},
      {"\x1b[C", KeyType::Right, 3},
      {"\x1b[D", KeyType::Left, 3},
      {"\x1b[3~", KeyType::Delete, 4},
      {"\x1b[1~", KeyType::Home, 4},
      {"\x1b[4~", KeyType::End, 4},
      {"\x1b[1;5C", KeyType::Right, 6},
      {"\x1b[200~", KeyType::Ignored, 6},
      {"\x15", KeyType::KillLine, 1},
      {"\x1bx", KeyType::Ignored, 2},
      {"\x01", KeyType::Home, 1},
      {"\x1b[Ax", KeyType::Up, 3},  // only the first key is taken
      // Sequences the forms do not use are dropped whole.
      {"\x1bO2P", KeyType::Ignored, 4},  // shift+F1 in some terminals
      {"\x1bOB", KeyType::Down, 3},
      {"\x1b[[A", KeyType::Ignored, 4},                            // F1 of the Linux console
      {"\x1b[[Ex", KeyType::Ignored, 4},                           // F5
      {"\x1b]11;rgb:0000/0000/0000\x1b\\", KeyType::Ignored, 25},  // OSC ended by ST
      {"\x1b]0;title\x07x", KeyType::Ignored, 10},                 // OSC ended by BEL
      {"\x1bP1$r0m\x1b\\", KeyType::Ignored, 9},                   // DCS
      {"\x1b_kt\x1b\\", KeyType::Ignored, 6},                      // APC
  };
  for (const auto& c : cases) {
    const Decoded d = decodeKey(c.in, true);
    EXPECT_EQ(d.key.type, c.type) << c.in.substr(1);
    EXPECT_EQ(d.consumed, c.consumed) << c.in.substr(1);
  }
}

TEST(DecodeKey, CharactersWholeOrNotAtAll) {
  Decoded d = decodeKey("\xc3\xa9x", true);
  EXPECT_EQ(d.key.type, KeyType::Rune);
  EXPECT_EQ(d.key.rune, U'\u00e9');
  EXPECT_EQ(d.consumed, 2u);

  // Half a character waits for the rest; without more to come it is dropped.
  EXPECT_EQ(decodeKey("\xe2\x82", true).consumed, 0u);
  d = decodeKey("\xe2\x82", false);
  EXPECT_EQ(d.key.type, KeyType::Ignored);
  EXPECT_GT(d.consumed, 0u);

  // C1 controls are not text.
  EXPECT_EQ(decodeKey("\xc2\x9b", true).key.type, KeyType::Ignored);
}

TEST(DecodeKey, EscapeAloneOnlyWhenNothingFollows) {
  EXPECT_EQ(decodeKey("\x1b", true).consumed, 0u);
  EXPECT_EQ(decodeKey("\x1b[", true).consumed, 0u);
  EXPECT_EQ(decodeKey("\x1b[1;", true).consumed, 0u);
  const Decoded d = decodeKey("\x1b", false);
  EXPECT_EQ(d.key.type, KeyType::Escape);
  EXPECT_EQ(d.consumed, 1u);
  EXPECT_EQ(decodeKey("\x1b[1", false).consumed, 3u);
  EXPECT_EQ(decodeKey("\x1bO2", true).consumed, 0u);
  // The Linux console's function keys and string sequences wait for their end too.
  EXPECT_EQ(decodeKey("\x1b[[", true).consumed, 0u);
  EXPECT_EQ(decodeKey("\x1b]11;rgb:00", true).consumed, 0u);
  EXPECT_EQ(decodeKey("\x1bP1$r0m\x1b", true).consumed, 0u);
  EXPECT_EQ(decodeKey("\x1b_kt", false).consumed, 4u);
}

TEST(DecodeKey, ControlByteEndsASequenceAndIsTheNextKey) {
  // What stood before the byte is Escape alone, or an unfinished sequence
  // that is dropped; the byte itself is decoded next.
  struct Case {
    std::string in;
    KeyType first;
    std::size_t consumed;
    KeyType next;
  } cases[] = {
      {"\x1b\x03", KeyType::Escape, 1, KeyType::Interrupt},
      {"\x1b\r", KeyType::Escape, 1, KeyType::Enter},
      {"\x1b\t", KeyType::Escape, 1, KeyType::Tab},
      {"\x1b\x7f", KeyType::Escape, 1, KeyType::Backspace},
      {"\x1b\x08", KeyType::Escape, 1, KeyType::Backspace},
      {"\x1b\x1b[B", KeyType::Escape, 1, KeyType::Down},  // a second ESC starts a sequence
      {"\x1b\x1b", KeyType::Escape, 1, KeyType::Escape},
      {"\x1b[\x03", KeyType::Ignored, 2, KeyType::Interrupt},
      {"\x1b[1;\r", KeyType::Ignored, 4, KeyType::Enter},
      {"\x1b[[\x7f", KeyType::Ignored, 3, KeyType::Backspace},
      {"\x1bO\x03", KeyType::Ignored, 2, KeyType::Interrupt},
      {"\x1b]0;ti\x03", KeyType::Ignored, 6, KeyType::Interrupt},
      {"\x1bPab\x1b[A", KeyType::Ignored, 4, KeyType::Up},  // a string cut off by a sequence
  };
  for (const auto& c : cases) {
    const Decoded d = decodeKey(c.in, true);
    EXPECT_EQ(d.key.type, c.first) << c.in.substr(1);
    ASSERT_EQ(d.consumed, c.consumed) << c.in.substr(1);
    EXPECT_EQ(decodeKey(std::string_view(c.in).substr(d.consumed), false).key.type, c.next)
        << c.in.substr(1);
  }
}

}  // namespace
}  // namespace kt::tui
