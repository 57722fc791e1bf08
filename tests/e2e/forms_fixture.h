#pragma once
// Shared pieces of the tests of the forms at real terminals: memberships for
// the picker, typing keys apart, what a drawn picker shows, a tmux server of
// a test's own and the fixture that serves the session.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "session_fixtures.h"
#include "support/kt_runner.h"
#include "support/screen.h"
#include "support/test_platform.h"

namespace kt::testing::forms_e2e {

using namespace std::chrono_literals;

// The end of the key help, the last line of a drawn form.
inline constexpr const char kKeyHelpEnd[] = "ctrl+c cancel";

// Memberships of "Org number 0" .. "Org number <count-1>", organizations org0, org1, ...
inline std::string numberedMemberships(int count) {
  std::string members = "[";
  for (int i = 0; i < count; ++i) {
    if (i > 0) members += ",";
    members += membershipJSON("m" + std::to_string(i), "org" + std::to_string(i),
                              "Org number " + std::to_string(i));
  }
  return members + "]";
}

// Acme (production), Beta (sandbox), Gamma (production).
inline std::string threeMemberships() {
  return "[" + membershipJSON("m1", "org-1", "Acme") + "," +
         membershipJSON("m2", "org-2", "Beta", 1) + "," + membershipJSON("m3", "org-3", "Gamma") +
         "]";
}

// Types ESC and, 200 ms later, the next bytes: the rest of a sequence as over
// a slow link, or a key pressed right after Escape. The gap between the bytes
// is the case itself.
inline void sendApart(PtyProcess& p, std::string_view rest) {
  p.send("\x1b");
  std::this_thread::sleep_for(200ms);
  p.send(rest);
}

// The whole picker is on screen with this option highlighted: its key help,
// the last line, has been written.
inline bool pickerAt(const Screen& s, int option) {
  return s.endsWithLine(kKeyHelpEnd) &&
         s.showsRowEndingWith("> Org number " + std::to_string(option) + " (production)");
}

// How often text occurs in lines.
inline int countOf(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (const std::string& l : lines) n += l.find(text) != std::string::npos ? 1 : 0;
  return n;
}

// Sends SIGKILL to a process at the end of the scope, so that a stopped kt
// never outlives its test.
struct KillAtEnd {
  pid_t pid;
  ~KillAtEnd() {
    if (pid > 0) ::kill(pid, SIGKILL);
  }
};

class FormsAtTerminals : public ::testing::Test {
 protected:
  FormsAtTerminals() : kt(platform.baseURL()) { kt.writeConfig(signedInConfig()); }
  void serve(const std::string& memberships) {
    platform.on("GET", "/api/session/", Reply::json(sessionJSON(memberships)));
  }
  // A shell line that prints three lines and then runs kt with the arguments.
  static std::string afterThreeLines(const std::string& args) {
    return "printf 'line one\\nline two\\nline three\\n'; '" KT_BINARY_PATH "' " + args;
  }
  TestPlatform platform;
  KtRunner kt;
};

// A tmux server of the test's own (its socket in kt's temporary home), with
// kt's environment; killed at the end. Its one session is named "forms".
class Tmux {
 public:
  explicit Tmux(const KtRunner& kt)
      : socket_(kt.home() + "/tmux.sock"),
        output_(kt.home() + "/tmux.out"),
        env_(kt.environment()) {}
  ~Tmux() { run({"kill-server"}); }

  // Runs a tmux command: its standard output, or nullopt when it failed. The
  // output goes through a file: the server that the first command starts
  // keeps the descriptors it was given open.
  std::optional<std::string> run(const std::vector<std::string>& args) const {
    std::vector<std::string> argv{"tmux", "-S", socket_, "-f", "/dev/null"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> av, ev;
    for (const auto& a : argv) av.push_back(const_cast<char*>(a.c_str()));
    av.push_back(nullptr);
    for (const auto& e : env_) ev.push_back(const_cast<char*>(e.c_str()));
    ev.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, "tmux", &actions, nullptr, av.data(), ev.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (rc != 0 || ::waitpid(pid, &status, 0) != pid) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return readFileText(output_);
  }

  // The pane's rows: with history, the rows that went into it first.
  std::string capture(bool withHistory = false) const {
    std::vector<std::string> args{"capture-pane", "-p", "-t", "forms"};
    if (withHistory) args.insert(args.end(), {"-S", "-", "-E", "-"});
    return run(args).value_or("");
  }
  // Polls the visible pane until done holds; false after ten seconds.
  bool waitUntil(const std::function<bool(const std::string&)>& done) const {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    for (;;) {
      if (done(capture())) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(20ms);  // between two looks at the pane
    }
  }
  // How many lines the pane's history holds; -1 when tmux cannot say.
  int historySize() const {
    return std::stoi(
        run({"display-message", "-p", "-t", "forms", "#{history_size}"}).value_or("-1"));
  }

 private:
  std::string socket_;
  std::string output_;
  std::vector<std::string> env_;
};

}  // namespace kt::testing::forms_e2e
