#include "tui/form.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <thread>

#include "support/pty_process.h"
#include "support/screen.h"

namespace kt::tui {
namespace {

using testing::PtyProcess;
using testing::Screen;
using testing::TerminalScreen;
using testing::TerminalSize;

// The pty's standard input and standard error, of a type that draws the form.
const Terminal kTerminal{STDIN_FILENO, STDERR_FILENO, true, "xterm-256color"};

// The last line of a drawn form: once it has been written, the whole form is on screen.
constexpr const char kSelectHelp[] =
    "\xe2\x86\x91/\xe2\x86\x93 move \xe2\x80\xa2 enter select \xe2\x80\xa2 shift+tab back "
    "\xe2\x80\xa2 ctrl+c cancel";

// The wizard-like form the tests drive: two inputs and a choice.
std::vector<Field> sampleForm(std::string url = "https://app.example/", std::string output = "") {
  TextInput base{"Base URL", "Kestrine app URL", "", std::move(url),
                 [](const std::string& v) -> Status {
                   if (v.find_first_not_of(" \t") == std::string::npos) {
                     return Error("base URL is required");
                   }
                   return {};
                 }};
  TextInput email{"Account Email", "Your email address", "old@example.com", "", nullptr};
  Select out{"Default Output",
             "",
             {{"Table", "table"}, {"JSON", "json"}, {"Cards", "card"}},
             std::move(output)};
  return {base, email, out};
}

std::string describe(const Status& st, const std::vector<Field>& fields) {
  if (!st.ok()) {
    return std::string(find<Aborted>(st.error()) ? "aborted: " : "error: ") + st.error().message();
  }
  std::string out;
  for (const Field& f : fields) {
    if (const auto* in = std::get_if<TextInput>(&f)) {
      out += in->value + "|";
    } else {
      out += std::get<Select>(f).value + "|";
    }
  }
  return out;
}

PtyProcess runSample(std::string url = "https://app.example/", std::string output = "",
                     TerminalSize size = {}) {
  return PtyProcess::fork(
      [url, output] {
        auto fields = sampleForm(url, output);
        Status st = runForm(fields, kTerminal);
        return describe(st, fields);
      },
      size);
}

// A single choice among options "Option 0".."Option <count-1>" with values
// o0, o1, ..., after what `before` writes on the terminal.
PtyProcess runPick(int count, TerminalSize size, const Terminal& terminal = kTerminal,
                   std::string before = "") {
  return PtyProcess::fork(
      [count, terminal, before] {
        (void)!::write(STDERR_FILENO, before.data(), before.size());
        Select pick{"Pick", "", {}, ""};
        for (int i = 0; i < count; ++i) {
          pick.options.push_back({"Option " + std::to_string(i), "o" + std::to_string(i)});
        }
        std::vector<Field> fields{pick};
        Status st = runForm(fields, terminal);
        return describe(st, fields);
      },
      size);
}

TEST(FormOnTerminal, EditsTypesAndChooses) {
  PtyProcess p = runSample("https://app.example/xx");
  ASSERT_TRUE(p.waitFor("Default Output")) << p.output();
  // Delete "xx", type, go on; a multi-byte character in the e-mail; third option.
  p.send("\x7f\x7fy");
  p.send("\r");
  p.send("\xc3\xa9@example.com\r");
  p.send("\x1b[B\x1b[B\r");
  EXPECT_EQ(p.wait(), 0) << p.output();
  EXPECT_EQ(p.result(), "https://app.example/y|\xc3\xa9@example.com|card|");
  EXPECT_TRUE(p.terminalIsCooked());
  // The form is drawn on the terminal with the cursor hidden and shown again.
  EXPECT_NE(p.output().find("\x1b[?25l"), std::string::npos);
  EXPECT_TRUE(p.cursorShown());
}

TEST(FormOnTerminal, StartsOnTheGivenChoiceAndMovesBack) {
  PtyProcess p = runSample("https://a/", "json");
  ASSERT_TRUE(p.waitFor("Default Output")) << p.output();
  // Enter twice reaches the choice; shift+tab returns to the e-mail, which is then filled in.
  p.send("\r\r\x1b[Zme@x\r\r");
  EXPECT_EQ(p.wait(), 0) << p.output();
  EXPECT_EQ(p.result(), "https://a/|me@x|json|");
}

TEST(FormOnTerminal, ValidationKeepsTheFieldUntilItPasses) {
  PtyProcess p = runSample();
  ASSERT_TRUE(p.waitFor("Default Output")) << p.output();
  p.send("\x15\r");  // clear the line and try to go on
  ASSERT_TRUE(p.waitFor("base URL is required")) << p.output();
  p.send("h\r\r\r");
  EXPECT_EQ(p.wait(), 0) << p.output();
  EXPECT_EQ(p.result(), "h||table|");
}

TEST(FormOnTerminal, CtrlCAbortsAndRestoresTheTerminal) {
  PtyProcess p = runSample();
  ASSERT_TRUE(p.waitFor("Default Output")) << p.output();
  p.send("typed\x03");
  EXPECT_EQ(p.wait(), 0) << p.output();
  EXPECT_EQ(p.result(), "aborted: form cancelled");
  EXPECT_TRUE(p.terminalIsCooked());
  EXPECT_TRUE(p.cursorShown());
}

TEST(FormOnTerminal, SignalsRestoreTheTerminalBeforeTheProcessEnds) {
  for (int sig : testing::kEndingSignals) {
    SCOPED_TRACE(::testing::Message() << "signal " << sig << " (" << strsignal(sig) << ")");
    PtyProcess p = runSample();
    ASSERT_TRUE(p.waitFor("Default Output")) << p.output();
    ASSERT_FALSE(p.terminalIsCooked());
    ::kill(p.pid(), sig);
    EXPECT_EQ(p.wait(), 128 + sig) << p.output();
    EXPECT_TRUE(p.terminalIsCooked());
    EXPECT_TRUE(p.cursorShown());
  }
}

TEST(FormOnTerminal, SignalsTheCallerIgnoresStayIgnored) {
  PtyProcess p = PtyProcess::fork([] {
    // As under nohup, and as a parent that ignores SIGPIPE leaves its child.
    for (int sig : {SIGHUP, SIGPIPE, SIGUSR1}) ::signal(sig, SIG_IGN);
    auto fields = sampleForm();
    Status st = runForm(fields, kTerminal);
    std::string r = describe(st, fields);
    // After the form a write to a pipe without a reader still fails with EPIPE.
    int fds[2];
    if (::pipe(fds) != 0) return r + " no pipe";
    ::close(fds[0]);
    const bool epipe = ::write(fds[1], "x", 1) < 0 && errno == EPIPE;
    return r + (epipe ? " EPIPE" : " no EPIPE");
  });
  ASSERT_TRUE(p.waitFor("Default Output")) << p.output();
  for (int sig : {SIGHUP, SIGPIPE, SIGUSR1}) ::kill(p.pid(), sig);
  p.send("\r\r\r");
  EXPECT_EQ(p.wait(), 0) << p.output();
  EXPECT_EQ(p.result(), "https://app.example/||table| EPIPE");
  EXPECT_TRUE(p.terminalIsCooked());
}

TEST(FormOnTerminal, EndOfInputAborts) {
  PtyProcess p = runSample();
  ASSERT_TRUE(p.waitFor("Default Output")) << p.output();
  p.send("\x04");  // ctrl+d is a plain byte in raw mode: ignored
  p.send("\x03");
  EXPECT_EQ(p.wait(), 0);
  EXPECT_EQ(p.result(), "aborted: form cancelled");
}

TEST(FormOnTerminal, LabelsCannotDriveTheTerminal) {
  PtyProcess p = PtyProcess::fork([] {
    std::vector<Field> fields{
        Select{"Pick", "", {{"Evil\x1b]0;owned\x07", "a"}, {"Fine", "b"}}, ""}};
    Status st = runForm(fields, kTerminal);
    return describe(st, fields);
  });
  ASSERT_TRUE(p.waitFor("Fine")) << p.output();
  p.send("\r");
  EXPECT_EQ(p.wait(), 0);
  EXPECT_EQ(p.result(), "a|");
  EXPECT_NE(p.output().find("Evil?]0;owned?"), std::string::npos) << p.output();
  EXPECT_EQ(p.output().find("\x1b]0;"), std::string::npos);
}

TEST(FormOnTerminal, LongValuesKeepTheCursorInView) {
  const std::string longURL = "https://" + std::string(200, 'a') + ".example/";
  PtyProcess p = PtyProcess::fork(
      [longURL] {
        std::vector<Field> fields{TextInput{"URL", "", "", longURL, nullptr}};
        Status st = runForm(fields, kTerminal);
        return describe(st, fields);
      },
      {.columns = 40});
  ASSERT_TRUE(p.waitFor("URL")) << p.output();
  p.send("Z\r");
  EXPECT_EQ(p.wait(), 0);
  EXPECT_EQ(p.result(), longURL + "Z|");
  // No drawn line is wider than the terminal.
  EXPECT_NE(p.output().find("example/Z"), std::string::npos);
  EXPECT_EQ(p.output().find(std::string(40, 'a')), std::string::npos);
}

TEST(FormOnTerminal, OutputThatIsNoTerminalGetsLinePrompts) {
  // Standard input is the terminal, the form's output a pipe (standard error
  // sent to a file, say): the line prompts, answered on the terminal.
  PtyProcess p = PtyProcess::fork([] {
    int fds[2];
    if (::pipe(fds) != 0) return std::string("no pipe");
    auto fields = sampleForm();
    Status st = runForm(fields, Terminal{STDIN_FILENO, fds[1], true, "xterm-256color"});
    ::close(fds[1]);
    std::string shown;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
      shown.append(buf, static_cast<std::size_t>(n));
    return describe(st, fields) + "\n" + shown;
  });
  p.send("https://typed.example/\n\n3\n");
  EXPECT_EQ(p.wait(), 0) << p.output();
  EXPECT_EQ(p.result(),
            "https://typed.example/||card|\n"
            "Base URL (Kestrine app URL) [https://app.example/]: "
            "Account Email (Your email address) [old@example.com]: "
            "Default Output\n  1) Table\n  2) JSON\n  3) Cards\nChoose 1-3 [1]: ");
  // The terminal was never put in raw mode nor had its cursor hidden.
  EXPECT_EQ(p.output().find("\x1b["), std::string::npos) << p.output();
}

TEST(FormOnTerminal, TallSelectShowsAWindowThatFollowsTheHighlight) {
  PtyProcess p = runPick(10, {.columns = 80, .rows = 8});
  TerminalScreen term(p, 8, 80);
  const std::string help = std::string("  ") + kSelectHelp;
  const std::string bar = "\xe2\x94\x83 ";
  struct Step {
    std::string keys;
    std::string highlighted;
    std::vector<std::string> screen;
  } steps[] = {
      {"",
       "Option 0",
       {bar + "Pick", bar + "> Option 0", bar + "  Option 1", bar + "  Option 2",
        bar + "  \xe2\x86\x93 7 more", "", help, ""}},
      {"\x1b[B\x1b[B\x1b[B",
       "Option 3",
       {bar + "Pick", bar + "  \xe2\x86\x91 2 more", bar + "  Option 2", bar + "> Option 3",
        bar + "  \xe2\x86\x93 6 more", "", help, ""}},
      {"\x1b[F",  // End
       "Option 9",
       {bar + "Pick", bar + "  \xe2\x86\x91 7 more", bar + "  Option 7", bar + "  Option 8",
        bar + "> Option 9", "", help, ""}},
  };
  for (const Step& step : steps) {
    p.send(step.keys);
    ASSERT_TRUE(term.waitUntil([&](const Screen& s) {
      return s.endsWithLine(help) && s.showsRowEndingWith("> " + step.highlighted);
    })) << p.output();
    EXPECT_EQ(term.screen().lines(), step.screen) << step.highlighted;
  }
  p.send("\r");
  EXPECT_EQ(p.wait(), 0) << p.output();
  EXPECT_EQ(p.result(), "o9|");
  // Every redraw replaced the last one in place.
  EXPECT_EQ(term.screen().scrolledOff(), 0);
}

TEST(FormOnTerminal, FocusedFieldIsShownOnAnyTerminalHeight) {
  // On each height the form is walked through: the focused field's line is on
  // screen at each step, and nothing ever scrolls off the top.
  for (int rows : {2, 3, 5, 8, 12}) {
    SCOPED_TRACE(::testing::Message() << rows << " rows");
    PtyProcess p = runSample("https://app.example/", "", {.columns = 80, .rows = rows});
    TerminalScreen term(p, rows, 80);
    const char* const focusLines[] = {"\xe2\x94\x83 > https://app.example/",
                                      "\xe2\x94\x83 > old@example.com", "\xe2\x94\x83 > Table",
                                      "\xe2\x94\x83 > JSON"};
    for (std::size_t step = 0; step < std::size(focusLines); ++step) {
      ASSERT_TRUE(term.waitUntil([&](const Screen& s) {
        return s.showsRowEndingWith(focusLines[step]);
      })) << "step "
          << step << "\n"
          << p.output();
      // Tab to the next field, then Down in the choice.
      if (step + 1 < std::size(focusLines)) p.send(step < 2 ? "\t" : "\x1b[B");
    }
    p.send("\r");
    EXPECT_EQ(p.wait(), 0) << p.output();
    EXPECT_EQ(p.result(), "https://app.example/||json|");
    EXPECT_EQ(term.screen().scrolledOff(), 0);
  }
}

TEST(FormOnTerminal, ResizeRedrawsForTheNewSize) {
  PtyProcess p = runPick(60, {.columns = 80, .rows = 24});
  TerminalScreen term(p, 24, 80);
  const std::string help = std::string("  ") + kSelectHelp;
  p.send("\x1b[B\x1b[B\x1b[B\x1b[B\x1b[B");
  ASSERT_TRUE(term.waitUntil([&](const Screen& s) {
    return s.endsWithLine(help) && s.showsRowEndingWith("> Option 5");
  })) << p.output();

  term.resize(10, 60);
  ASSERT_TRUE(term.waitUntil([&](const Screen& s) {
    return s.endsWithLine(help) && s.shows("\xe2\x86\x93 54 more");
  })) << p.output();
  const std::string bar = "\xe2\x94\x83 ";
  EXPECT_EQ(
      term.screen().lines(),
      (std::vector<std::string>{bar + "Pick", bar + "  \xe2\x86\x91 2 more", bar + "  Option 2",
                                bar + "  Option 3", bar + "  Option 4", bar + "> Option 5",
                                bar + "  \xe2\x86\x93 54 more", "", help, ""}));
  // What the resize pushed off the top is all that is gone; the redraws that
  // follow stay in place.
  const int scrolled = term.screen().scrolledOff();
  p.send("\x1b[B");
  ASSERT_TRUE(term.waitUntil([&](const Screen& s) {
    return s.endsWithLine(help) && s.showsRowEndingWith("> Option 6");
  })) << p.output();
  EXPECT_EQ(term.screen().scrolledOff(), scrolled);
  p.send("\r");
  EXPECT_EQ(p.wait(), 0) << p.output();
  EXPECT_EQ(p.result(), "o6|");
}

TEST(FormOnTerminal, OneRowHighScrollsNothingAndTheFormComesBackWhole) {
  PtyProcess p = runPick(60, {.columns = 80, .rows = 24});
  TerminalScreen term(p, 24, 80);
  const std::string help = std::string("  ") + kSelectHelp;
  const std::string bar = "\xe2\x94\x83 ";
  ASSERT_TRUE(term.waitUntil([&](const Screen& s) {
    return s.endsWithLine(help) && s.showsRowEndingWith("> Option 0");
  })) << p.output();

  // On one row the form shows the highlighted option alone, and the keys
  // typed there move it without a line going into the history.
  term.resize(1, 80);
  ASSERT_TRUE(term.waitUntil([&](const Screen& s) { return s.row(0) == bar + "> Option 0"; }))
      << p.output();
  const int scrolled = term.screen().scrolledOff();
  for (int i = 0; i < 30; ++i) p.send("\x1b[B");
  ASSERT_TRUE(term.waitUntil([&](const Screen& s) { return s.row(0) == bar + "> Option 30"; }))
      << p.output();
  EXPECT_EQ(term.screen().scrolledOff(), scrolled);

  term.resize(24, 80);
  ASSERT_TRUE(term.waitUntil([&](const Screen& s) {
    return s.endsWithLine(help) && s.showsRowEndingWith("> Option 30");
  })) << p.output();
  EXPECT_EQ(term.screen().row(0), bar + "Pick");
  EXPECT_EQ(term.screen().scrolledOff(), scrolled);
  p.send("\r");
  EXPECT_EQ(p.wait(), 0) << p.output();
  EXPECT_EQ(p.result(), "o30|");
}

TEST(FormOnTerminal, RedrawsOnTheTopRowLeaveTheHistoryAlone) {
  // Three lines, then a select taller than the rest of the screen: the first
  // drawing scrolls them into the history and leaves the form on the top row,
  // where erasing below would be a clear of the whole screen.
  PtyProcess p = runPick(60, {.columns = 80, .rows = 24}, kTerminal, "one\ntwo\nthree\n");
  TerminalScreen term(p, 24, 80);
  const std::string help = std::string("  ") + kSelectHelp;
  const auto highlighted = [&](int i) {
    return term.waitUntil([&](const Screen& s) {
      return s.endsWithLine(help) && s.showsRowEndingWith("> Option " + std::to_string(i));
    });
  };
  ASSERT_TRUE(highlighted(0)) << p.output();
  EXPECT_EQ(term.screen().row(0), "\xe2\x94\x83 Pick");
  for (int i = 0; i < 30; ++i) p.send("\x1b[B");
  ASSERT_TRUE(highlighted(30)) << p.output();
  EXPECT_EQ(term.screen().history(), (std::vector<std::string>{"one", "two", "three"}))
      << term.screen().scrolledOff() << " rows in the history";
  p.send("\r");
  EXPECT_EQ(p.wait(), 0) << p.output();
  EXPECT_EQ(p.result(), "o30|");
  EXPECT_EQ(term.screen().history(), (std::vector<std::string>{"one", "two", "three"}));
}

TEST(FormOnTerminal, DrawnOnlyWhereTheTerminalCanDrawIt) {
  struct Case {
    std::string type;
    int rows;
    bool drawn;
  } cases[] = {
      {"xterm-256color", 24, true}, {"screen", 2, true},          {"", 24, false},
      {"dumb", 24, false},          {"xterm-256color", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "TERM=" << c.type << ", " << c.rows << " rows");
    PtyProcess p = runPick(3, {.columns = 80, .rows = c.rows},
                           Terminal{STDIN_FILENO, STDERR_FILENO, true, c.type});
    if (c.drawn) {
      ASSERT_TRUE(p.waitFor("Option 0")) << p.output();
      p.send("\x1b[B\r");
    } else {
      ASSERT_TRUE(p.waitFor("Choose 1-3 [1]: ")) << p.output();
      EXPECT_EQ(p.output(),
                "Pick\r\n  1) Option 0\r\n  2) Option 1\r\n  3) Option 2\r\nChoose 1-3 [1]: ");
      p.send("2\r");
    }
    EXPECT_EQ(p.wait(), 0) << p.output();
    EXPECT_EQ(p.result(), "o1|");
    EXPECT_EQ(p.output().find("\x1b[?25l") != std::string::npos, c.drawn) << p.output();
  }
}

TEST(FormOnTerminal, StopThatCannotStopTheProcessLeavesTheFormRunning) {
  // The form leads a session of its own, as under a terminal emulator
  // without a shell: no shell would continue it, so the kernel drops
  // SIGTSTP. The terminal, given back for the stop, is raw again.
  PtyProcess p = runPick(3, {});
  ASSERT_TRUE(p.waitFor(kSelectHelp)) << p.output();
  ::kill(p.pid(), SIGTSTP);
  ASSERT_TRUE(p.waitFor("\x1b[?25h")) << p.output();
  ASSERT_TRUE(p.waitFor("\x1b[?25l")) << p.output();
  EXPECT_FALSE(p.terminalIsCooked());
  p.send("\x1a\x1b[B\r");  // typed ctrl+z is a key the form does not use
  EXPECT_EQ(p.wait(), 0) << p.output();
  EXPECT_EQ(p.result(), "o1|");
}

// Line prompts when standard input is not a terminal.
struct Piped {
  int in[2];
  int out[2];
  Piped() {
    EXPECT_EQ(::pipe(in), 0);
    EXPECT_EQ(::pipe(out), 0);
  }
  ~Piped() {
    for (int fd : {in[0], in[1], out[0], out[1]}) {
      if (fd >= 0) ::close(fd);
    }
  }
  Status run(std::vector<Field>& fields, const std::string& typed) {
    EXPECT_EQ(::write(in[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    ::close(in[1]);
    in[1] = -1;
    Status st = runForm(fields, Terminal{in[0], out[1], false, ""});
    ::close(out[1]);
    out[1] = -1;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(out[0], buf, sizeof buf)) > 0)
      shown.append(buf, static_cast<std::size_t>(n));
    return st;
  }
  std::string shown;
};

TEST(FormOnLines, AnswersLineByLine) {
  struct Case {
    std::string typed;
    std::string want;
  } cases[] = {
      {"\n\n\n", "https://app.example/||json|"},  // empty answers keep the starting values
      {"https://b/\nme@x\n3\n", "https://b/|me@x|card|"},
      {"https://b/\r\n\r\ntable\r\n", "https://b/||table|"},
      {" \nx\n\n9\nnope\n1\n", "x||table|"},  // refused URL and choices are asked again
      {"x\nme\n", "aborted: input ended"},
      {"", "aborted: input ended"},
  };
  for (const auto& c : cases) {
    Piped io;
    auto fields = sampleForm("https://app.example/", "json");
    Status st = io.run(fields, c.typed);
    EXPECT_EQ(describe(st, fields), c.want) << c.typed << "\n" << io.shown;
  }
}

TEST(FormOnLines, PromptsShowTheFieldsAndChoices) {
  Piped io;
  auto fields = sampleForm("https://app.example/", "json");
  fields.push_back(Select{"Org", "", {{"Evil\x1b[2J", "e"}}, ""});
  ASSERT_TRUE(io.run(fields, " \nx\n\n\n\n").ok());
  EXPECT_NE(io.shown.find("Base URL (Kestrine app URL) [https://app.example/]: "),
            std::string::npos)
      << io.shown;
  EXPECT_NE(io.shown.find("  * base URL is required\n"), std::string::npos);
  EXPECT_NE(io.shown.find("Account Email (Your email address) [old@example.com]: "),
            std::string::npos);
  EXPECT_NE(io.shown.find("Default Output\n  1) Table\n  2) JSON\n  3) Cards\nChoose 1-3 [2]: "),
            std::string::npos);
  EXPECT_NE(io.shown.find("1) Evil?[2J"), std::string::npos);
}

TEST(Form, SelectWithoutOptionsFails) {
  std::vector<Field> fields{Select{"Empty", "", {}, ""}};
  Status st = runForm(fields, Terminal{-1, -1, false, ""});
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(find<Aborted>(st.error()), nullptr);
}

}  // namespace
}  // namespace kt::tui
