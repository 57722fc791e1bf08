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
//
// A stop asked for from outside (SIGTSTP: kill -TSTP, a shell's job control)
// likewise gives the terminal back and shows the cursor before the process
// stops, so the shell is usable while kt waits as a stopped job; when it is
// continued (fg, bg), the form is told so, takes raw mode again (takeAgain)
// and draws itself afresh. A SIGCONT that no stop came before changes
// nothing. A SIGTSTP the caller ignores stays ignored. Typed ctrl+z is no
// signal in raw mode: the form sees a key it does not use.
//
// The handlers touch the terminal's settings only while kt's process group
// is the terminal's foreground group: a signal that ends kt ends it at once,
// stopped, in the background or in front.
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

  // Takes raw mode again after a stop. From the background, kt stops until
  // it is in the foreground again: the form needs the terminal to read keys.
  Status takeAgain();

  // What happened to the terminal since the last look.
  struct Events {
    bool resized = false;    // SIGWINCH: the size may have changed
    bool continued = false;  // the process was stopped by SIGTSTP and runs again
  };
  // A descriptor that turns readable when one of the events came while the
  // guard is alive, to wait on beside the input.
  int events() const;
  // Empties events() and says what came.
  Events takeEvents();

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
