// The entry point, the root command and the parser as a user meets them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/golden.h"
#include "support/kt_runner.h"

namespace kt::testing {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A configuration path that cannot be read: a directory stands where the file
// belongs, which fails for every user, root included.
void breakConfig(const KtRunner& kt) {
  // Making the configuration path a directory means opening it as a file fails whatever the
  // permissions are, so only commands that never read the configuration can still succeed.
  std::filesystem::create_directories(kt.configPath());
}

// With no arguments and no terminal, kt prints the root help to standard output and exits 0. The
// text is compared against the plain golden file, so no styling codes may appear unless colour is
// forced.
TEST(Root, AloneShowsTheStyledHelpScreen) {
  KtRunner kt;
  const auto r = kt.run({});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, readGolden("unit/cmd/root/golden/root_help_plain.txt"));
}

// CLICOLOR_FORCE=1 turns on styling even though the runner captures output through pipes, so the
// help must match the 16-colour golden file. NO_COLOR=1 is then set on top of it, and the plain
// error line proves that NO_COLOR wins when both are set.
TEST(Root, ColoursAreForcedWithoutATerminalByCLICOLOR_FORCE) {
  KtRunner kt;
  kt.setEnv("CLICOLOR_FORCE", "1");
  EXPECT_EQ(kt.run({}).out, readGolden("unit/cmd/root/golden/root_help_ansi16.txt"));

  // The error line on standard error follows standard output's profile.
  const auto r = kt.run({"whoami"});
  // The error line is wrapped in ANSI escape sequences and ends with a reset, while the hint on
  // standard output carries its own styling prefix.
  EXPECT_EQ(r.err, "\x1b[1;91m  ✗ unknown command \"whoami\" for \"kt\"\x1b[0m\n");
  EXPECT_THAT(r.out, StartsWith("\x1b[90m  Use 'kt auth whoami'"));

  kt.setEnv("NO_COLOR", "1");
  EXPECT_EQ(kt.run({"whoami"}).err, "  ✗ unknown command \"whoami\" for \"kt\"\n");
}

