#pragma once
// Reads key presses from the terminal while a form is drawn, and wakes for a
// change of the terminal's size too.
#include <string>

#include "core/result.h"
#include "tui/keys.h"

namespace kt::tui {

class RawMode;

// What the form waits for: a key, or a change of the terminal's size.
struct Event {
  bool resized = false;
  Key key;
};

class KeyReader {
 public:
  KeyReader(int fd, RawMode& raw) : fd_(fd), raw_(raw) {}

  Result<Event> next();

 private:
  Result<bool> readable(int timeoutMs);
  Status fill();

  int fd_;
  RawMode& raw_;
  std::string buf_;
};

}  // namespace kt::tui
