#pragma once
// Decoding of the bytes a terminal sends in raw mode into key presses.
#include <cstddef>
#include <string_view>

namespace kt::tui {

enum class KeyType {
  Rune,  // a printable character, in Key::rune
  Enter,
  Tab,
  BackTab,  // shift+tab
  Backspace,
  Delete,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  Interrupt,  // ctrl+c
  KillLine,   // ctrl+u: delete to the start of the line
  KillToEnd,  // ctrl+k
  Escape,
  Ignored,  // a control character or sequence the forms do not use
};

struct Key {
  KeyType type = KeyType::Ignored;
  char32_t rune = 0;
};

struct Decoded {
  Key key;
  std::size_t consumed = 0;  // 0: the bytes so far start a longer sequence
};

// Decodes the first key in buf (not empty). When buf may be the start of a
// longer escape sequence or character and moreMayFollow is true, reports
// consumed 0 so that the caller reads on; with moreMayFollow false the bytes
// are taken as they stand (a lone ESC is the Escape key).
Decoded decodeKey(std::string_view buf, bool moreMayFollow);

}  // namespace kt::tui
