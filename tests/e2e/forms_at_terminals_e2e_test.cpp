// The forms at the terminals people use: inside tmux, stopped and continued
// as a job of an interactive shell, on terminals that cannot draw them, and
// with keys whose bytes arrive apart.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "forms_fixture.h"
#include "session_fixtures.h"
#include "support/expected_text.h"
#include "support/kt_runner.h"
#include "support/screen.h"
#include "support/test_platform.h"

namespace kt::testing::forms_e2e {
namespace {

using ::testing::HasSubstr;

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
  EXPECT_LT(tmux.historySize(), 10);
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
  EXPECT_LT(tmux.historySize(), 10);
  EXPECT_EQ(countOf(linesOf(tmux.capture(true)), "Select an organization"), 1);
}

TEST_F(FormsAtTerminals, PickerInsideTmuxMadeOneRowHigh) {
  // A pane made one row high while the picker is up, then given its rows back.
  serve(numberedMemberships(60));
  Tmux tmux(kt);
  ASSERT_TRUE(
      tmux.run({"new-session", "-d", "-s", "forms", "-x", "80", "-y", "24",
                "'" KT_BINARY_PATH "' organizations use; echo \"kt ended with $?\"; read done"}))
      << "tmux could not start (scripts/setup installs it)";
  const auto shows = [&](const std::string& text) {
    return tmux.waitUntil(
        [&](const std::string& pane) { return pane.find(text) != std::string::npos; });
  };
  const auto paneHeight = [&] {
    return tmux.run({"display-message", "-p", "-t", "forms", "#{pane_height}"}).value_or("");
  };
  ASSERT_TRUE(shows(kKeyHelpEnd)) << tmux.capture();

  ASSERT_TRUE(tmux.run({"resize-window", "-t", "forms", "-y", "1"}));
  ASSERT_EQ(paneHeight(), "1\n");
  // What the resize itself pushed into the history is tmux's; the redraws
  // on one row push nothing more.
  const int before = tmux.historySize();
  ASSERT_TRUE(tmux.run({"send-keys", "-t", "forms", "-N", "30", "Down"}));
  ASSERT_TRUE(shows("> Org number 30 (production)")) << tmux.capture();
  EXPECT_LE(tmux.historySize(), before + 1);

  // Given its rows back, tmux brings the rows it pushed into its history
  // back above the one row; the picker is drawn whole below them, its key
  // help last.
  ASSERT_TRUE(tmux.run({"resize-window", "-t", "forms", "-y", "24"}));
  ASSERT_TRUE(tmux.waitUntil([](const std::string& pane) {
    const std::vector<std::string> rows = linesOf(pane);
    std::size_t last = rows.size();
    while (last > 0 && rows[last - 1].empty()) --last;
    if (last < 3 || rows[last - 1].find(kKeyHelpEnd) == std::string::npos) return false;
    for (std::size_t i = last - 1; i-- > 0;) {
      if (rows[i].find("Select an organization") != std::string::npos) return false;
      if (rows[i].find("> Org number") != std::string::npos) {
        return rows[i].ends_with("> Org number 30 (production)");
      }
    }
    return false;
  })) << tmux.capture();
  ASSERT_TRUE(tmux.run({"send-keys", "-t", "forms", "Enter"}));
  ASSERT_TRUE(shows("kt ended with 0")) << tmux.capture();
  EXPECT_EQ(savedProfile(kt).OrganizationID, "org30");
}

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

// The state of a process as /proc shows it: 'T' stopped, 'Z' ended but not
// yet collected by its parent; 0 when it is gone.
char processState(pid_t pid) {
  const std::string stat = readFileText("/proc/" + std::to_string(pid) + "/stat");
  const auto close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size()) return 0;
  return stat[close + 2];
}

// Polls until the process is stopped; false after ten seconds.
bool stops(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (processState(pid) != 'T') {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);  // between two looks at /proc
  }
  return true;
}

// Polls until the process has ended; false when it still runs or is stopped
// after the time given.
bool endsWithin(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const char state = processState(pid);
    if (state == 0 || state == 'Z') return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);  // between two looks at /proc
  }
}

const std::vector<std::string> kBash{"/bin/bash", "--norc", "--noprofile", "-i"};
const std::vector<std::string> kZsh{"/usr/bin/zsh", "-f", "-i"};

// An interactive shell with the prompt "$ " that has started kt's picker in
// the foreground and drawn it: kt's process, which leads the job.
struct ShellWithPicker {
  PtyProcess sh;
  pid_t kt = -1;
};

ShellWithPicker startPickerInShell(const KtRunner& kt, const std::vector<std::string>& shell,
                                   const std::string& setUp = "") {
  std::vector<std::string> env = kt.environment();
  env.push_back("PS1=$ ");
  ShellWithPicker s{PtyProcess::exec(shell, env, {.columns = 80, .rows = 24})};
  if (!s.sh.waitFor("$ ")) return s;
  s.sh.send(setUp + "'" KT_BINARY_PATH "' organizations use\r");
  if (!s.sh.waitFor(kKeyHelpEnd)) return s;
  const pid_t foreground = ::tcgetpgrp(s.sh.masterFd());
  if (foreground != s.sh.pid()) s.kt = foreground;
  return s;
}

