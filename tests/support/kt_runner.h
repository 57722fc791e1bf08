#pragma once
// Runs the built kt binary the way a user would: a fresh temporary HOME and
// XDG_CONFIG_HOME per runner, KESTRINE_BASE_URL pointing at a fake platform,
// NO_PROXY for loopback, colour variables cleared.
#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/pty_process.h"

namespace kt::testing {

struct KtResult {
  int exitCode = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Where a run's standard output goes.
enum class StandardOutput {
  Captured,    // a pipe read into KtResult::out
  FullDevice,  // /dev/full: every write fails with ENOSPC
  Closed,      // descriptor 1 is not open
  ReaderGone,  // a pipe whose reading end is closed before kt starts
  // The same pipe with SIGPIPE ignored, as a parent that ignores it leaves
  // kt: writes fail with EPIPE instead of ending kt.
  ReaderGoneSigpipeIgnored,
};

class KtRunner {
 public:
  // baseURL empty: KESTRINE_BASE_URL is not set.
  explicit KtRunner(std::string baseURL = "");
  ~KtRunner();  // removes the temporary directory
  KtRunner(const KtRunner&) = delete;
  KtRunner& operator=(const KtRunner&) = delete;

  const std::string& home() const { return home_; }
  // $XDG_CONFIG_HOME/kestrine-cli, where config.yaml lives.
  std::string configDir() const;
  std::string configPath() const;
  void writeConfig(const std::string& yaml) const;  // creates the directory
  std::string readConfig() const;                   // "" when missing

  // Sets (or, with nullopt, removes) a variable for the runs that follow.
  void setEnv(const std::string& name, std::optional<std::string> value);
  // Directories put in front of PATH (stand-in programs such as a browser opener).
  void prependPath(const std::string& dir);

  // Runs another program in kt's place (for testing the runner itself).
  void setProgram(std::string path) { program_ = std::move(path); }

  // Runs kt with the arguments; stdinText is fed to standard input.
  KtResult run(const std::vector<std::string>& args, const std::string& stdinText = "") const;
  // Runs kt with its standard output sent elsewhere; KtResult::out stays
  // empty unless it is Captured.
  KtResult runWithStdout(const std::vector<std::string>& args, StandardOutput where) const;
  // Starts kt in the background with no input and its output thrown away, for
  // tests that kill it or run several at once; wait() collects it.
  pid_t start(const std::vector<std::string>& args) const;
  // Waits for a started kt: its exit code, or 128 + the signal that ended it.
  // A sanitizer report aborts the test process, as with run().
  static int wait(pid_t pid);
  // Runs kt with the arguments under a pseudo-terminal, for the interactive
  // forms; with stderrPath its standard error goes to that file instead.
  PtyProcess runInTerminal(const std::vector<std::string>& args, TerminalSize size = {},
                           const std::string& stderrPath = "") const;
  // The environment of a run, as "NAME=value" entries.
  std::vector<std::string> environment() const;

 private:
  KtResult spawnAndCollect(const std::vector<std::string>& args, const std::string& stdinText,
                           StandardOutput where) const;

  std::string home_;
  std::string program_ = KT_BINARY_PATH;
  std::map<std::string, std::optional<std::string>> env_;
};

}  // namespace kt::testing
