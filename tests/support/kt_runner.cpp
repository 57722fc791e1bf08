#include "support/kt_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

// The process's own environment, read by environment() as the base of each run.
extern char** environ;

namespace kt::testing {
namespace {

namespace fs = std::filesystem;

// A run that takes longer than this is stuck (waiting for input, say); it is
// killed so that the test fails instead of hanging the suite.
constexpr auto kRunLimit = std::chrono::seconds(120);

// The exit code a sanitizer in the child ends it with, so that a report can
// never pass for one of kt's own exit codes.
constexpr int kSanitizerExitCode = 86;

// Reports errno, so callers whose call returns an error number put it in errno first.
[[noreturn]] void die(const std::string& what) {
  std::fprintf(stderr, "kt runner: %s: %s\n", what.c_str(), std::strerror(errno));
  std::abort();
}

// Writing to a child that has already closed its input must not end the test
// process; the child gets the default disposition back at spawn.
void ignoreSigpipe() {
  // call_once installs the ignore once, even with runners used from several threads.
  static std::once_flag once;
  std::call_once(once, [] { signal(SIGPIPE, SIG_IGN); });
}

// Set to nullopt in each runner, so that environment() drops them from what the test process
// inherited; setEnv can put any back.
const char* const kClearedVars[] = {
    "KESTRINE_BASE_URL", "KESTRINE_SESSION_COOKIE",
    "http_proxy",        "https_proxy",
    "all_proxy",         "HTTP_PROXY",
    "HTTPS_PROXY",       "ALL_PROXY",
    "NO_COLOR",          "CLICOLOR",
    "CLICOLOR_FORCE",    "TERM",
    "COLORTERM",
};

// The argument and environment vectors of posix_spawn, pointing into the
// strings they are made from.
struct SpawnVectors {
  // argStrings holds the program and then the arguments. The pointers are taken only after every
  // insert, since a growing vector may move the strings and their buffers.
  SpawnVectors(const std::string& program, const std::vector<std::string>& args,
               std::vector<std::string> env)
      : argStrings{program}, envStrings(std::move(env)) {
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    for (auto& s : argStrings) argv.push_back(s.data());
    argv.push_back(nullptr);
    for (auto& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);
  }
  // argv and envp point into these strings, so the vectors must outlive the spawn call.
  std::vector<std::string> argStrings, envStrings;
  std::vector<char*> argv, envp;
};

}  // namespace

// With TMPDIR unset or empty the directory goes under /tmp. mkdtemp fills in the XXXXXX in place,
// so pattern then holds the real path.
KtRunner::KtRunner(std::string baseURL) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kt-test-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) die("creating a temporary directory");
  home_ = pattern;
  fs::create_directories(home_ + "/.config");
  env_["HOME"] = home_;
  env_["XDG_CONFIG_HOME"] = home_ + "/.config";
  // Cleared before the base URL is set, so a non-empty baseURL overrides the clearing of
  // KESTRINE_BASE_URL.
  for (const char* name : kClearedVars) env_[name] = std::nullopt;
  // Both spellings are set, so the loopback fake platform is reached directly whichever spelling a
  // proxy setting is read from.
  env_["NO_PROXY"] = "127.0.0.1,localhost";
  env_["no_proxy"] = "127.0.0.1,localhost";
  if (!baseURL.empty()) env_["KESTRINE_BASE_URL"] = std::move(baseURL);
}

KtRunner::~KtRunner() {
  std::error_code ec;
  fs::remove_all(home_, ec);
}

std::string KtRunner::configDir() const {
  auto it = env_.find("XDG_CONFIG_HOME");
  // Falls back to home_/.config when a test has removed XDG_CONFIG_HOME with setEnv.
  const std::string base = it != env_.end() && it->second ? *it->second : home_ + "/.config";
  return base + "/kestrine-cli";
}

std::string KtRunner::configPath() const {
  return configDir() + "/config.yaml";
}

void KtRunner::writeConfig(const std::string& yaml) const {
  fs::create_directories(configDir());
  std::ofstream(configPath(), std::ios::binary | std::ios::trunc) << yaml;
}