TEST_F(FormsAtTerminals, StoppedPickerToldToEndEndsAtOnce) {
  serve(numberedMemberships(60));
  struct Case {
    std::vector<std::string> shell;
    std::vector<std::string> lines;  // typed at the shell once kt is stopped
  } cases[] = {
      {kBash, {"kill %1"}},
      {kBash, {"kill -HUP %1"}},
      {kZsh, {"kill %1"}},
      // bash continues a stopped job only after SIGTERM and SIGHUP; another
      // signal waits until the job runs again, and then ends kt at once.
      {kBash, {"kill -INT %1", "bg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.shell[0] << ": " << c.lines.front());
    kt.writeConfig(signedInConfig());
    ShellWithPicker s = startPickerInShell(kt, c.shell);
    ASSERT_GT(s.kt, 0) << s.sh.output();
    KillAtEnd killKt{s.kt};
    const std::string stored = kt.readConfig();
    ::kill(s.kt, SIGTSTP);
    ASSERT_TRUE(stops(s.kt)) << s.sh.output();
    ASSERT_TRUE(s.sh.waitFor("$ ")) << s.sh.output();
    for (const std::string& line : c.lines) {
      s.sh.send(line + "\r");
      ASSERT_TRUE(s.sh.waitFor("$ ")) << s.sh.output();
    }
    const bool ended = endsWithin(s.kt, 3s);
    EXPECT_TRUE(ended) << "state " << processState(s.kt) << "\n" << s.sh.output();
    if (!ended) ::kill(s.kt, SIGKILL);
    s.sh.send("echo next-$((6*7))\r");
    EXPECT_TRUE(s.sh.waitFor("next-42", 5s)) << s.sh.output();
    EXPECT_EQ(kt.readConfig(), stored);
    s.sh.send("exit\r");
    EXPECT_EQ(s.sh.wait(), 0) << s.sh.output();
  }
}

TEST_F(FormsAtTerminals, PickerContinuedInTheBackgroundStopsAgain) {
  // It needs the terminal to read keys; from there fg brings it back, and a
  // kill ends it.
  serve(numberedMemberships(60));
  for (const bool toForeground : {true, false}) {
    SCOPED_TRACE(toForeground ? "fg" : "kill %1");
    kt.writeConfig(signedInConfig());
    // set -b: the shell reports a stopped job at once, not at the next prompt.
    ShellWithPicker s = startPickerInShell(kt, kBash, "set -b; ");
    ASSERT_GT(s.kt, 0) << s.sh.output();
    KillAtEnd killKt{s.kt};
    ::kill(s.kt, SIGTSTP);
    ASSERT_TRUE(s.sh.waitFor("Stopped")) << s.sh.output();
    s.sh.send("bg\r");
    ASSERT_TRUE(s.sh.waitFor("Stopped")) << s.sh.output();
    ASSERT_TRUE(stops(s.kt)) << s.sh.output();
    if (toForeground) {
      s.sh.send("fg\r");
      ASSERT_TRUE(s.sh.waitFor(kKeyHelpEnd)) << s.sh.output();
      EXPECT_FALSE(s.sh.terminalIsCooked());
      s.sh.send("\x1b[B\r");
      ASSERT_TRUE(s.sh.waitFor("Active organization set to Org number 1 (production)"))
          << s.sh.output();
      EXPECT_EQ(savedProfile(kt).OrganizationID, "org1");
    } else {
      s.sh.send("kill %1\r");
      const bool ended = endsWithin(s.kt, 3s);
      EXPECT_TRUE(ended) << "state " << processState(s.kt) << "\n" << s.sh.output();
      if (!ended) ::kill(s.kt, SIGKILL);
    }
    s.sh.send("echo next-$((6*7))\r");
    EXPECT_TRUE(s.sh.waitFor("next-42", 5s)) << s.sh.output();
    s.sh.send("exit\r");
    EXPECT_EQ(s.sh.wait(), 0) << s.sh.output();
  }
}

TEST_F(FormsAtTerminals, ContinueWithoutAStopDrawsNothing) {
  serve(threeMemberships());
  PtyProcess p = kt.runInTerminal({"organizations", "use"});
  TerminalScreen term(p, 24, 80);
  const auto highlighted = [&](const std::string& label) {
    return term.waitUntil([&](const Screen& s) {
      return s.endsWithLine(kKeyHelpEnd) && s.showsRowEndingWith("> " + label);
    });
  };
  ASSERT_TRUE(highlighted("Acme (production)")) << p.output();
  ::kill(p.pid(), SIGCONT);
  p.send("\x1b[B");
  ASSERT_TRUE(highlighted("Beta (sandbox)")) << p.output();
  std::vector<std::string> all = term.screen().history();
  for (const std::string& l : term.screen().lines()) all.push_back(l);
  EXPECT_EQ(countOf(all, "Select an organization"), 1);
  p.send("\r");
  EXPECT_EQ(p.wait(), 0) << p.output();
  EXPECT_EQ(savedProfile(kt).OrganizationID, "org-2");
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
}  // namespace kt::testing::forms_e2e
