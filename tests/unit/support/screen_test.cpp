#include "support/screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kt::testing {
namespace {

using ::testing::ElementsAre;

TEST(Screen, LinesScrollAtTheBottomAndAreCounted) {
  Screen s(3, 10);
  s.feed("one\r\ntwo\r\nthree\r\n");
  EXPECT_THAT(s.lines(), ElementsAre("two", "three", ""));
  EXPECT_THAT(s.history(), ElementsAre("one"));
  // A line feed moves down only; the carriage return goes back to the start.
  s.feed("ab\ncd\rX");
  EXPECT_THAT(s.lines(), ElementsAre("three", "ab", "X cd"));
  EXPECT_EQ(s.scrolledOff(), 2);
}

TEST(Screen, RedrawInPlaceReplacesWhatWasThere) {
  Screen s(5, 20);
  s.feed("first\x1b[K\nsecond line\x1b[K\n");
  // Up two, draw one shorter line over the first, erase below it.
  s.feed("\r\x1b[2A\x1b[1;35mnew\x1b[0m\x1b[K\n\x1b[J\x1b[?25l");
  EXPECT_THAT(s.lines(), ElementsAre("new", "", "", "", ""));
  EXPECT_EQ(s.cursorRow(), 1);
  EXPECT_EQ(s.scrolledOff(), 0);
  // Up stops at the top; erase to the end of the line keeps what is before the cursor.
  s.feed("\rabcdef\x1b[9A\x1b[3G\x1b[K\x1b[2Cz\x1b[Dy\x1b[Bq");
  EXPECT_THAT(s.lines(), ElementsAre("ne  y", "abcdeq", "", "", ""));
}

TEST(Screen, ClearingTheWholeScreenPushesItIntoTheHistory) {
  struct Case {
    std::string clear;
    std::vector<std::string> history;
  } cases[] = {
      // Erase below from the top-left corner, or the whole screen: the rows
      // down to the last one in use go into the history first.
      {"\x1b[3A\x1b[J", {"one", "", "three"}},
      {"\x1b[2J", {"one", "", "three"}},
      // Erase below from anywhere else, or erase a line, pushes nothing.
      {"\x1b[3A\x1b[C\x1b[J", {}},
      {"\x1b[2A\x1b[J", {}},
      {"\x1b[3A\x1b[K", {}},
  };
  for (const auto& c : cases) {
    Screen s(4, 10);
    s.feed("one\r\n\r\nthree\r\n");
    s.feed(c.clear);
    EXPECT_EQ(s.history(), c.history) << c.clear.substr(1);
  }
  // A blank screen cleared from its corner adds nothing.
  Screen blank(3, 10);
  blank.feed("\x1b[J\x1b[2J");
  EXPECT_EQ(blank.scrolledOff(), 0);
}

TEST(Screen, CharactersTakeTheirDisplayWidthAndWrapAtTheEdge) {
  Screen s(3, 5);
  // "é" as e + a combining accent, a wide character, and a line past the edge.
  s.feed("e\xcc\x81\xe7\x95\x8c|\r\n123456");
  EXPECT_THAT(s.lines(), ElementsAre("e\xcc\x81\xe7\x95\x8c|", "12345", "6"));
  EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(Screen, InputSplitAnywhereReadsTheSame) {
  const std::string bytes = "a\xe2\x94\x83\x1b[1;35mb\x1b[0m\r\nc\x1b[1A\x1b[Jz";
  Screen whole(4, 10);
  whole.feed(bytes);
  for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
    Screen split(4, 10);
    split.feed(bytes.substr(0, cut));
    split.feed(bytes.substr(cut));
    EXPECT_EQ(split.lines(), whole.lines()) << "cut at " << cut;
  }
  EXPECT_THAT(whole.lines(), ElementsAre("az", "", "", ""));
}

TEST(Screen, ShrinkingKeepsTheCursorLine) {
  Screen s(6, 10);
  s.feed("a\r\nb\r\nc\r\nd\r\n");
  s.resize(3, 4);
  EXPECT_THAT(s.lines(), ElementsAre("c", "d", ""));
  EXPECT_EQ(s.cursorRow(), 2);
  EXPECT_EQ(s.scrolledOff(), 2);
}

TEST(Screen, WhatItDoesNotKnowFailsLoudly) {
  for (const std::string bytes : {"\t", "\x1b]0;title\x07", "\x1b[2K", "\x1b[1;2H", "\x07"}) {
    Screen s(2, 10);
    EXPECT_THROW(s.feed(bytes), std::logic_error) << bytes;
  }
}

}  // namespace
}  // namespace kt::testing
