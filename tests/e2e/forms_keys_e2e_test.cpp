// Keys in the forms as terminals send them: a key pressed right after
// Escape, and sequences that no form uses, which never reach a field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "forms_fixture.h"
#include "session_fixtures.h"
#include "support/kt_runner.h"
#include "support/screen.h"

namespace kt::testing::forms_e2e {
namespace {

using ::testing::HasSubstr;

TEST_F(FormsAtTerminals, KeyRightAfterEscapeInThePicker) {
  // Escape does nothing in the forms; the key pressed after it is a key of its own.
  serve(threeMemberships());
  struct Case {
    const char* what;
    std::string after;  // typed 200 ms after ESC
    int exitCode;
    std::string shown;
    std::string stored;  // the active organization saved; empty: nothing written
  } cases[] = {
      {"the interrupt key", "\x03", 1, "selection cancelled", ""},
      {"Enter", "\r", 0, "Active organization set to Acme (production)", "org-1"},
      {"Down, then Enter", "\x1b[B\r", 0, "Active organization set to Beta (sandbox)", "org-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kt.writeConfig(signedInConfig());
    PtyProcess p = kt.runInTerminal({"organizations", "use"});
    ASSERT_TRUE(p.waitFor(kKeyHelpEnd)) << p.output();
    sendApart(p, c.after);
    EXPECT_EQ(p.wait(5s), c.exitCode) << p.output();
    EXPECT_THAT(p.output(), HasSubstr(c.shown));
    if (c.stored.empty()) {
      EXPECT_EQ(kt.readConfig(), signedInConfig());
    } else {
      EXPECT_EQ(savedProfile(kt).OrganizationID, c.stored);
    }
  }
}

TEST_F(FormsAtTerminals, BackspaceRightAfterEscapeInTheWizardThenTheInterruptKey) {
  kt.setEnv("KESTRINE_BASE_URL", std::nullopt);  // the stored address is offered
  PtyProcess p = kt.runInTerminal({"config", "init"});
  TerminalScreen term(p, 24, 80);
  ASSERT_TRUE(term.waitUntil([](const Screen& s) {
    return s.endsWithLine(kKeyHelpEnd) && s.showsRowEndingWith("> https://stale.example/");
  })) << p.output();
  sendApart(p, "\x7f");
  ASSERT_TRUE(term.waitUntil([](const Screen& s) {
    return s.endsWithLine(kKeyHelpEnd) && s.showsRowEndingWith("> https://stale.example");
  })) << p.output();
  p.send("\x03");
  EXPECT_EQ(p.wait(5s), 1) << p.output();
  EXPECT_THAT(p.output(), HasSubstr("setup cancelled"));
  EXPECT_EQ(kt.readConfig(), signedInConfig());
}

TEST_F(FormsAtTerminals, SequencesNoFormUsesLeaveTheAddressFieldAsItWas) {
  // Keys of the Linux console, and string sequences that terminals and
  // multiplexers send (answers to another program's queries, title reports).
  kt.setEnv("KESTRINE_BASE_URL", std::nullopt);
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"F1 of the Linux console", "\x1b[[A"},
      {"F5 of the Linux console", "\x1b[[E"},
      {"OSC ended by ST", "\x1b]11;rgb:0000/0000/0000\x1b\\"},
      {"OSC ended by BEL", "\x1b]0;title\x07"},
      {"DCS", "\x1bP1$r0m\x1b\\"},
      {"APC", "\x1b_kt\x1b\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kt.writeConfig(signedInConfig());
    PtyProcess p = kt.runInTerminal({"config", "init"});
    ASSERT_TRUE(p.waitFor(kKeyHelpEnd)) << p.output();
    // The sequence, then a letter: only the letter reaches the field.
    p.send(c.bytes);
    p.send("Z\r\r\r");
    EXPECT_EQ(p.wait(5s), 0) << p.output();
    EXPECT_EQ(savedProfile(kt).BaseURL, "https://stale.example/Z/");
  }
}

}  // namespace
}  // namespace kt::testing::forms_e2e