std::string KtRunner::readConfig() const {
  std::ifstream in(configPath(), std::ios::binary);
  if (!in) return "";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void KtRunner::setEnv(const std::string& name, std::optional<std::string> value) {
  env_[name] = std::move(value);
}

void KtRunner::prependPath(const std::string& dir) {
  std::string path;
  if (auto it = env_.find("PATH"); it != env_.end()) {
    // A PATH removed with setEnv counts as empty, so it becomes just dir.
    path = it->second.value_or("");
  } else if (const char* p = std::getenv("PATH")) {
    path = p;
  }
  // With PATH "/usr/bin", prependPath("/tmp/bin") gives "/tmp/bin:/usr/bin"; a later call goes in
  // front of that.
  env_["PATH"] = path.empty() ? dir : dir + ":" + path;
}

std::vector<std::string> KtRunner::environment() const {
  // The environment: this process's, with the runner's settings on top.
  std::map<std::string, std::string> vars;
  // Entries without '=' are skipped.
  for (char** e = environ; *e != nullptr; ++e) {
    std::string_view entry(*e);
    const auto eq = entry.find('=');
    if (eq == std::string_view::npos) continue;
    vars[std::string(entry.substr(0, eq))] = std::string(entry.substr(eq + 1));
  }
  // The runner's settings win: a value replaces the inherited one, nullopt removes it.
  for (const auto& [name, value] : env_) {
    if (value) {
      vars[name] = *value;
    } else {
      vars.erase(name);
    }
  }
  // The exit code is appended to any options already present: "detect_leaks=1" becomes
  // "detect_leaks=1:exitcode=86", and an unset variable becomes "exitcode=86".
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    std::string& v = vars[name];
    v += (v.empty() ? "" : ":") + std::string("exitcode=") + std::to_string(kSanitizerExitCode);
  }
  std::vector<std::string> envStrings;
  for (const auto& [k, v] : vars) envStrings.push_back(k + "=" + v);
  return envStrings;
}

pid_t KtRunner::start(const std::vector<std::string>& args) const {
  // start makes no pipes and sets no signal attributes.
  SpawnVectors v(program_, args, environment());
  auto& argv = v.argv;
  auto& envp = v.envp;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // All three descriptors go to /dev/null, so a background kt never waits on input or blocks on
  // output that nobody reads.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // posix_spawn does not search PATH, so program_ must be a path to the binary. It returns an
  // error number rather than setting errno.
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    errno = rc;
    die(std::string("starting ") + argv[0]);
  }
  return pid;
}

int KtRunner::wait(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) die("waiting for kt");
  }
  // waitpid without WUNTRACED returns only for an exit or a signal, so one of the two holds;
  // SIGKILL, for example, gives 137.
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // 86 is reserved for sanitizer reports by environment(), so it never passes for a kt result.
  if (code == kSanitizerExitCode) {
    std::fprintf(stderr, "kt runner: a sanitizer reported in a started kt\n");
    std::abort();
  }
  return code;
}

PtyProcess KtRunner::runInTerminal(const std::vector<std::string>& args, TerminalSize size,
                                   const std::string& stderrPath) const {
  // The program goes first, as in the other runs; exec also uses it as the path to run.
  std::vector<std::string> argv{program_};
  argv.insert(argv.end(), args.begin(), args.end());
  return PtyProcess::exec(argv, environment(), size, stderrPath);
}

KtResult KtRunner::run(const std::vector<std::string>& args, const std::string& stdinText) const {
  return spawnAndCollect(args, stdinText, StandardOutput::Captured);
}

KtResult KtRunner::runWithStdout(const std::vector<std::string>& args, StandardOutput where) const {
  return spawnAndCollect(args, "", where);
}

