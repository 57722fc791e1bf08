#include "tui/terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

namespace kt::tui {
namespace {

constexpr const char kShowCursor[] = "\x1b[?25h";
constexpr const char kHideCursor[] = "\x1b[?25l";

// The signals that end the process by default and can be caught; SIGKILL and
// SIGSTOP cannot be, and the faults (SIGSEGV and the like) are left to the
// runtime and the sanitizers.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGPIPE, SIGUSR1,
                                  SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ};
constexpr int kEndingCount = sizeof(kEndingSignals) / sizeof(kEndingSignals[0]);

// State the signal handlers read; only one form runs at a time.
struct termios gSaved;
struct termios gRaw;
int gInputFd = -1;
int gOutputFd = -1;
volatile sig_atomic_t gActive = 0;
// The terminal may be in the form's raw mode with its cursor hidden: set
// before raw mode is taken, cleared once the settings are given back.
volatile sig_atomic_t gHeld = 0;
struct sigaction gOldActions[kEndingCount];
bool gInstalled[kEndingCount];
struct sigaction gOldResizeAction;
bool gResizeInstalled = false;
struct sigaction gOldStopAction;
bool gStopInstalled = false;
// A pipe the resize and stop handlers write one byte into ('r' or 'c'), so
// that the form's wait for a key also wakes for them.
int gEventPipe[2] = {-1, -1};
constexpr char kResized = 'r';
constexpr char kContinued = 'c';

void writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Whether kt may change the terminal's settings without being stopped for
// it: its process group is the terminal's foreground group, or the terminal
// is not its controlling terminal, where no job control applies. From the
// background tcsetattr raises SIGTTOU, which would stop kt inside a handler
// with the signals it handles blocked; and there the shell owns the settings.
bool mayTouchTerminal() {
  const pid_t foreground = ::tcgetpgrp(gInputFd);
  if (foreground < 0) return errno == ENOTTY;
  return foreground == ::getpgrp();
}

// Puts the saved settings back and shows the cursor when the terminal may be
// in raw mode and kt may touch it; true when it did.
bool giveBack() {
  if (!gHeld || !mayTouchTerminal()) return false;
  ::tcsetattr(gInputFd, TCSANOW, &gSaved);
  writeAll(gOutputFd, kShowCursor, sizeof(kShowCursor) - 1);
  gHeld = 0;
  return true;
}

// Raw mode and the cursor hidden. From the background this stops kt
// (SIGTTOU) until it is in the foreground again: the form needs the terminal
// to read keys.
int takeRawMode() {
  gHeld = 1;
  int set;
  do {
    set = ::tcsetattr(gInputFd, TCSANOW, &gRaw);
  } while (set != 0 && errno == EINTR);
  if (set == 0) writeAll(gOutputFd, kHideCursor, sizeof(kHideCursor) - 1);
  return set;
}

Error rawModeFailure(int err) {
  return Error(std::string("entering raw terminal mode: ") + std::strerror(err));
}

void signalEvent(char event) {
  // The pipe is non-blocking: when it is full, an event is already waiting.
  if (gEventPipe[1] >= 0) (void)!::write(gEventPipe[1], &event, 1);
}

// Every signal the form handles, and SIGCONT, blocked while one of its
// handlers runs or while the guard restores the terminal. SIGCONT has no
// handler: it is blocked so that the stop handler sees whether one came.
sigset_t handledSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kEndingSignals) sigaddset(&set, s);
  sigaddset(&set, SIGWINCH);
  sigaddset(&set, SIGTSTP);
  sigaddset(&set, SIGCONT);
  return set;
}

// Async-signal-safe: gives the terminal back when kt holds it, puts the
// previous disposition back and raises the signal again; it is delivered
// once the handler returns, so the process ends the way it would have. A
// stopped form has given the terminal back already, and one in the
// background leaves it to the shell: either way the handler never waits for
// the terminal, so the signal ends kt at once.
void onEndingSignal(int sig) {
  const int savedErrno = errno;
  if (giveBack()) writeAll(gOutputFd, "\n", 1);
  for (int i = 0; i < kEndingCount; ++i) {
    if (kEndingSignals[i] == sig && gInstalled[i]) {
      ::sigaction(sig, &gOldActions[i], nullptr);
      gInstalled[i] = false;
    }
  }
  errno = savedErrno;
  ::raise(sig);
}

void onResize(int) {
  const int savedErrno = errno;
  signalEvent(kResized);
  errno = savedErrno;
}

struct sigaction handlerAction(void (*handler)(int)) {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = handler;
  sa.sa_mask = handledSignals();
  return sa;
}

