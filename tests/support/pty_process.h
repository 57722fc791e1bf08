#pragma once
// Runs a child under a pseudo-terminal, as a user at a terminal would: the
// child's standard input, output and error are the terminal; the test types
// keys into it and reads what was drawn.
#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kt::testing {

// The signals that end a process by default and that a process can catch,
// for tests of what a program does when one of them ends it.
inline constexpr int kEndingSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGPIPE, SIGUSR1,
                                         SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ};

struct TerminalSize {
  int columns = 80;
  int rows = 24;
};

// The child starts as a program started from a shell does: every signal at
// its default disposition (nothing the test process ignores is passed on)
// and none blocked; it leaves no core file when a signal ends it.
class PtyProcess {
 public:
  // Runs fn in a forked child; what fn returns is handed back by result().
  static PtyProcess fork(std::function<std::string()> fn, TerminalSize size = {});
  // Runs a program with the given environment ("NAME=value" entries). A
  // terminal names its type, as a terminal emulator does: when env has no
  // TERM entry, TERM=xterm-256color is added.
  // With stderrPath, the program's standard error is that file (created or
  // truncated) instead of the terminal.
  static PtyProcess exec(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         TerminalSize size = {}, const std::string& stderrPath = "");

  PtyProcess(PtyProcess&& other) noexcept;
  PtyProcess& operator=(PtyProcess&&) = delete;
  ~PtyProcess();  // kills a child that is still running

  // Writes bytes to the terminal as typed keys.
  void send(std::string_view keys);
  // Reads terminal output until it holds text after everything matched before;
  // false when the time runs out or the child closed the terminal first.
  bool waitFor(std::string_view text, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Reads terminal output until done(all output so far) holds; false when the
  // time runs out or the child closed the terminal first.
  bool waitUntil(const std::function<bool(const std::string&)>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Sets the terminal's size; the kernel sends SIGWINCH to the child.
  void resize(TerminalSize size);
  // Reads the rest of the output and waits for the child: its exit status, or
  // 128 + the signal that ended it; -1 when it did not end in time (it is then killed).
  int wait(std::chrono::milliseconds timeout = std::chrono::seconds(20));

  // The terminal's settings are a shell's: echo, line editing and the signal
  // keys on, as before a program put it in raw mode or after it gave it back.
  bool terminalIsCooked() const;
  // The child wrote the sequence that shows the cursor after the last one
  // that hid it.
  bool cursorShown() const;

  pid_t pid() const { return pid_; }
  int masterFd() const { return master_; }
  const std::string& output() const { return output_; }
  // What the forked function returned (after wait()).
  const std::string& result() const { return result_; }

 private:
  PtyProcess() = default;
  bool readSome(std::chrono::milliseconds timeout);

  pid_t pid_ = -1;
  int master_ = -1;
  int resultFd_ = -1;
  bool closed_ = false;
  bool reaped_ = false;
  std::size_t matched_ = 0;
  std::string output_;
  std::string result_;
};

}  // namespace kt::testing
