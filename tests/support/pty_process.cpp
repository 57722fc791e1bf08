/*
 * Runs a child on a pseudo-terminal and lets a test drive it: exec starts a program, and fork runs
 * a function whose returned text comes back through a pipe. The parent keeps the master side. send
 * writes keystrokes, readSome appends whatever the child printed to output_, and waitFor and
 * waitUntil keep reading until the output meets a condition or a deadline passes. wait drains the
 * terminal, reaps the child and then collects fork's result; the destructor kills and reaps a
 * child that was never waited for.
 */
#include "support/pty_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace kt::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Values too large for unsigned short are cut down by the cast.
struct winsize windowOf(TerminalSize size) {
  struct winsize ws {};
  ws.ws_col = static_cast<unsigned short>(size.columns);
  ws.ws_row = static_cast<unsigned short>(size.rows);
  return ws;
}

// In the child, before it runs: an ignored signal would stay ignored across
// exec (the test process ignores SIGPIPE), so each is set back to its default.
void startLikeAShell() {
  for (int sig = 1; sig < NSIG; ++sig) {
    struct sigaction old;
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) {
      ::signal(sig, SIG_DFL);
    }
  }
  // The signal mask also survives fork and exec, so it is emptied as well.
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  // Core dumps are turned off, so a child that crashes leaves no core file behind.
  const struct rlimit noCore { 0, 0 };
  ::setrlimit(RLIMIT_CORE, &noCore);
}

void writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    // A write that returns 0, or fails with anything but EINTR, drops the rest silently.
    if (n <= 0) return;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

PtyProcess PtyProcess::fork(std::function<std::string()> fn, TerminalSize size) {
  int pipeFds[2];
  // Made before forkpty so both processes have it; each closes the end it does not use, so the
  // parent sees end of file once the child has closed its end.
  if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  PtyProcess p;
  struct winsize ws = windowOf(size);
  p.pid_ = ::forkpty(&p.master_, nullptr, nullptr, &ws);
  if (p.pid_ < 0) throw std::runtime_error("forkpty failed");
  // The child runs fn with the terminal as its standard streams and leaves through _exit, which
  // skips the test process's atexit handlers and the destructors of the copied objects.
  if (p.pid_ == 0) {
    startLikeAShell();
    ::close(pipeFds[0]);
    const std::string r = fn();
    writeAll(pipeFds[1], r);
    ::close(pipeFds[1]);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  p.resultFd_ = pipeFds[0];
  return p;
}

bool PtyProcess::terminalIsCooked() const {
  struct termios t;
  if (::tcgetattr(master_, &t) != 0) return false;
  // Cooked only when line editing, echo and signal keys are all on, as after a raw-mode program
  // has restored the terminal.
  return (t.c_lflag & ICANON) && (t.c_lflag & ECHO) && (t.c_lflag & ISIG);
}

bool PtyProcess::cursorShown() const {
  // The later of the show and hide sequences decides: "…\x1b[?25l…\x1b[?25h" counts as shown, and
  // output with neither counts as hidden.
  const auto shown = output_.rfind("\x1b[?25h");
  const auto hidden = output_.rfind("\x1b[?25l");
  return shown != std::string::npos && (hidden == std::string::npos || shown > hidden);
}

PtyProcess PtyProcess::exec(const std::vector<std::string>& argv,
                            const std::vector<std::string>& env, TerminalSize size,
                            const std::string& stderrPath) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Static, so the pointer stays valid until execve; it is only added when env names no TERM.
  static const std::string kTerm = "TERM=xterm-256color";
  std::vector<char*> envp;
  bool named = false;
  for (const auto& e : env) {
    named = named || e.starts_with("TERM=");
    envp.push_back(const_cast<char*>(e.c_str()));
  }
  if (!named) envp.push_back(const_cast<char*>(kTerm.c_str()));
  envp.push_back(nullptr);
  PtyProcess p;
  struct winsize ws = windowOf(size);
  p.pid_ = ::forkpty(&p.master_, nullptr, nullptr, &ws);
  if (p.pid_ < 0) throw std::runtime_error("forkpty failed");
  if (p.pid_ == 0) {
    startLikeAShell();
    if (!stderrPath.empty()) {
      // Opened in the child after forkpty, so the file replaces the terminal as standard error
      // only.
      const int fd = ::open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      // 127 is the exit status when the file or the exec fails.
      if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0) ::_exit(127);
      ::close(fd);
    }
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  return p;
}

