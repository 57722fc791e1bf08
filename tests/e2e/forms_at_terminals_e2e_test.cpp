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
}  // namespace kt::testing::forms_e2e
