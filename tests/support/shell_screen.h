#pragma once
// The screen of an interactive shell's terminal. Besides text and the cursor
// and erase sequences the screen model knows, shells write sequences that
// change no cell: window titles (OSC), private modes such as bracketed paste,
// the keypad modes, the character set, the bell. Those are dropped before the
// bytes reach the model; any other sequence it does not know still fails the
// test that feeds it.
#include <string>
#include <string_view>

#include "support/screen.h"

namespace kt::testing {

// The bytes without the sequences above; an unfinished one at the end is left
// out (its rest has not arrived yet).
inline std::string withoutNonDrawingSequences(std::string_view raw) {
  std::string out;
  std::size_t i = 0;
  while (i < raw.size()) {
    const char c = raw[i];
    if (c == '\a') {
      ++i;
      continue;
    }
    if (c != '\x1b' || i + 1 >= raw.size()) {
      out.push_back(c);
      ++i;
      continue;
    }
    const char next = raw[i + 1];
    if (next == ']') {  // ends with BEL or ESC backslash
      std::size_t end = i + 2;
      while (end < raw.size() && raw[end] != '\a' && raw.substr(end, 2) != "\x1b\\") ++end;
      if (end >= raw.size()) return out;
      i = end + (raw[end] == '\a' ? 1 : 2);
      continue;
    }
    if (next == '=' || next == '>') {
      i += 2;
      continue;
    }
    if (next == '(' || next == ')') {
      if (i + 2 >= raw.size()) return out;
      i += 3;
      continue;
    }
    if (next == '[' && i + 2 < raw.size() && raw[i + 2] == '?') {
      std::size_t end = i + 3;
      while (end < raw.size() && (raw[end] < 0x40 || raw[end] > 0x7E)) ++end;
      if (end >= raw.size()) return out;
      if (raw[end] == 'h' || raw[end] == 'l') {
        i = end + 1;
        continue;
      }
    }
    out.push_back(c);
    ++i;
  }
  return out;
}

// The screen that the whole output of a shell's terminal draws.
inline Screen shellScreen(std::string_view output, int rows, int columns) {
  Screen screen(rows, columns);
  screen.feed(withoutNonDrawingSequences(output));
  return screen;
}

// The text of the cursor's row left of the cursor, blanks included (one byte
// a column: for a row of ASCII text).
inline std::string beforeCursor(const Screen& screen) {
  std::string text = screen.row(screen.cursorRow());
  text.resize(static_cast<std::size_t>(screen.cursorColumn()), ' ');
  return text;
}

}  // namespace kt::testing