// The moved-from object keeps -1 descriptors and pid, so its destructor kills and closes nothing.
PtyProcess::PtyProcess(PtyProcess&& o) noexcept
    : pid_(o.pid_),
      master_(o.master_),
      resultFd_(o.resultFd_),
      closed_(o.closed_),
      reaped_(o.reaped_),
      matched_(o.matched_),
      output_(std::move(o.output_)),
      result_(std::move(o.result_)) {
  o.pid_ = -1;
  o.master_ = -1;
  o.resultFd_ = -1;
}

PtyProcess::~PtyProcess() {
  // reaped_ keeps the destructor from signalling a pid that has already been collected.
  if (pid_ > 0 && !reaped_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) ::close(master_);
  if (resultFd_ >= 0) ::close(resultFd_);
}

void PtyProcess::send(std::string_view keys) {
  writeAll(master_, keys);
}

bool PtyProcess::readSome(std::chrono::milliseconds timeout) {
  if (closed_) return false;
  struct pollfd pfd {
    master_, POLLIN, 0
  };
  const int n = ::poll(&pfd, 1, static_cast<int>(timeout.count()));
  // A timeout or a poll error returns false without marking the terminal closed.
  if (n <= 0) return false;
  char buf[4096];
  const ssize_t got = ::read(master_, buf, sizeof buf);
  if (got <= 0) {
    // EIO: every descriptor of the terminal's other side is closed.
    closed_ = true;
    return false;
  }
  output_.append(buf, static_cast<std::size_t>(got));
  return true;
}

bool PtyProcess::waitFor(std::string_view text, std::chrono::milliseconds timeout) {
  return waitUntil(
      [&](const std::string& output) {
        // Searching from matched_ means a second waitFor needs a new occurrence: with output "ab
        // ab", waitFor("ab") matches at 0, then at 3, and a third call waits.
        const auto at = output.find(text, matched_);
        if (at == std::string::npos) return false;
        matched_ = at + text.size();
        return true;
      },
      timeout);
}

bool PtyProcess::waitUntil(const std::function<bool(const std::string&)>& done,
                           std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // Checked before reading, so output already present satisfies a call even with a zero timeout.
    if (done(output_)) return true;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Once the terminal is closed no more output can come, so waiting longer is pointless.
    if (left.count() <= 0 || closed_) return false;
    readSome(left);
  }
}

void PtyProcess::resize(TerminalSize size) {
  const struct winsize ws = windowOf(size);
  if (::ioctl(master_, TIOCSWINSZ, &ws) != 0) throw std::runtime_error("TIOCSWINSZ failed");
}

int PtyProcess::wait(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  int status = 0;
  for (;;) {
    while (readSome(std::chrono::milliseconds(20))) {
    }
    // WNOHANG, with terminal reads between checks, so a child writing much output is not left
    // blocked on a full terminal while the parent waits.
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_) break;
    // After the timeout the child is killed and reaped, and -1 tells the caller it did not finish.
    if (Clock::now() > deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      reaped_ = true;
      return -1;
    }
  }
  reaped_ = true;
  // Drains output the child wrote just before it exited.
  while (readSome(std::chrono::milliseconds(20))) {
  }
  // Only fork sets resultFd_; the reads run until end of file, which comes when the exited child's
  // write end is gone.
  if (resultFd_ >= 0) {
    char buf[4096];
    ssize_t n;
    while ((n = ::read(resultFd_, buf, sizeof buf)) > 0)
      result_.append(buf, static_cast<std::size_t>(n));
  }
  // As with KtRunner::wait, an end by signal gives 128 plus its number.
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace kt::testing
