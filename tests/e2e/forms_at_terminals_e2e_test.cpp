// The forms at the terminals people use: inside tmux, stopped and continued
// as a job of an interactive shell, on terminals that cannot draw them, and
// with keys whose bytes arrive apart.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "session_fixtures.h"
#include "support/expected_text.h"
#include "support/kt_runner.h"
#include "support/screen.h"
#include "support/test_platform.h"

namespace kt::testing {
namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;

constexpr const char kKeyHelpEnd[] = "ctrl+c cancel";

// Memberships of "Org number 0" .. "Org number <count-1>", organizations org0, org1, ...
std::string numberedMemberships(int count) {
  std::string members = "[";
  for (int i = 0; i < count; ++i) {
    if (i > 0) members += ",";
    members += membershipJSON("m" + std::to_string(i), "org" + std::to_string(i),
                              "Org number " + std::to_string(i));
  }
  return members + "]";
}

// Acme (production), Beta (sandbox), Gamma (production).
std::string threeMemberships() {
  return "[" + membershipJSON("m1", "org-1", "Acme") + "," +
         membershipJSON("m2", "org-2", "Beta", 1) + "," + membershipJSON("m3", "org-3", "Gamma") +
         "]";
}

// Types ESC and, 200 ms later, the rest of a sequence, as over a slow link:
// the gap between the bytes is the case itself.
void sendApart(PtyProcess& p, std::string_view rest) {
  p.send("\x1b");
  std::this_thread::sleep_for(200ms);
  p.send(rest);
}

// The whole picker is on screen with this option highlighted: its key help,
// the last line, has been written.
bool pickerAt(const Screen& s, int option) {
  return s.endsWithLine(kKeyHelpEnd) &&
         s.showsRowEndingWith("> Org number " + std::to_string(option) + " (production)");
}

// How often text occurs in lines.
int countOf(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (const std::string& l : lines) n += l.find(text) != std::string::npos ? 1 : 0;
  return n;
}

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

TEST_F(FormsAtTerminals, PickerRedrawsLeaveTheScrollbackAlone) {
  // The screen model keeps a history as tmux does, a clear of the whole
  // screen included: three lines, then a picker taller than the rest of the
  // screen, so that its first drawing scrolls and it then starts on the top row.
  serve(numberedMemberships(60));
  PtyProcess p = PtyProcess::exec({"/bin/sh", "-c", afterThreeLines("organizations use")},
                                  kt.environment(), {.columns = 80, .rows = 24});
  TerminalScreen term(p, 24, 80);
  ASSERT_TRUE(term.waitUntil([](const Screen& s) { return pickerAt(s, 0); })) << p.output();
  for (int i = 0; i < 30; ++i) p.send("\x1b[B");
  ASSERT_TRUE(term.waitUntil([](const Screen& s) { return pickerAt(s, 30); })) << p.output();
  EXPECT_EQ(term.screen().history(),
            (std::vector<std::string>{"line one", "line two", "line three"}))
      << term.screen().scrolledOff() << " rows in the history";
  p.send("\r");
  EXPECT_EQ(p.wait(), 0) << p.output();
  EXPECT_EQ(savedProfile(kt).OrganizationID, "org30");
  // One picker in the history and on the screen together, and the three lines once.
  std::vector<std::string> all = term.screen().history();
  for (const std::string& l : term.screen().lines()) all.push_back(l);
  EXPECT_EQ(countOf(all, "Select an organization"), 1);
  EXPECT_EQ(countOf(all, "line two"), 1);
  EXPECT_LT(term.screen().scrolledOff(), 10);
}

// A tmux server of the test's own (its socket in kt's temporary home), with
// kt's environment; killed at the end.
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

 private:
  std::string socket_;
  std::string output_;
  std::vector<std::string> env_;
};

