#pragma once
// The terminal while a form is drawn on it. Entering raw mode saves the
// terminal's settings; they are put back, and the cursor shown again, when the
// guard ends, and also when a signal ends the process while the guard is
// alive: every signal whose default action ends a process and that can be
// caught (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM,
// SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ). The process then still ends by that
// signal, with the status it gives, so a killed form never leaves the user's
// shell without echo and a caller sees the same end as without a form. A
// signal the caller ignores (nohup, a parent that ignores SIGPIPE) stays
// ignored.
#include <memory>

#include "core/result.h"

namespace kt::tui {

class RawMode {
 public:
  // Puts the terminal on inputFd into raw mode (no echo, no line editing, no
  // signal keys: ctrl+c arrives as a byte) and hides the cursor on outputFd.
  static Result<std::unique_ptr<RawMode>> enter(int inputFd, int outputFd);
  ~RawMode();
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  // A descriptor that turns readable when the terminal was resized (SIGWINCH)
  // while the guard is alive, to wait on beside the input.
  int resizeEvents() const;
  // Empties resizeEvents(); true when a resize came since the last call.
  bool takeResize();

 private:
  RawMode() = default;
};

struct TerminalSize {
  int rows = 24;
  int columns = 80;
};

// The size of the terminal on fd; 24 rows or 80 columns for what it does not say.
TerminalSize terminalSize(int fd);

}  // namespace kt::tui