// Async-signal-safe: gives the terminal back and stops the process by the
// signal's default action, with only SIGTSTP unblocked so that the stop comes
// here. The SIGCONT that ends a stop stays pending while the handler runs:
// when one came, the form is told that kt runs again, and takes raw mode and
// draws afresh outside the handler (where a stop for the terminal, after bg,
// blocks no signal). A process group that no shell controls (orphaned) is not
// stopped at all, the kernel drops the signal and no SIGCONT comes: the
// drawing on screen is still the form's, and raw mode is taken again here.
void onStop(int) {
  const int savedErrno = errno;
  const bool gaveBack = giveBack();
  struct sigaction byDefault;
  std::memset(&byDefault, 0, sizeof byDefault);
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(SIGTSTP, &byDefault, nullptr);
  ::raise(SIGTSTP);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigset_t old;
  ::sigprocmask(SIG_UNBLOCK, &stop, &old);
  // Stopped here until SIGCONT.
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
  const struct sigaction again = handlerAction(onStop);
  ::sigaction(SIGTSTP, &again, nullptr);
  sigset_t pending;
  sigemptyset(&pending);
  ::sigpending(&pending);
  if (sigismember(&pending, SIGCONT) == 1) {
    signalEvent(kContinued);
  } else if (gaveBack && mayTouchTerminal()) {
    takeRawMode();
  }
  errno = savedErrno;
}

void installHandlers() {
  const struct sigaction ending = handlerAction(onEndingSignal);
  for (int i = 0; i < kEndingCount; ++i) {
    gInstalled[i] = false;
    struct sigaction old;
    if (::sigaction(kEndingSignals[i], nullptr, &old) != 0) continue;
    // A signal the caller chose to ignore (nohup) stays ignored.
    if (old.sa_handler == SIG_IGN) continue;
    if (::sigaction(kEndingSignals[i], &ending, &gOldActions[i]) == 0) gInstalled[i] = true;
  }
  const struct sigaction resize = handlerAction(onResize);
  gResizeInstalled = ::sigaction(SIGWINCH, &resize, &gOldResizeAction) == 0;
  // A process that ignores SIGTSTP is not stopped by it, form or no form.
  gStopInstalled = false;
  struct sigaction oldStop;
  if (::sigaction(SIGTSTP, nullptr, &oldStop) == 0 && oldStop.sa_handler != SIG_IGN) {
    const struct sigaction stop = handlerAction(onStop);
    gStopInstalled = ::sigaction(SIGTSTP, &stop, &gOldStopAction) == 0;
  }
}

void removeHandlers() {
  for (int i = 0; i < kEndingCount; ++i) {
    if (gInstalled[i]) ::sigaction(kEndingSignals[i], &gOldActions[i], nullptr);
    gInstalled[i] = false;
  }
  if (gResizeInstalled) ::sigaction(SIGWINCH, &gOldResizeAction, nullptr);
  gResizeInstalled = false;
  if (gStopInstalled) ::sigaction(SIGTSTP, &gOldStopAction, nullptr);
  gStopInstalled = false;
}

void closeEventPipe() {
  for (int& fd : gEventPipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

}  // namespace

Result<std::unique_ptr<RawMode>> RawMode::enter(int inputFd, int outputFd) {
  if (gActive) return Error("a terminal form is already running");
  struct termios saved;
  if (::tcgetattr(inputFd, &saved) != 0) {
    return Error(std::string("reading terminal settings: ") + std::strerror(errno));
  }
  struct termios raw = saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;

  if (::pipe2(gEventPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    gEventPipe[0] = gEventPipe[1] = -1;
    return Error(std::string("preparing the terminal form: ") + std::strerror(errno));
  }
  gSaved = saved;
  gRaw = raw;
  gInputFd = inputFd;
  gOutputFd = outputFd;
  // Handlers go in before the terminal changes, so no signal can slip between.
  gActive = 1;
  installHandlers();
  // TCSANOW keeps keys typed ahead of the form. Started in the background,
  // kt stops here until fg.
  if (takeRawMode() != 0) {
    const int err = errno;
    gActive = 0;
    gHeld = 0;
    removeHandlers();
    closeEventPipe();
    return rawModeFailure(err);
  }
  return std::unique_ptr<RawMode>(new RawMode());
}

RawMode::~RawMode() {
  // Block the handled signals while restoring so a handler cannot run halfway.
  const sigset_t block = handledSignals();
  sigset_t old;
  ::sigprocmask(SIG_BLOCK, &block, &old);
  giveBack();
  gActive = 0;
  gHeld = 0;
  removeHandlers();
  closeEventPipe();
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
}

Status RawMode::takeAgain() {
  if (takeRawMode() != 0) return rawModeFailure(errno);
  return {};
}

int RawMode::events() const {
  return gEventPipe[0];
}

RawMode::Events RawMode::takeEvents() {
  Events events;
  char buf[64];
  ssize_t n;
  while ((n = ::read(gEventPipe[0], buf, sizeof buf)) > 0) {
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] == kResized) events.resized = true;
      if (buf[i] == kContinued) events.continued = true;
    }
  }
  return events;
}

TerminalSize terminalSize(int fd) {
  TerminalSize size;
  struct winsize ws;
  if (::ioctl(fd, TIOCGWINSZ, &ws) == 0) {
    if (ws.ws_row > 0) size.rows = ws.ws_row;
    if (ws.ws_col > 0) size.columns = ws.ws_col;
  }
  return size;
}

}  // namespace kt::tui
