/*
 * Tests the root command's failure handling and tree building. They cover how an error chain maps
 * to an exit code, which hint or advice lines reach standard output after a failure, and how the
 * error line on standard error is flattened and styled. They also cover how a failed write to
 * standard output turns a successful run into a failure. The helpers below build errors carrying a
 * kind object (API status, session status, upgrade) that the code under test must find by walking
 * the wrapped chain. runLine drives executeCommandLine end to end over a buffered IO, and
 * groupsBuiltFor checks which groups newRootCommandFor builds for a given command line.
 */
#include "cmd/root/root.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "api/common.h"
#include "cli/command.h"
#include "cmd/root/root_help.h"
#include "http/session_errors.h"
#include "output/io.h"

namespace kt::cmd {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Builds an error whose kind is the generated API client's error with the given status, and whose
// message ends in that status. The report tests below can then compare the printed line against
// this text, e.g. status 404 gives a message ending in "status 404".
Error apiError(int status) {
  auto kind = std::make_shared<api::APIError>();
  kind->StatusCode = status;
  return Error("kestrine api error: status " + std::to_string(status), kind);
}

// Builds an error whose kind is the session client's API error. The message is copied into the
// kind before it is moved into the Error, so both hold the same text; moving it first would leave
// the kind's Message without it.
Error sessionError(int code, std::string message) {
  auto kind = std::make_shared<http::APIError>();
  kind->Code = code;
  kind->Message = message;
  return Error(std::move(message), kind);
}

// Builds an upgrade-required error. The exit-code and report tests expect code 6 for it and no
// advice lines on standard output.
Error upgradeError() {
  auto kind = std::make_shared<http::UpgradeError>();
  kind->MinimumVersion = "0.6.0";
  kind->YourVersion = "0.5.0";
  kind->Message = "please upgrade";
  return Error("please upgrade", kind);
}

// Kinds sit zero, one or two wraps deep, so exitCodeForError must search the whole chain, not just
// the outermost error. For either client's kind, statuses 401, 403, 404 and 429 give 2, 3, 4 and
// 5, and any other status gives 1. An upgrade kind gives 6, and a success gives 0. Two kindless
// errors also give 2: one whose message reads "not authenticated …", even under a wrap, and "base
// URL not configured". Every other kindless error gives 1.
TEST(ExitCodeForError, MapsTheKindFoundAnywhereInTheChain) {
  struct Case {
    std::string name;
    Status status;
    int want;
  } cases[] = {
      {"success", Status{}, 0},
      {"api 401", wrap("checking organizations", apiError(401)), 2},
      {"api 403", wrap("listing members", apiError(403)), 3},
      {"api 404", wrap("getting member", wrap("inner", apiError(404))), 4},
      {"api 429", apiError(429), 5},
      {"api 500", wrap("listing", apiError(500)), 1},
      {"api 400", apiError(400), 1},
      {"session 401", wrap("fetching identity", sessionError(401, "unauthorized")), 2},
      {"session 403", sessionError(403, "forbidden"), 3},
      {"session 404", wrap("x", sessionError(404, "not found")), 4},
      {"session 429", sessionError(429, "rate limited"), 5},
      {"session 502", sessionError(502, "API error 502: bad gateway"), 1},
      {"upgrade", wrap("polling", upgradeError()), 6},
      {"not authenticated", Error("not authenticated — run 'kt auth login'"), 2},
      {"wrapped not authenticated", wrap("members", Error("not authenticated — run ...")), 2},
      {"not configured", Error("base URL not configured"), 2},
      {"plain", Error("accepts 1 arg(s), received 0"), 1},
      {"wrapped plain", wrap("saving config", Error("permission denied")), 1},
  };
  // Streaming the case name makes a mismatch name its row.
  for (const auto& c : cases) EXPECT_EQ(exitCodeForError(c.status), c.want) << c.name;
}

// printCommandHint writes at most one hint, to standard output only, chosen from the error message
// text. A message that carries the parser's suggestion lines after the unknown command ("org")
// still gets its group's hint.
TEST(PrintCommandHint, FirstMatchingRuleOnly) {
  struct Case {
    std::string message;
    std::string hint;  // "" for none
  } cases[] = {
      {"unknown command \"whoami\" for \"kt\"",
       "  Use 'kt auth whoami' to inspect your current identity. If you are unsure, run 'kt "
       "auth --help'.\n"},
      {"unknown command \"org\" for \"kt\"\n\nDid you mean this?\n\torganizations\n",
       "  Use the full group name: 'kt organizations ...'. If you are unsure, run 'kt "
       "organizations --help'.\n"},
      {"unknown command \"people\" for \"kt\"",
       "  Use 'kt members ...'. For name lookup, try 'kt members list --match <name>'.\n"},
      {"unknown command \"board\" for \"kt\"",
       "  Board commands live under tasks: 'kt tasks boards list' and 'kt tasks boards "
       "create'.\n"},
      {"unknown command \"review-cycles\" for \"kt\"",
       "  Use 'kt reviews list-cycles' to inspect review cycles. If you are unsure, run 'kt "
       "reviews --help'.\n"},
      {"unknown command \"okr-cycles\" for \"kt\"",
       "  Use 'kt okrs cycles list' to inspect OKR cycles. If you are unsure, run 'kt okrs "
       "--help'.\n"},
      {"unknown flag: --impersonate",
       "  Impersonation is a subcommand, not a global flag: 'kt auth impersonate <member-id>' "
       "then rerun your command.\n"},
      // Patterns are exact and case-sensitive.
      {"unknown command \"Whoami\" for \"kt\"", ""},
      {"unknown command \"organization\" for \"kt\"", ""},
      {"unknown flag: --impersonation", ""},
      {"something else", ""},
  };
  // A fresh buffered IO per case keeps one case's output out of the next case's checks.
  for (const auto& c : cases) {
    auto io = output::IO::buffered();
    printCommandHint(*io, Error(c.message));
    EXPECT_EQ(io->outText(), c.hint) << c.message;
    // For every one of these messages, standard error stays empty: the hint function never writes
    // the error line itself.
    EXPECT_EQ(io->errText(), "");
  }
}

// reportFailure returns the same codes as the exit-code mapping above and writes the error line to
// standard error. It adds advice on standard output only for refused requests: 401 gets the
// identity-and-login advice and 403 the roles advice, from either client's kind. Other statuses,
// upgrades and the kindless not-authenticated error add nothing.
TEST(ReportFailure, ErrorLineHintAndAdviceForRefusedRequests) {
  const std::string advice401 =
      "  Check 'kt auth whoami' for your current identity and impersonation state. If auth is "
      "stale, run 'kt auth login'.\n";
  const std::string advice403 = "  Check your roles with 'kt auth whoami'.\n";
  struct Case {
    std::string name;
    Error err;
    int code;
    std::string out;
  } cases[] = {
      {"session 401", wrap("fetching identity", sessionError(401, "unauthorized")), 2, advice401},
      {"session 403", sessionError(403, "forbidden"), 3, advice403},
      {"api 401", wrap("listing members", apiError(401)), 2, advice401},
      {"api 403", wrap("listing members", apiError(403)), 3, advice403},
      {"api 404", apiError(404), 4, ""},
      {"api 429", apiError(429), 5, ""},
      {"api 500", apiError(500), 1, ""},
      {"upgrade", upgradeError(), 6, ""},
      {"not authenticated", Error("not authenticated — run 'kt auth login'"), 2, ""},
  };
  for (const auto& c : cases) {
    auto io = output::IO::buffered();
    // The code is returned rather than acted on, so it can be checked together with both captured
    // texts.
    EXPECT_EQ(reportFailure(*io, c.err), c.code) << c.name;
    // The error line is the message after a two-space indent and a cross mark; these single-line
    // messages appear unchanged.
    EXPECT_EQ(io->errText(), "  ✗ " + c.err.message() + "\n") << c.name;
    EXPECT_EQ(io->outText(), c.out) << c.name;
  }
}

// The error line is one line whatever texts from data its message holds; the
// lines kt itself sets below some errors keep theirs.
TEST(ReportFailure, TheMessageIsOneLineAndKtsOwnLinesFollowIt) {
  // The upgrade kind carries instructions that begin with a blank line. In the last case the
  // message's own line break becomes a space ("Too old."), while the instructions keep their
  // breaks after it.
  auto upgrade = std::make_shared<http::UpgradeError>();
  upgrade->Message = "Too\nold.";
  upgrade->Instructions = "\n\nUpgrade with:\n  kt-update";
  // The suggestions kind holds the exact lines the parser appended. Only an error under that kind,
  // whose message ends in those lines, keeps them as separate lines.
  auto suggestions = std::make_shared<cli::Suggestions>();
  suggestions->lines = "\n\nDid you mean this?\n\tokrs\n";
  // Flattening turns a line break, a CR LF pair or a tab into one space each. So
  // "first\r\nsecond\tthird" becomes "first second third". In the kindless parser-like text,
  // "\n\n" and "\n\t" each become two spaces and the final "\n" becomes one, giving "…\"kt\"  Did
  // you mean this?  okrs ".
  struct Case {
    std::string name;
    Error err;
    std::string want;  // the whole of standard error
  } cases[] = {
      {"a platform's text with line breaks and a tab",
       wrap("fetching members", Error("kestrine api error: status 500: first\r\nsecond\tthird")),
       "  ✗ fetching members: kestrine api error: status 500: first second third\n"},
      {"the parser's suggestions after an unknown command",
       Error("unknown command \"okr\" for \"kt\"\n\nDid you mean this?\n\tokrs\n", suggestions),
       "  ✗ unknown command \"okr\" for \"kt\"\n\nDid you mean this?\n\tokrs\n\n"},
      {"a wrapped error that only begins as the parser's does",
       wrap("unknown command \"a\"", Error("b\nc")), "  ✗ unknown command \"a\": b c\n"},
      {"a text that only reads like the parser's, with no kind to say so",
       Error("unknown command \"okr\" for \"kt\"\n\nDid you mean this?\n\tokrs\n"),
       "  ✗ unknown command \"okr\" for \"kt\"  Did you mean this?  okrs \n"},
      {"the upgrade instructions after the platform's message",
       wrap("polling", Error("Too\nold.\n\nUpgrade with:\n  kt-update", upgrade)),
       "  ✗ polling: Too old.\n\nUpgrade with:\n  kt-update\n"},
  };
  for (const auto& c : cases) {
    auto io = output::IO::buffered();
    // Only standard error is compared here; the returned code is covered by the test above.
    reportFailure(*io, c.err);
    EXPECT_EQ(io->errText(), c.want) << c.name;
  }

  // Each of kt's own lines is styled on its own, as the error line is.
  auto coloured = output::IO::buffered(output::ColorProfile::ANSI16);
  // cases[1] is the unknown-command error under the suggestions kind.
  reportFailure(*coloured, cases[1].err);
  EXPECT_EQ(coloured->errText(),
            "\x1b[1;91m  ✗ unknown command \"okr\" for \"kt\"\x1b[0m\n\n"
            "\x1b[1;91mDid you mean this?\x1b[0m\n\x1b[1;91m\tokrs\x1b[0m\n\n");
}

// A standard output that takes nothing: every write fails with errno set to
// the given cause, as a write(2) to a full disk or a closed pipe leaves it.
class RefusingBuffer : public std::streambuf {
 public:
  // Nothing is buffered: the streambuf keeps no put area, so every write reaches one of the two
  // overrides below.
  explicit RefusingBuffer(int cause) : cause_(cause) {}

