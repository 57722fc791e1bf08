#pragma once
// Runs a child under a pseudo-terminal, as a user at a terminal would: the
// child's standard input, output and error are the terminal; the test types
// keys into it and reads what was drawn.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kt::testing {

class PtyProcess {
 public:
  // Runs fn in a forked child; what fn returns is handed back by result().
  static PtyProcess fork(std::function<std::string()> fn, int columns = 80);
  // Runs a program with exactly the given environment ("NAME=value" entries).
  static PtyProcess exec(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         int columns = 80);

  PtyProcess(PtyProcess&& other) noexcept;
  PtyProcess& operator=(PtyProcess&&) = delete;
  ~PtyProcess();  // kills a child that is still running

  // Writes bytes to the terminal as typed keys.
  void send(std::string_view keys);
  // Reads terminal output until it holds text after everything matched before;
  // false when the time runs out or the child closed the terminal first.
  bool waitFor(std::string_view text, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Reads the rest of the output and waits for the child: its exit status, or
  // 128 + the signal that ended it; -1 when it did not end in time (it is then killed).
  int wait(std::chrono::milliseconds timeout = std::chrono::seconds(20));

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
