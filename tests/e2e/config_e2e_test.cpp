// The config group: the setup wizard (under a pseudo-terminal and from plain
// input), show, set and path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "session_fixtures.h"
#include "support/golden.h"
#include "support/kt_runner.h"
#include "support/screen.h"

namespace kt::testing {
namespace {

using ::testing::HasSubstr;

// The stored profile the config tests start from. Tests that must leave the file alone compare
// readConfig() with this exact text, and the wizard tests check which of its fields survive.
const std::string kStored =
    "profiles:\n"
    "    default:\n"
    "        base_url: \"https://old.example/\"\n"
    "        session_cookies:\n"
    "            - name: \"kt_session\"\n"
    "              value: \"s3cret\"\n"
    "        account_email: \"old@example.com\"\n"
    "        organization_id: \"org-1\"\n"
    "        output: \"card\"\n"
    "        impersonated_member_id: \"m1\"\n";

// Runs twice: first with no config file, then with a directory at the config path. Each time, both
// "config" and "config --help" must print the golden help, exit 0 and write nothing to stderr.
TEST(ConfigGroup, AloneShowsItsHelpAlsoWithAnUnreadableConfiguration) {
  KtRunner kt;
  for (const bool readable : {true, false}) {
    // A directory where the file belongs cannot be read, by any user.
    if (!readable) std::filesystem::create_directories(kt.configPath());
    for (const auto& args : {std::vector<std::string>{"config"}, {"config", "--help"}}) {
      SCOPED_TRACE(::testing::Message() << args.size() << " words, readable " << readable);
      const auto r = kt.run(args);
      EXPECT_EQ(r.exitCode, 0);
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(compareGolden("e2e/golden/config_help.txt", r.out), "");
    }
  }
  // Its commands still read the configuration first.
  const auto show = kt.run({"config", "show"});
  EXPECT_EQ(show.exitCode, 1);
  EXPECT_THAT(show.err, ::testing::StartsWith("  ✗ reading config file: "));
}

TEST(ConfigInit, WizardOnATerminalWritesTheProfile) {
  KtRunner kt;
  kt.writeConfig(kStored);
  // Waiting for both "Default Output" and "Cards" means the whole form, down to the output
  // choices, is drawn before any key is sent.
  PtyProcess p = kt.runInTerminal({"config", "init"});
  ASSERT_TRUE(p.waitFor("Default Output")) << p.output();
  ASSERT_TRUE(p.waitFor("Cards")) << p.output();
  // Replace the address (blanks and extra slashes are tidied), enter an
  // e-mail, and move from the stored "card" up to JSON.
  p.send("\x15  https://new.example///  \r");
  p.send(" me@example.com \r");
  // ESC [ A is the Up-arrow sequence; the \r after it confirms the choice and ends the wizard.
  p.send("\x1b[A\r");
  EXPECT_EQ(p.wait(), 0) << p.output();
  EXPECT_THAT(p.output(), HasSubstr("Configuration saved to " + kt.configPath()));
  EXPECT_THAT(p.output(), HasSubstr("Next: run 'kt auth login' to authenticate."));
  // The fields the wizard does not ask about (organization id and session cookie) are kept from
  // kStored; only the impersonation is dropped.
  const config::Profile saved = savedProfile(kt);
  EXPECT_EQ(saved.BaseURL, "https://new.example/");
  EXPECT_EQ(saved.AccountEmail, "me@example.com");
  EXPECT_EQ(saved.Output, "json");
  EXPECT_EQ(saved.OrganizationID, "org-1");
  ASSERT_EQ(saved.SessionCookies.size(), 1u);
  EXPECT_EQ(saved.SessionCookies[0].Value, "s3cret");
  EXPECT_EQ(saved.ImpersonatedMemberID, "");  // the wizard ends impersonation
}

TEST(ConfigInit, AbortedWizardSavesNothing) {
  KtRunner kt;
  kt.writeConfig(kStored);
  PtyProcess p = kt.runInTerminal({"config", "init"});
  ASSERT_TRUE(p.waitFor("Account Email")) << p.output();
  // "x\r" answers the e-mail prompt, then \x03 (Ctrl-C) cancels. The byte-for-byte comparison with
  // kStored shows that the given answer was not written either.
  p.send("x\r\x03");
  EXPECT_EQ(p.wait(), 1) << p.output();
  EXPECT_THAT(p.output(), HasSubstr("setup cancelled"));
  EXPECT_EQ(kt.readConfig(), kStored);
}

TEST(ConfigInit, WizardEndedByASignalGivesTheTerminalBack) {
  // Each signal gets its own runner and stored file. The expected status is 128 plus the signal
  // number, for example 143 for SIGTERM (15).
  for (int sig : kEndingSignals) {
    SCOPED_TRACE(::testing::Message() << "signal " << sig << " (" << strsignal(sig) << ")");
    KtRunner kt;
    kt.writeConfig(kStored);
    PtyProcess p = kt.runInTerminal({"config", "init"});
    ASSERT_TRUE(p.waitFor("ctrl+c cancel")) << p.output();
    // While the wizard runs, the terminal is out of cooked mode. After the kill, the checks
    // require kt to have restored cooked mode and the cursor before it ended.
    ASSERT_FALSE(p.terminalIsCooked());
    ::kill(p.pid(), sig);
    EXPECT_EQ(p.wait(), 128 + sig) << p.output();
    EXPECT_TRUE(p.terminalIsCooked());
    EXPECT_TRUE(p.cursorShown());
    EXPECT_EQ(kt.readConfig(), kStored);
  }
}

TEST(ConfigInit, ReaderOfStandardErrorGoneEndsKtSilentlyAndTheTerminalStaysUsable) {
  // In a shell on a terminal: the wizard's output into a reader that stops
  // after 50 bytes, then a key; what the shell sees after kt ends.
  KtRunner kt;
  const std::string stored =
      "profiles:\n    default:\n        base_url: "
      "\"https://a-long-address-for-the-wizard.example/\"\n";
  kt.writeConfig(stored);
  // kt's stderr is merged into the pipe. The reader takes 50 bytes, then closes its input with
  // exec 0<&-, so kt's later writes meet a pipe with no reader. PIPESTATUS[0] is kt's own status;
  // 141 is 128 + SIGPIPE (13). stty -a then prints the terminal settings.
  const std::string script =
      "'" KT_BINARY_PATH
      "' config init 2>&1 | { head -c 50 >/dev/null; exec 0<&-; "
      "echo reader-gone; }; echo \"kt ended with ${PIPESTATUS[0]}\"; stty -a";
  PtyProcess p = PtyProcess::exec({"/bin/bash", "-c", script}, kt.environment());
  ASSERT_TRUE(p.waitFor("reader-gone")) << p.output();
  // A key for the wizard, which still reads the terminal. Only after it does kt's exit with 141
  // get reported.
  p.send("\r");
  ASSERT_TRUE(p.waitFor("kt ended with 141")) << p.output();
  EXPECT_EQ(p.wait(), 0) << p.output();
  // Only the text after kt ended is searched. The regexes need a blank or a line edge on both
  // sides, so "-echo" and "-icanon" (modes off) do not match, and neither does "echoe".
  const std::string settings = p.output().substr(p.output().find("kt ended with 141"));
  EXPECT_TRUE(std::regex_search(settings, std::regex(R"((^|\s)echo(\s|$))"))) << settings;
  EXPECT_TRUE(std::regex_search(settings, std::regex(R"((^|\s)icanon(\s|$))"))) << settings;
  EXPECT_EQ(kt.readConfig(), stored);
}

TEST(ConfigInit, WizardOnAShortTerminal) {
  KtRunner kt;
  // Ten rows are fewer than the form would take on a normal screen. TerminalScreen renders the
  // output at the same 10x80 size.
  PtyProcess p = kt.runInTerminal({"config", "init"}, {.columns = 80, .rows = 10});
  TerminalScreen term(p, 10, 80);
  ASSERT_TRUE(term.waitUntil([](const Screen& s) { return s.endsWithLine("ctrl+c cancel"); }))
      << p.output();
  // Two Tabs move to the output field and Down arrow moves to the next choice. The wait below
  // requires the "> JSON" marker and the help line still at the bottom.
  p.send("\t\t\x1b[B");
  ASSERT_TRUE(term.waitUntil([](const Screen& s) {
    return s.endsWithLine("ctrl+c cancel") && s.showsRowEndingWith("> JSON");
  })) << p.output();
  EXPECT_TRUE(term.screen().shows("Default Output"));
  // Zero scrolled-off rows means the form fit in ten rows, with its heading still on screen.
  EXPECT_EQ(term.screen().scrolledOff(), 0);
  p.send("\r");
  EXPECT_EQ(p.wait(), 0) << p.output();
  EXPECT_EQ(savedProfile(kt).Output, "json");
}

TEST(ConfigInit, PlainInputKeepsTheOfferedValues) {
  // The three newlines answer the three prompts with nothing. The prompts go to stderr and only
  // the result goes to stdout.
  KtRunner kt("http://127.0.0.1:9");
  kt.writeConfig(kStored);
  // Empty answers: the offered address (from KESTRINE_BASE_URL), the stored
  // e-mail and the stored output stay.
  const auto r = kt.run({"config", "init"}, "\n\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.err, HasSubstr("Base URL (Kestrine app URL) [http://127.0.0.1:9]: "));
  EXPECT_THAT(r.err, HasSubstr("Account Email (Your email address (for display only)) "
                               "[old@example.com]: "));
  EXPECT_EQ(r.out, "  ✓ Configuration saved to " + kt.configPath() +
                       "\n\n  Next: run 'kt auth login' to authenticate.\n");
  const config::Profile saved = savedProfile(kt);
  EXPECT_EQ(saved.BaseURL, "http://127.0.0.1:9/");
  EXPECT_EQ(saved.AccountEmail, "old@example.com");
  EXPECT_EQ(saved.Output, "card");
}

TEST(ConfigInit, WithoutAStoredOutputTheFlagIsOffered) {
  KtRunner kt;
  const auto r = kt.run({"config", "init", "--output", "json"}, "https://a.example\n\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.err, HasSubstr("Choose 1-3 [2]: "));
  const config::Profile saved = savedProfile(kt);
  EXPECT_EQ(saved.BaseURL, "https://a.example/");
  EXPECT_EQ(saved.Output, "json");
  EXPECT_EQ(saved.AccountEmail, "");
}

// The text form shows "-" for an empty organization id and "table" for an unset output, while JSON
// gives the raw empty strings with sorted keys. session_configured becomes true from
// KESTRINE_SESSION_COOKIE alone, with no cookie in the file.
TEST(ConfigShow, BothForms) {
  KtRunner kt;
  kt.writeConfig(
      "profiles:\n    default:\n        base_url: \"https://x.example/\"\n"
      "        account_email: \"ada@example.com\"\n");
  auto r = kt.run({"config", "show"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "\n  Configuration\n  ───────────────\n"
            "  Config File:           " +
                kt.configPath() +
                "\n"
                "  Base URL:              https://x.example/\n"
                "  Account Email:         ada@example.com\n"
                "  Organization ID:       -\n"
                "  Session:               not configured\n"
                "  Output Format:         table\n"
                "\n");

  kt.setEnv("KESTRINE_SESSION_COOKIE", "a=1; b=2");
  r = kt.run({"config", "show", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\n"
            "  \"account_email\": \"ada@example.com\",\n"
            "  \"base_url\": \"https://x.example/\",\n"
            "  \"config_path\": \"" +
                kt.configPath() +
                "\",\n"
                "  \"organization_id\": \"\",\n"
                "  \"output\": \"\",\n"
                "  \"session_configured\": true\n"
                "}\n");
}

// An unknown key exits 1 and leaves the file empty. " Output " is accepted with its blanks and
// capital, echoed as typed (hence the double spaces), and stored as output.
TEST(ConfigSet, ChecksTheKeyAndStoresTheValueAsTyped) {
  KtRunner kt;
  auto r = kt.run({"config", "set", "colour", "red"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err,
            "  ✗ unknown config key \"colour\" — valid keys: base_url, account_email, "
            "organization_id, output\n");
  EXPECT_EQ(kt.readConfig(), "");

  r = kt.run({"config", "set", " Output ", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "  ✓ Set  Output  = json\n");
  EXPECT_EQ(savedProfile(kt).Output, "json");
  r = kt.run({"config", "set", "output", "table", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "  ✓ Set output = table\n");

  // Unlike the wizard, set stores the address as typed, without adding a slash.
  r = kt.run({"config", "set", "base_url", "https://y.example"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(savedProfile(kt).BaseURL, "https://y.example");
}

// The DEL byte must not appear raw in the file. It is written as \x7f inside the quoted string,
// and reading the profile back yields the original byte. The split literal stops "b" from joining
// the hex escape.
TEST(ConfigSet, ADeleteCharacterIsStoredEscaped) {
  KtRunner kt;
  const auto r = kt.run({"config", "set", "account_email",
                         "a\x7f"
                         "b"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string written = kt.readConfig();
  EXPECT_EQ(written.find('\x7f'), std::string::npos) << written;
  EXPECT_THAT(written, HasSubstr("        account_email: \"a\\x7fb\"\n"));
  EXPECT_EQ(savedProfile(kt).AccountEmail,
            "a\x7f"
            "b");
}

// With a directory at the config path, one argument fails with the count message rather than a
// read error, so the count is checked first. Two arguments get past it and fail on the read.
TEST(ConfigSet, WrongArgumentCountFailsBeforeTheConfigurationIsRead) {
  KtRunner kt;
  // A directory where the file belongs: any read of the configuration fails.
  std::filesystem::create_directories(kt.configPath());
  auto r = kt.run({"config", "set", "output"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "  ✗ accepts 2 arg(s), received 1\n");
  r = kt.run({"config", "set", "output", "json"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("reading config file"));
}

TEST(ConfigSet, HelpNamesTheKeys) {
  KtRunner kt;
  const auto r = kt.run({"config", "set", "--help"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, ::testing::StartsWith("Set a single configuration value.\n"));
  EXPECT_THAT(r.out, HasSubstr("Valid keys: base_url, account_email, organization_id, output.\n"));
}

TEST(ConfigPath, PrintsTheFilePath) {
  KtRunner kt;
  // The stray argument and --output json change nothing: the output is just the path and a
  // newline.
  const auto r = kt.run({"config", "path", "--output", "json", "ignored"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, kt.configPath() + "\n");
}

}  // namespace
}  // namespace kt::testing
