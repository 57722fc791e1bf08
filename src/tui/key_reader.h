#pragma once
// Reads key presses from the terminal while a form is drawn, and wakes for a
// change of the terminal's size or a continue after a stop too.
#include <chrono>
#include <optional>
#include <string>

#include "core/result.h"
#include "tui/keys.h"

namespace kt::tui {

class RawMode;

// What the form waits for: a key, a change of the terminal's size, or the
// process running again after it was stopped.
struct Event {
  bool resized = false;
  bool continued = false;
  Key key;
};

// How long the rest of a sequence may take after its ESC: the bytes of an
// arrow key can arrive apart over a slow link. ESC alone does nothing in the
// forms, and a byte that cannot continue a sequence (the interrupt key,
// Enter, Backspace, another ESC) ends the wait at once as a key of its own,
// so the wait costs the user nothing.
inline constexpr std::chrono::milliseconds kSequenceWait{500};

class KeyReader {
 public:
  KeyReader(int fd, RawMode& raw) : fd_(fd), raw_(raw) {}

  Result<Event> next();

 private:
  // True when input can be read before the deadline.
  Result<bool> readableBefore(std::chrono::steady_clock::time_point deadline);
  Status fill();

  int fd_;
  RawMode& raw_;
  std::string buf_;
  // When the start of a sequence that is still waiting for its rest came.
  std::optional<std::chrono::steady_clock::time_point> partSince_;
};

}  // namespace kt::tui
