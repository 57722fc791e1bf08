#pragma once
// Raw terminal mode for the interactive forms. Entering it saves the terminal's
// settings; they are put back when the guard ends, and also when the process is
// ended by SIGINT, SIGTERM, SIGHUP or SIGQUIT while the guard is alive, so a
// killed form never leaves the user's shell without echo.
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

 private:
  RawMode() = default;
};

// Columns of the terminal on fd, or 80 when it is not a terminal or does not say.
int terminalColumns(int fd);

}  // namespace kt::tui