KtResult KtRunner::spawnAndCollect(const std::vector<std::string>& args,
                                   const std::string& stdinText, StandardOutput where) const {
  // Needed before any write to in[1], which fails with EPIPE once kt has closed its input.
  ignoreSigpipe();

  SpawnVectors v(program_, args, environment());
  auto& argv = v.argv;
  auto& envp = v.envp;

  // The pipes are close-on-exec, so kt keeps only the copies on 0, 1 and 2, and no other run
  // inherits these ends.
  int in[2], out[2], err[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    die("creating pipes");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies made on 0 to 2 are not close-on-exec, so they survive into kt while the originals
  // close.
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  switch (where) {
    case StandardOutput::Captured:
    case StandardOutput::ReaderGone:
    case StandardOutput::ReaderGoneSigpipeIgnored:
      posix_spawn_file_actions_adddup2(&actions, out[1], 1);
      break;
    case StandardOutput::FullDevice:
      // Writing to /dev/full fails with ENOSPC.
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
      break;
    case StandardOutput::Closed:
      // kt starts with descriptor 1 not open.
      posix_spawn_file_actions_addclose(&actions, 1);
      break;
  }
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  // Only this process reads the pipe, so closing its end now leaves kt a pipe
  // without a reader from its first write.
  int outFd = out[0];
  if (where != StandardOutput::Captured) {
    close(outFd);
    outFd = -1;
  }
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  // This process ignores SIGPIPE; kt gets the default back unless asked not to.
  if (where != StandardOutput::ReaderGoneSigpipeIgnored) sigaddset(&defaults, SIGPIPE);
  // Only effective with POSIX_SPAWN_SETSIGDEF among the flags.
  posix_spawnattr_setsigdefault(&attr, &defaults);
  sigset_t none;
  sigemptyset(&none);
  // An empty mask, so kt starts with no blocked signals, whatever the calling thread's mask.
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // The parent must drop kt's ends: with out[1] or err[1] still open here, reads would never see
  // end of file.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if (rc != 0) {
    errno = rc;
    die(std::string("starting ") + argv[0]);
  }

  // Feed standard input and drain both outputs at once, so that neither side
  // blocks on a full pipe.
  KtResult result;
  // Non-blocking, so a large input is written a piece at a time as kt reads it instead of blocking
  // while kt's output fills its pipes.
  fcntl(in[1], F_SETFL, O_NONBLOCK);
  std::size_t written = 0;
  int inFd = in[1];
  // Empty input is closed at once, so kt sees end of file on its first read.
  if (stdinText.empty()) {
    close(inFd);
    inFd = -1;
  }
  int errFd = err[0];
  const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
  bool timedOut = false;
  char buf[65536];
  // The loop ends when both outputs reach end of file; standard input may still be open and is
  // closed below.
  while (outFd >= 0 || errFd >= 0) {
    pollfd fds[3];
    int n = 0;
    if (inFd >= 0) fds[n++] = {inFd, POLLOUT, 0};
    if (outFd >= 0) fds[n++] = {outFd, POLLIN, 0};
    if (errFd >= 0) fds[n++] = {errFd, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // When the limit passes, kt is killed and its output so far is kept; the reap below gives 137.
    if (left.count() <= 0) {
      timedOut = true;
      kill(pid, SIGKILL);
      break;
    }
    // Waits at most the time left before the deadline.
    const int ready = poll(fds, n, static_cast<int>(left.count()));
    if (ready < 0) {
      if (errno == EINTR) continue;
      die("waiting for kt");
    }
    for (int i = 0; i < n; ++i) {
      if (fds[i].revents == 0) continue;
      const int fd = fds[i].fd;
      if (fd == inFd) {
        // Writes what remains; a short write leaves written part way and waits for the next
        // POLLOUT.
        const ssize_t w = write(fd, stdinText.data() + written, stdinText.size() - written);
        if (w > 0) written += static_cast<std::size_t>(w);
        // A hard error such as EPIPE, when kt closed its input, ends the feeding; the test process
        // ignores SIGPIPE, so it is not ended by it.
        if ((w < 0 && errno != EAGAIN && errno != EINTR) || written == stdinText.size()) {
          close(inFd);
          inFd = -1;
        }
        continue;
      }
      // POLLHUP also sets revents, and then read returns 0 once the pipe is drained.
      const ssize_t r = read(fd, buf, sizeof buf);
      if (r > 0) {
        (fd == outFd ? result.out : result.err).append(buf, static_cast<std::size_t>(r));
      } else if (r == 0 || (errno != EAGAIN && errno != EINTR)) {
        // End of file or a hard error closes that output and takes it out of the poll set.
        close(fd);
        (fd == outFd ? outFd : errFd) = -1;
      }
    }
  }
  // Standard input can still be open when kt exited without reading all of it.
  for (int fd : {inFd, outFd, errFd}) {
    if (fd >= 0) close(fd);
  }

  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) die("waiting for kt");
  }
  if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.exitCode = 128 + WTERMSIG(status);
  }
  // The note goes after whatever kt wrote to standard error before it was killed.
  if (timedOut) {
    result.err += "\n[kt runner: killed after " + std::to_string(kRunLimit.count()) + " s]\n";
  }
  // A sanitizer report in kt fails the whole test run, whatever the test expected.
  if (result.exitCode == kSanitizerExitCode) {
    std::fprintf(stderr, "kt runner: a sanitizer reported in kt:\n%s\n", result.err.c_str());
    std::abort();
  }
  return result;
}

}  // namespace kt::testing