TEST_F(FormsAtTerminals, PickerInsideTmuxLeavesItsHistoryAlone) {
  serve(numberedMemberships(60));
  Tmux tmux(kt);
  ASSERT_TRUE(
      tmux.run({"new-session", "-d", "-s", "forms", "-x", "80", "-y", "24",
                afterThreeLines("organizations use") + "; echo \"kt ended with $?\"; read done"}))
      << "tmux could not start (scripts/setup installs it)";
  // tmux as it comes: a history of 2,000 lines, and a screen cleared from its
  // top-left corner saved into it.
  EXPECT_EQ(tmux.run({"show", "-gv", "history-limit"}), "2000\n");
  EXPECT_EQ(tmux.run({"show", "-gwv", "scroll-on-clear"}), "on\n");
  const auto highlighted = [&](int i) {
    const std::string line = "> Org number " + std::to_string(i) + " (production)";
    return tmux.waitUntil([&](const std::string& pane) {
      return pane.find(line) != std::string::npos && pane.find(kKeyHelpEnd) != std::string::npos;
    });
  };
  ASSERT_TRUE(highlighted(0)) << tmux.capture();
  ASSERT_TRUE(tmux.run({"send-keys", "-t", "forms", "-N", "30", "Down"}));
  ASSERT_TRUE(highlighted(30)) << tmux.capture();
  const auto historySize = [&] {
    return std::stoi(
        tmux.run({"display-message", "-p", "-t", "forms", "#{history_size}"}).value_or("-1"));
  };
  EXPECT_LT(historySize(), 10);
  const std::vector<std::string> all = linesOf(tmux.capture(true));
  EXPECT_EQ(countOf(all, "Select an organization"), 1);
  for (const char* line : {"line one", "line two", "line three"}) {
    EXPECT_EQ(countOf(all, line), 1) << line;
  }

  ASSERT_TRUE(tmux.run({"send-keys", "-t", "forms", "Enter"}));
  ASSERT_TRUE(tmux.waitUntil([](const std::string& pane) {
    return pane.find("kt ended with 0") != std::string::npos;
  })) << tmux.capture();
  EXPECT_EQ(savedProfile(kt).OrganizationID, "org30");
  EXPECT_LT(historySize(), 10);
  EXPECT_EQ(countOf(linesOf(tmux.capture(true)), "Select an organization"), 1);
}

// Sends SIGKILL to a process at the end of the scope, so that a stopped kt
// never outlives its test.
struct KillAtEnd {
  pid_t pid;
  ~KillAtEnd() {
    if (pid > 0) ::kill(pid, SIGKILL);
  }
};

TEST_F(FormsAtTerminals, PickerStoppedAsAShellsJobAndContinued) {
  serve(numberedMemberships(60));
  struct Shell {
    std::vector<std::string> argv;
  } shells[] = {
      {{"/bin/dash", "-i"}},
      {{"/bin/bash", "--norc", "--noprofile", "-i"}},
  };
  for (const Shell& shell : shells) {
    SCOPED_TRACE(shell.argv[0]);
    kt.writeConfig(signedInConfig());
    std::vector<std::string> env = kt.environment();
    env.push_back("PS1=$ ");
    PtyProcess sh = PtyProcess::exec(shell.argv, env, {.columns = 80, .rows = 24});
    TerminalScreen term(sh, 24, 80);
    ASSERT_TRUE(sh.waitFor("$ ")) << sh.output();
    sh.send("'" KT_BINARY_PATH "' organizations use\r");
    ASSERT_TRUE(term.waitUntil([](const Screen& s) { return pickerAt(s, 0); })) << sh.output();
    sh.send("\x1b[B\x1b[B\x1b[B");
    ASSERT_TRUE(term.waitUntil([](const Screen& s) { return pickerAt(s, 3); })) << sh.output();

    // kt leads the terminal's foreground process group, as the shell's job.
    const pid_t ktPid = ::tcgetpgrp(sh.masterFd());
    ASSERT_GT(ktPid, 0);
    ASSERT_NE(ktPid, sh.pid());
    KillAtEnd killKt{ktPid};
    ::kill(ktPid, SIGTSTP);
    ASSERT_TRUE(sh.waitFor("Stopped")) << sh.output();
    ASSERT_TRUE(sh.waitFor("$ ")) << sh.output();
    EXPECT_TRUE(sh.cursorShown());
    // The shell reads and runs a line typed as on any terminal (Enter is a
    // carriage return), and its terminal echoes.
    sh.send("stty -a; echo stopped-$((6*7))\r");
    ASSERT_TRUE(sh.waitFor("stopped-42", 5s)) << sh.output();
    const auto typed = sh.output().rfind("stty -a");
    ASSERT_NE(typed, std::string::npos) << sh.output();
    const std::string settings = sh.output().substr(typed);
    for (const char* flag : {"icanon", "echo", "icrnl", "isig"}) {
      EXPECT_TRUE(
          std::regex_search(settings, std::regex(std::string("(^|\\s)") + flag + "(\\s|$)")))
          << flag << " in " << settings;
    }
    ASSERT_TRUE(sh.waitFor("$ ")) << sh.output();

    sh.send("fg\r");
    // Drawn afresh, below what the shell wrote, on a raw terminal again.
    ASSERT_TRUE(term.waitUntil([](const Screen& s) { return pickerAt(s, 3); })) << sh.output();
    EXPECT_FALSE(sh.terminalIsCooked());
    EXPECT_FALSE(sh.cursorShown());
    sh.send("\x1b[B");
    ASSERT_TRUE(term.waitUntil([](const Screen& s) { return pickerAt(s, 4); })) << sh.output();
    sh.send("\r");
    ASSERT_TRUE(sh.waitFor("Active organization set to Org number 4 (production)")) << sh.output();
    ASSERT_TRUE(sh.waitFor("$ ")) << sh.output();
    EXPECT_EQ(savedProfile(kt).OrganizationID, "org4");
    sh.send("exit\r");
    EXPECT_EQ(sh.wait(), 0) << sh.output();
  }
}