// An unknown command exits 1, writes the ✗ line to standard error and writes the hint to standard
// output. "whoami" has a dedicated hint that points to the auth group.
TEST(Root, UnknownCommandPrintsErrorAndHint) {
  KtRunner kt;
  const auto r = kt.run({"whoami"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "  ✗ unknown command \"whoami\" for \"kt\"\n");
  EXPECT_EQ(r.out,
            "  Use 'kt auth whoami' to inspect your current identity. If you are unsure, run 'kt "
            "auth --help'.\n");

  // "org" draws the parser's "Did you mean this?" suggestion of "organizations" together with a
  // hint about the full group name. HasSubstr is used because other text surrounds both parts.
  const auto org = kt.run({"org", "list"});
  EXPECT_EQ(org.exitCode, 1);
  EXPECT_THAT(org.err, HasSubstr("unknown command \"org\" for \"kt\"\n\nDid you mean this?\n"
                                 "\torganizations\n"));
  EXPECT_THAT(org.out, HasSubstr("Use the full group name: 'kt organizations ...'"));
}

// Only flags with a known hint print anything to standard output. "--impersonate" gets the
// impersonation advice, while "--bogus" leaves standard output empty, though both fail with exit
// 1.
TEST(Root, UnknownFlagPrintsErrorAndHint) {
  KtRunner kt;
  const auto r = kt.run({"members", "list", "--impersonate", "m1"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "  ✗ unknown flag: --impersonate\n");
  EXPECT_EQ(r.out,
            "  Impersonation is a subcommand, not a global flag: 'kt auth impersonate <member-id>' "
            "then rerun your command.\n");

  const auto other = kt.run({"--bogus"});
  EXPECT_EQ(other.exitCode, 1);
  EXPECT_EQ(other.err, "  ✗ unknown flag: --bogus\n");
  EXPECT_EQ(other.out, "");
}

// Version and help must run before the configuration is loaded, so the broken configuration path
// must not affect them. The loop covers both the long and the short version flag.
TEST(Root, VersionAndHelpWorkWithAnUnreadableConfiguration) {
  KtRunner kt;
  breakConfig(kt);
  for (const auto& line : {std::vector<std::string>{"--version"}, {"-v"}}) {
    const auto r = kt.run(line);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "kt version 0.5.0\n");
    EXPECT_EQ(r.err, "");
  }
  // Root help starts with the banner and usage block and ends with the standard footer. A group's
  // --help works under the broken configuration too.
  const auto help = kt.run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_THAT(help.out, StartsWith("\n  Kestrine CLI v0.5.0\n  Performance management from the "
                                   "command line.\n\nUsage:\n  kt [flags]\n  kt [command]\n"));
  EXPECT_THAT(help.out, EndsWith("Use \"kt [command] --help\" for more information about a "
                                 "command.\n"));
  const auto group = kt.run({"support", "--help"});
  EXPECT_EQ(group.exitCode, 0);
  EXPECT_THAT(group.out, HasSubstr("Usage:\n  kt support [flags]\n"));
}

// The pre-run step checks --output case-sensitively: "JSON" is refused with exit 1 and nothing on
// standard output, while "json" passes and, with no command given, the root help follows.
TEST(Root, OutputFormatIsCheckedByThePreRunStep) {
  KtRunner kt;
  const auto bad = kt.run({"--output", "JSON"});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_EQ(bad.err, "  ✗ invalid output format \"JSON\": must be table, json, or card\n");
  EXPECT_EQ(bad.out, "");

  const auto good = kt.run({"--output", "json"});
  EXPECT_EQ(good.exitCode, 0);
  EXPECT_THAT(good.out, StartsWith("\n  Kestrine CLI v0.5.0\n"));
}

// The parser's errors win over the pre-run step. An unknown command, an unknown flag after a bad
// --output value, and a surplus positional argument are each reported instead of the invalid
// format error.
TEST(Root, ParseAndArgumentErrorsComeBeforeThePreRunStep) {
  KtRunner kt;
  // An invalid --output would fail the pre-run step; the parser's errors win.
  const auto unknown = kt.run({"whoami", "--output", "JSON"});
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_EQ(unknown.err, "  ✗ unknown command \"whoami\" for \"kt\"\n");

  const auto flag = kt.run({"members", "--output", "JSON", "--limit"});
  EXPECT_EQ(flag.exitCode, 1);
  EXPECT_EQ(flag.err, "  ✗ unknown flag: --limit\n");

  const auto args = kt.run({"completion", "bash", "extra"});
  EXPECT_EQ(args.exitCode, 1);
  EXPECT_EQ(args.err, "  ✗ unknown command \"extra\" for \"kt completion bash\"\n");
}

// A group given a stray word shows its help and exits 0. The "orgs" alias prints exactly what
// "organizations --help" prints. "members" with a bad --output fails, which proves groups pass
// through the pre-run step, while "reference" is exempt.
TEST(Root, GroupsRunThroughThePreRunStepAndShowTheirHelp) {
  KtRunner kt;
  const auto r = kt.run({"support", "stray"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_THAT(r.out, StartsWith("Kestrine support — customer tickets\n\nUsage:\n"));
  EXPECT_EQ(kt.run({"orgs"}).out, kt.run({"organizations", "--help"}).out);
  EXPECT_EQ(kt.run({"members", "--output", "XML"}).exitCode, 1);
  // The reference group works without the set-up.
  EXPECT_EQ(kt.run({"reference", "--output", "XML"}).exitCode, 0);
}

// Each shell's script must contain that shell's registration line and must call the hidden
// __complete command. The shell name is streamed with each failure so it is clear which shell
// failed.
TEST(Completion, ScriptsForEveryShell) {
  KtRunner kt;
  const std::pair<std::string, std::string> shells[] = {
      {"bash", "complete -o default -F _kt_complete kt"},
      {"zsh", "#compdef kt"},
      {"fish", "complete -c kt -f -a '(__kt_complete)'"},
      {"powershell", "Register-ArgumentCompleter -Native -CommandName 'kt'"},
  };
  for (const auto& [shell, marker] : shells) {
    const auto r = kt.run({"completion", shell});
    EXPECT_EQ(r.exitCode, 0) << shell;
    EXPECT_THAT(r.out, HasSubstr(marker)) << shell;
    EXPECT_THAT(r.out, HasSubstr("__complete")) << shell;
  }
}

// Misspelled shell names, a wrong case and the empty word all exit 1 with an empty standard
// output, so `source <(kt completion …)` receives nothing.
TEST(Completion, AWordThatNamesNoShellFailsAndAloneShowsTheHelp) {
  KtRunner kt;
  // "whoami" would draw the root's hint for that word if the error read like
  // an unknown command; nothing may reach standard output, a file or `source`.
  for (const std::string word : {"zhs", "Bash", "fsh", "bahs", "whoami", ""}) {
    SCOPED_TRACE(word);
    const auto r = kt.run({"completion", word});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "  ✗ unknown shell \"" + word +
                         "\" for \"kt completion\": must be bash, zsh, fish, or powershell\n");
  }

  const auto alone = kt.run({"completion"});
  EXPECT_EQ(alone.exitCode, 0);
  EXPECT_EQ(alone.err, "");
  EXPECT_EQ(alone.out,
            "Generate the autocompletion script for kt for the specified shell.\n"
            "See each sub-command's help for details on how to use the generated script.\n"
            "\n"
            "Usage:\n"
            "  kt completion [command]\n"
            "\n"
            "Available Commands:\n"
            "  bash        Generate the autocompletion script for bash\n"
            "  fish        Generate the autocompletion script for fish\n"
            "  powershell  Generate the autocompletion script for powershell\n"
            "  zsh         Generate the autocompletion script for zsh\n"
            "\n"
            "Flags:\n"
            "  -h, --help   help for completion\n"
            "\n"
            "Global Flags:\n"
            "      --filter stringArray    server-side filter: field=value or field:op=value "
            "(repeatable)\n"
            "      --match string          client-side regex filter: match any column value\n"
            "      --organization string   organization ID override for this command\n"
            "      --output string         output format: table, json, or card (default "
            "\"table\")\n"
            "      --sort string           server-side sort field (-field for descending)\n"
            "\n"
            "Use \"kt completion [command] --help\" for more information about a command.\n");
  // Plain "completion" and "completion --help" must print identical text.
  EXPECT_EQ(kt.run({"completion", "--help"}).out, alone.out);
}

// __complete with an empty word lists every group as name, tab, description. The assertions pin
// only the first two lines, one middle line and the last group, followed by the trailing marker
// line.
TEST(Completion, HiddenCommandListsTheGroups) {
  KtRunner kt;
  const auto r = kt.run({"__complete", ""});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_THAT(r.out, StartsWith("accomplishments\tManage accomplishment entries\n"
                                "accounts\tManage accounts\n"));
  EXPECT_THAT(r.out, HasSubstr("\norganizations\tManage organizations\n"));
  EXPECT_THAT(r.out, EndsWith("tasks\tManage task boards and tasks\n:4\n"));
  // A partial word narrows the list to the groups it prefixes; here only "audit" matches.
  EXPECT_EQ(kt.run({"__complete", "aud"}).out, "audit\tInspect the organization audit log\n:4\n");
}

// kt's build directory is put first on PATH so that the sourced script's calls reach the built
// binary. With /bin/bash as the program, the arguments become `bash -c <script>`. `|| exit 9`
// makes a failed source visible as a distinct exit code.
TEST(Completion, BashScriptCompletesFromTheTree) {
  KtRunner kt;
  kt.prependPath(std::filesystem::path(KT_BINARY_PATH).parent_path().string());
  kt.setProgram("/bin/bash");
  const auto r = kt.run({"-c",
                         "source <(kt completion bash) || exit 9\n"
                         "COMP_WORDS=(kt mem); COMP_CWORD=1; _kt_complete\n"
                         "printf '%s\\n' \"${COMPREPLY[@]}\"\n"
                         "COMP_WORDS=(kt members --or); COMP_CWORD=2; _kt_complete\n"
                         "printf '%s\\n' \"${COMPREPLY[@]}\"\n"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Completing "mem" yields "members", and completing "--or" after "members" yields the global
  // flag "--organization".
  EXPECT_EQ(r.out, "members\n--organization\n");
}

}  // namespace
}  // namespace kt::testing