 protected:
  // Single-character writes land here. errno is set before returning eof so the code under test
  // can read the cause after the stream reports failure. The eof makes the ostream set badbit.
  int_type overflow(int_type) override {
    errno = cause_;
    return traits_type::eof();
  }
  // Bulk writes land here. Accepting 0 of the requested characters fails the write the same way
  // and leaves the same errno.
  std::streamsize xsputn(const char*, std::streamsize) override {
    errno = cause_;
    return 0;
  }

 private:
  // The errno value each refused write leaves behind.
  int cause_;
};

// reportResult gives code 1 for a successful status when standard output refused the writes. It
// prints a single "write to standard output failed" line even though all three writes failed.
// EPIPE still gives 1 but prints nothing. When the command itself failed, its own error line and
// exit code (4 for a 404) are reported instead.
TEST(ReportResult, AFailedWriteToStandardOutputFailsTheCommandOnce) {
  struct Case {
    std::string name;
    int cause;  // 0: standard output takes everything
    Status status;
    int code;
    std::string err;
  } cases[] = {
      {"written", 0, Status{}, 0, ""},
      {"full disk", ENOSPC, Status{}, 1, "  ✗ write to standard output failed\n"},
      {"closed descriptor", EBADF, Status{}, 1, "  ✗ write to standard output failed\n"},
      // The reader of a pipe closed it early: nothing to report.
      {"reader gone", EPIPE, Status{}, 1, ""},
      // The command's own failure is the one reported.
      {"command failed", ENOSPC, apiError(404), 4, "  ✗ kestrine api error: status 404\n"},
  };
  for (const auto& c : cases) {
    // Every failure inside this iteration is labelled with the case name.
    SCOPED_TRACE(c.name);
    RefusingBuffer refusing(c.cause);
    std::ostringstream taken, err;
    // Writes through this stream go to the refusing buffer and leave it in a failed state.
    std::ostream refused(&refusing);
    // Cause 0 routes standard output to a string stream that takes everything; any other cause
    // routes it to the refusing stream. The cast gives both branches of the conditional the same
    // ostream reference type. Plain profile keeps the compared error text free of style sequences.
    output::IO io(c.cause == 0 ? static_cast<std::ostream&>(taken) : refused, err,
                  output::ColorProfile::Plain);
    // Three writes, so a report made per failed write would show up as repeated lines in the error
    // text.
    for (const char* text : {"\n", "  a line\n", "  another\n"}) io.writeOut(text);
    EXPECT_EQ(reportResult(io, c.status), c.code);
    EXPECT_EQ(err.str(), c.err);
  }
}

// What one in-process run produced: the exit code and the captured standard output and standard
// error.
struct LineResult {
  int code;
  std::string out, err;
};

// Runs a command line in process over a fresh runtime and a captured IO. Only
// for command lines that end before the pre-run step (parse errors, help,
// version, the built-in commands), which needs no configuration.
LineResult runLine(const cli::Args& args,
                   output::ColorProfile profile = output::ColorProfile::Plain) {
  Runtime rt;
  rt.io = output::IO::buffered(profile);
  // Both texts are read from the runtime's IO after the run; the Runtime is discarded on return,
  // so runs share no state.
  const int code = executeCommandLine(rt, args);
  return {code, rt.io->outText(), rt.io->errText()};
}

// An unknown command exits with 1, puts the error line on standard error and the hint for that
// message on standard output. In colour, the error line and the hint open with different style
// sequences, and the error line ends with a reset.
TEST(ExecuteCommandLine, UnknownCommandPrintsErrorAndHint) {
  const LineResult r = runLine({"whoami"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "  ✗ unknown command \"whoami\" for \"kt\"\n");
  EXPECT_EQ(r.out,
            "  Use 'kt auth whoami' to inspect your current identity. If you are unsure, run 'kt "
            "auth --help'.\n");

  const LineResult coloured = runLine({"whoami"}, output::ColorProfile::ANSI16);
  EXPECT_EQ(coloured.err, "\x1b[1;91m  ✗ unknown command \"whoami\" for \"kt\"\x1b[0m\n");
  EXPECT_THAT(coloured.out, StartsWith("\x1b[90m  Use 'kt auth whoami'"));
}

// The unknown flag comes after a group and a subcommand, yet the hint is picked from the message
// text alone, just as printCommandHint picks it for the bare message.
TEST(ExecuteCommandLine, UnknownFlagPrintsErrorAndImpersonationHint) {
  const LineResult r = runLine({"members", "list", "--impersonate", "m1"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "  ✗ unknown flag: --impersonate\n");
  EXPECT_THAT(r.out, HasSubstr("Impersonation is a subcommand, not a global flag"));
}

// "okr" matches no hint rule, so standard output stays empty. Standard error carries the error
// line, the parser's suggestion lines and a closing blank line.
TEST(ExecuteCommandLine, SuggestionsFollowTheUnknownCommand) {
  const LineResult r = runLine({"okr"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "  ✗ unknown command \"okr\" for \"kt\"\n\nDid you mean this?\n\tokrs\n\n");
  EXPECT_EQ(r.out, "");
}

// The long and short version flags print the same single line.
TEST(ExecuteCommandLine, VersionAndHelpNeedNoSetUp) {
  EXPECT_EQ(runLine({"--version"}).out, "kt version 0.5.0\n");
  EXPECT_EQ(runLine({"-v"}).out, "kt version 0.5.0\n");

  // The root's generated help shows the banner above the usage text.
  const LineResult help = runLine({"--help"});
  // Help is not a failure: it exits with 0.
  EXPECT_EQ(help.code, 0);
  EXPECT_THAT(help.out,
              StartsWith("\n  Kestrine CLI v0.5.0\n  Performance management from the command "
                         "line.\n\nUsage:\n  kt [flags]\n  kt [command]\n\nAvailable Commands:\n"));
  // The help command with no argument prints exactly the page that --help prints on the root.
  EXPECT_EQ(runLine({"help"}).out, help.out);

  // A group without a page of its own shows the generated help.
  const LineResult group = runLine({"support", "--help"});
  EXPECT_EQ(group.code, 0);
  EXPECT_THAT(group.out, StartsWith("Kestrine support — customer tickets\n\nUsage:\n  kt support "
                                    "[flags]\n"));
  // Group help also lists the root's persistent flags under Global Flags, e.g. --filter as a
  // repeatable string array.
  EXPECT_THAT(group.out, HasSubstr("Global Flags:\n      --filter stringArray"));
}

// Each completion script is checked only for naming the hidden __complete command; every supported
// shell must succeed.
TEST(ExecuteCommandLine, CompletionScriptsAndTheHiddenCompletionCommand) {
  for (const std::string shell : {"bash", "zsh", "fish", "powershell"}) {
    const LineResult r = runLine({"completion", shell});
    EXPECT_EQ(r.code, 0) << shell;
    EXPECT_THAT(r.out, HasSubstr("__complete")) << shell;
  }
  // An empty word lists every top-level command as name, tab and description, one per line, and
  // the output ends with the line ":4".
  const LineResult r = runLine({"__complete", ""});
  EXPECT_EQ(r.code, 0);
  for (const char* group :
       {"config\t", "auth\t", "accounts\t", "organizations\t", "members\t", "accomplishments\t",
        "reviews\t", "tasks\t", "okrs\t", "engagement\t", "hris\t", "audit\t", "support\t",
        "reference\t", "completion\t", "help\t"}) {
    // A newline is prepended so the first listed command can also match at a line start, and
    // anchoring at the line start keeps one name from matching inside another.
    EXPECT_THAT("\n" + r.out, HasSubstr(std::string("\n") + group)) << group;
  }
  EXPECT_THAT(r.out, ::testing::EndsWith("\n:4\n"));
  // A prefix narrows the list: "or" leaves only organizations, and "--or" after a group completes
  // the root's --organization flag with its usage text.
  EXPECT_EQ(runLine({"__complete", "or"}).out, "organizations\tManage organizations\n:4\n");
  EXPECT_EQ(runLine({"__complete", "members", "--or"}).out,
            "--organization\torganization ID override for this command\n:4\n");
}

// commands() holds exactly the fourteen groups. So completion and help, which __complete lists,
// are not among the root's commands at this point.
TEST(RootCommand, GlobalFlagsAndTheFourteenGroupsInOrder) {
  Runtime rt;
  rt.io = output::IO::buffered();
  auto root = newRootCommand(rt);
  EXPECT_EQ(root->name(), "kt");
  EXPECT_EQ(root->shortText, "Kestrine CLI");
  EXPECT_EQ(root->version(), "0.5.0");
  // The long text is the banner without any style sequences.
  EXPECT_EQ(root->longText, styledBanner(output::ColorProfile::Plain));

  struct Group {
    std::string use, alias, shortText;
  } want[] = {
      {"config", "", "Manage CLI configuration"},
      {"auth", "", "Authentication and identity"},
      {"accounts", "", "Manage accounts"},
      {"organizations", "orgs", "Manage organizations"},
      {"members", "", "Manage organization members"},
      {"accomplishments", "acc", "Manage accomplishment entries"},
      {"reviews", "rev", "Manage performance reviews"},
      {"tasks", "", "Manage task boards and tasks"},
      {"okrs", "", "Manage OKRs — cycles, themes, objectives, key results, and check-ins"},
      {"engagement", "", "Manage engagement surveys"},
      {"hris", "", "Inspect HRIS member sync"},
      {"audit", "", "Inspect the organization audit log"},
      {"support", "", "Kestrine support — customer tickets"},
      {"reference", "", "Built-in reference documentation"},
  };
  // ASSERT stops the test before the loop indexes past the end when the count is off.
  ASSERT_EQ(root->commands().size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    const cli::Command& g = *root->commands()[i];
    EXPECT_EQ(g.use, want[i].use);
    EXPECT_EQ(g.shortText, want[i].shortText);
    // Each group has at most one alias; an empty alias column means the group has none.
    EXPECT_EQ(g.aliases, want[i].alias.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{want[i].alias});
    // config and auth have no run function: the parser shows their help
    // without the pre-run step.
    EXPECT_EQ(static_cast<bool>(g.run), g.use != "config" && g.use != "auth") << g.use;
    // Only the reference group brings a pre-run step of its own.
    EXPECT_EQ(static_cast<bool>(g.persistentPreRun), g.use == "reference") << g.use;
  }

  // The five global flags sit in the root's persistent flag set, which is why group help shows
  // them under Global Flags.
  for (const char* name : {"output", "organization", "match", "sort", "filter"}) {
    EXPECT_NE(root->persistentFlags().lookup(name), nullptr) << name;
  }
  // Before any parse, the runtime's output format reads as table.
  EXPECT_EQ(outputFormatName(rt.outputFormat), "table");
}

// A throwaway leaf lets the whole flag set be parsed and run without a real command. Afterwards
// each value sits in its runtime field, --filter given twice keeps both values in order, and the
// leading dash of --sort's value is kept.
TEST(RootCommand, GlobalFlagsAreBoundToTheRuntime) {
  Runtime rt;
  rt.io = output::IO::buffered();
  auto root = newRootCommand(rt);
  // A leaf that only records: the flags reach the runtime before it runs.
  auto* leaf = root->commandAt("members")->addCommand(std::make_unique<cli::Command>("probe"));
  leaf->run = [](cli::Command&, const cli::Args&) -> Status { return {}; };
  ASSERT_TRUE(
      cli::execute(*root,
                   {"members", "probe", "--output", "json", "--organization", "o1", "--match",
                    "Ines", "--sort", "-name", "--filter", "status=1", "--filter", "roles:in=a,b"},
                   *rt.io)
          .ok());
  EXPECT_EQ(outputFormatName(rt.outputFormat), "json");
  EXPECT_EQ(rt.organizationFlag, "o1");
  EXPECT_EQ(rt.matchFlag, "Ines");
  EXPECT_EQ(rt.sortFlag, "-name");
  EXPECT_EQ(rt.filterFlags, (std::vector<std::string>{"status=1", "roles:in=a,b"}));
}

// The leaf takes exactly two positional arguments but receives only "output", because "JSON" is
// consumed as the value of --output.
TEST(RootCommand, ArgumentRuleFailsBeforeTheRuntimeIsSetUp) {
  Runtime rt;
  rt.io = output::IO::buffered();
  auto root = newRootCommand(rt);
  auto* leaf = root->commandAt("config")->addCommand(std::make_unique<cli::Command>("set"));
  leaf->args = cli::exactArgs(2);
  leaf->run = [](cli::Command&, const cli::Args&) -> Status { return {}; };
  // An invalid --output would fail the pre-run step; the count fails first.
  const Status st = cli::execute(*root, {"config", "set", "output", "--output", "JSON"}, *rt.io);
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.error().message(), "accepts 2 arg(s), received 1");
}

}  // namespace
}  // namespace kt::cmd

namespace kt::cmd {
namespace {

// The names of the groups that the root of a run of args holds.
std::vector<std::string> groupsBuiltFor(const cli::Args& args) {
  // Builds the root for the given args without executing it and returns the names of its direct
  // children, in order.
  Runtime rt;
  rt.io = output::IO::buffered();
  const auto root = newRootCommandFor(rt, args);
  std::vector<std::string> names;
  for (const auto& g : root->commands()) names.push_back(g->name());
  return names;
}

// For every group, under its name and each alias, a line of "<word> list" builds a root holding
// only that group, reported under its canonical name even when an alias was typed. This holds with
// no flags before the word, with a flag whose value follows separately, and with an attached-value
// flag followed by -h.
TEST(RootCommandFor, ACommandLineNamingAGroupBuildsThatGroupAlone) {
  Runtime rt;
  rt.io = output::IO::buffered();
  const auto full = newRootCommand(rt);
  // Global flags before the group's word, with their values, are passed over
  // as the parser passes over them.
  const cli::Args before[] = {{}, {"--output", "json"}, {"--filter=a=b", "-h"}};
  for (const auto& g : full->commands()) {
    // The canonical name is put first, then the aliases, so every spelling of the group is tried.
    std::vector<std::string> words = g->aliases;
    words.insert(words.begin(), g->name());
    for (const std::string& word : words) {
      for (const auto& flags : before) {
        cli::Args args = flags;
        args.insert(args.end(), {word, "list"});
        EXPECT_EQ(groupsBuiltFor(args), std::vector<std::string>{g->name()})
            << ::testing::PrintToString(args);
      }
    }
  }
}

// Every line that does not name a group as its first command word builds all fourteen groups. That
// covers no args, root flags only, the help and completion commands, the hidden completion
// command, unknown words such as "member", a group name consumed as a flag's value, and a group
// name after the "--" terminator.
TEST(RootCommandFor, AnyOtherCommandLineBuildsTheWholeTree) {
  Runtime rt;
  rt.io = output::IO::buffered();
  const auto full = newRootCommand(rt);
  std::vector<std::string> all;
  for (const auto& g : full->commands()) all.push_back(g->name());
  // The full tree's fourteen group names, in order, are what each line below must reproduce.
  ASSERT_EQ(all.size(), 14u);
  const cli::Args lines[] = {
      {},
      {"--version"},
      {"help", "members"},
      {"__complete", "or"},
      {"completion", "bash"},
      {"whoami"},
      {"member", "list"},
      // --output takes "members" as its value; "list" names no group.
      {"--output", "members", "list"},
      {"--", "members", "list"},
  };
  for (const auto& args : lines) {
    EXPECT_EQ(groupsBuiltFor(args), all) << ::testing::PrintToString(args);
  }
}

}  // namespace
}  // namespace kt::cmd