TEST_F(FormsAtTerminals, PickerStartedInTheBackgroundIsDrawnOnceAfterFg) {
  // kt stops when it takes raw mode from the background; the continue that fg
  // sends comes before its first drawing and draws nothing more.
  serve(numberedMemberships(60));
  std::vector<std::string> env = kt.environment();
  env.push_back("PS1=$ ");
  PtyProcess sh = PtyProcess::exec({"/bin/bash", "--norc", "--noprofile", "-i"}, env,
                                   {.columns = 80, .rows = 24});
  TerminalScreen term(sh, 24, 80);
  ASSERT_TRUE(sh.waitFor("$ ")) << sh.output();
  // set -b: the shell reports the stopped job at once, not at the next prompt.
  sh.send("set -b; '" KT_BINARY_PATH "' organizations use &\r");
  ASSERT_TRUE(sh.waitFor("Stopped")) << sh.output();
  sh.send("fg\r");
  ASSERT_TRUE(term.waitUntil([](const Screen& s) { return pickerAt(s, 0); })) << sh.output();
  KillAtEnd killKt{::tcgetpgrp(sh.masterFd())};
  sh.send("\x1b[B\r");
  ASSERT_TRUE(sh.waitFor("Active organization set to Org number 1 (production)")) << sh.output();
  ASSERT_TRUE(sh.waitFor("$ ")) << sh.output();
  std::vector<std::string> all = term.screen().history();
  for (const std::string& l : term.screen().lines()) all.push_back(l);
  EXPECT_EQ(countOf(all, "Select an organization"), 1);
  EXPECT_EQ(savedProfile(kt).OrganizationID, "org1");
  sh.send("exit\r");
  EXPECT_EQ(sh.wait(), 0) << sh.output();
}

TEST_F(FormsAtTerminals, TerminalsThatCannotDrawGetTheLinePrompts) {
  serve(threeMemberships());
  struct Case {
    const char* what;
    std::string term;
    int rows;
  } cases[] = {
      {"TERM=dumb", "dumb", 24},
      {"one row", "xterm-256color", 1},
  };
  // Moving the cursor, erasing the screen, hiding or showing the cursor.
  const std::regex drawing(R"(\x1b\[[0-9]*[ABJ]|\x1b\[\?25[hl])");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kt.writeConfig(signedInConfig());
    kt.setEnv("TERM", c.term);
    PtyProcess p = kt.runInTerminal({"organizations", "use"}, {.columns = 80, .rows = c.rows});
    ASSERT_TRUE(p.waitFor("Choose 1-3 [1]: ")) << p.output();
    EXPECT_EQ(p.output(),
              "Select an organization\r\n  1) Acme (production)\r\n  2) Beta (sandbox)\r\n"
              "  3) Gamma (production)\r\nChoose 1-3 [1]: ");
    p.send("2\r");
    EXPECT_EQ(p.wait(), 0) << p.output();
    EXPECT_THAT(p.output(), HasSubstr("Active organization set to Beta (sandbox)"));
    EXPECT_FALSE(std::regex_search(p.output(), drawing)) << p.output();
    EXPECT_EQ(savedProfile(kt).OrganizationID, "org-2");
  }
}

TEST_F(FormsAtTerminals, ArrowKeyWhoseBytesArriveApartInThePicker) {
  serve(threeMemberships());
  PtyProcess p = kt.runInTerminal({"organizations", "use"});
  ASSERT_TRUE(p.waitFor(kKeyHelpEnd)) << p.output();
  sendApart(p, "[B");  // Down
  p.send("\r");
  EXPECT_EQ(p.wait(), 0) << p.output();
  EXPECT_THAT(p.output(), HasSubstr("Active organization set to Beta (sandbox)"));
  EXPECT_EQ(savedProfile(kt).OrganizationID, "org-2");
}

TEST_F(FormsAtTerminals, ArrowKeyWhoseBytesArriveApartInTheWizard) {
  kt.setEnv("KESTRINE_BASE_URL", std::nullopt);  // the stored address is offered
  PtyProcess p = kt.runInTerminal({"config", "init"});
  ASSERT_TRUE(p.waitFor(kKeyHelpEnd)) << p.output();
  // Left, then a letter: typed before the address's last "/".
  sendApart(p, "[D");
  p.send("X\r\r\r");
  EXPECT_EQ(p.wait(), 0) << p.output();
  EXPECT_EQ(savedProfile(kt).BaseURL, "https://stale.exampleX/");
}

}  // namespace
}  // namespace kt::testing
