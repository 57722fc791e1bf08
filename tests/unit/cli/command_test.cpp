/*
 * Tests how the command tree parses and dispatches command lines, its help and version output,
 * shell completion and the CSV record reader. Each test builds a fresh Tree fixture: a root with
 * persistent flags, a group with an alias, a leaf with one flag of each kind, and sibling commands
 * that each carry an argument rule. Every run and pre-run callback appends to the fixture's event
 * list, and run callbacks also record the command and arguments they got. exec drives the whole
 * tree through execute with buffered output, and the tests then check events, bound variables,
 * flag accessors and captured text.
 */
#include "cli/command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/builtin.h"
#include "output/io.h"

namespace kt::cli {
namespace {

using ::testing::HasSubstr;

// A small tree: kt (persistent --output, --filter) → grp (alias g) → leaf
// (alias lf) with one flag of each kind, plus rule-carrying siblings.
struct Tree {
  // The root owns the tree. grp and leaf point at children that addCommand moves into it, so they
  // stay valid only while root lives.
  std::unique_ptr<Command> root = std::make_unique<Command>("kt", "Test root");
  Command* grp = nullptr;
  Command* leaf = nullptr;
  // Buffered output, read back through outText() by the help, version and completion checks.
  std::shared_ptr<output::IO> io = output::IO::buffered();

  // Starts as "unset" so a test can show that adding the flag writes its default into the bound
  // variable at once.
  std::string output = "unset";
  std::vector<std::string> filters;
  std::vector<std::string> events;  // "pre:<cmd>", "run:<cmd> <args>"
  // Set only by "run" callbacks, so a null ranCommand means no run function was reached.
  Args ranWith;
  Command* ranCommand = nullptr;

  Tree() {
    root->setVersion("1.2.3");
    // Persistent flags on the root are accepted by every descendant and appear under Global Flags
    // in their help.
    root->persistentFlags().addString("output", "table", "output format", &output);
    // A string array keeps each value whole, so roles:in=a,b stays one entry, unlike the leaf's
    // string list.
    root->persistentFlags().addStringArray("filter", {}, "server-side filter", &filters);
    // Used for every command below the root unless a nearer command sets its own.
    root->persistentPreRun = record("pre");
    root->run = record("run");

    auto g = std::make_unique<Command>("grp", "A group");
    g->aliases = {"g"};
    g->run = record("run");
    grp = root->addCommand(std::move(g));

    // The first word of the use string is the command's name; the rest is shown in its usage line.
    auto l = std::make_unique<Command>("leaf <a> [b]", "A leaf");
    l->aliases = {"lf"};
    l->longText = "Leaf does things.\n";
    l->example = "  kt grp leaf x";
    l->flags().addInt("limit", 200, "stop after this many");
    l->flags().addBool("payload", false, "print payloads");
    // Defaults to true, so only an explicit --audit=false turns it off.
    l->flags().addBool("audit", true, "include the audit log");
    // Each value is read as one CSV record and repeated flags accumulate, so --role a,b --role
    // "c,d",e gives a, b, c,d and e.
    l->flags().addStringList("role", {}, "role to assign");
    l->flags().addString("name", "", "the name");
    l->run = record("run");
    leaf = grp->addCommand(std::move(l));

    // Adds a child of grp whose positional arguments are checked by the given rule before anything
    // runs.
    const auto addRule = [&](std::string use, ArgRule rule) {
      auto c = std::make_unique<Command>(std::move(use), "rule");
      c->args = std::move(rule);
      c->run = record("run");
      grp->addCommand(std::move(c));
    };
    addRule("exact <a> <b>", exactArgs(2));
    addRule("most [a]", maximumNArgs(1));
    addRule("range <a> [b]", rangeArgs(1, 2));
    addRule("none", noArgs());
    // A rule is any function of the command and its arguments that returns a Status; this one
    // wants exactly one argument.
    addRule("own", [](const Command&, const Args& args) -> Status {
      if (args.size() == 1) return {};
      return Error("cycle-id is required");
    });
  }

  RunFunc record(std::string what) {
    // The callback holds this, so it writes into this very Tree. With what set to "run" on leaf
    // given x and y, it appends "run:leaf x y".
    return [this, what](Command& cmd, const Args& args) -> Status {
      std::string e = what + ":" + cmd.name();
      for (const auto& a : args) e += " " + a;
      events.push_back(e);
      if (what == "run") {
        ranWith = args;
        ranCommand = &cmd;
      }
      return {};
    };
  }

  // Runs a full command line from the root, writing output to the fixture's buffer.
  Status exec(const Args& args) { return execute(*root, args, *io); }
};

TEST(Execute, FindsCommandsByNameAndAliasAndPassesPositionalArguments) {
  struct Case {
    Args line;
    std::string command;
    Args args;
  } cases[] = {
      {{}, "kt", {}},
      {{"grp"}, "grp", {}},
      {{"g", "lf", "x", "y"}, "leaf", {"x", "y"}},
      {{"grp", "leaf", "--limit", "5", "a"}, "leaf", {"a"}},
      // Flags may stand before the command names.
      {{"--output", "json", "grp", "leaf", "a"}, "leaf", {"a"}},
      {{"grp", "--output=card", "leaf"}, "leaf", {}},
      // After "--" everything is positional.
      {{"grp", "leaf", "--", "--limit", "-x"}, "leaf", {"--limit", "-x"}},
      // A group below the root ignores words that name none of its subcommands.
      {{"grp", "stray", "words"}, "grp", {"stray", "words"}},
  };
  for (const auto& c : cases) {
    // A new Tree for each case keeps events and flag values from leaking across cases.
    Tree t;
    ASSERT_TRUE(t.exec(c.line).ok()) << ::testing::PrintToString(c.line);
    ASSERT_NE(t.ranCommand, nullptr);
    EXPECT_EQ(t.ranCommand->name(), c.command) << ::testing::PrintToString(c.line);
    EXPECT_EQ(t.ranWith, c.args) << ::testing::PrintToString(c.line);
  }
}

// "--payload p" leaves p positional because a boolean takes no separate value word. "--name -dash"
// shows a string flag taking a value that starts with a dash.
TEST(Execute, ParsesEveryFlagKind) {
  Tree t;
  ASSERT_TRUE(t.exec({"--output", "json", "grp", "leaf", "--limit=7", "--payload", "p",
                      "--audit=false", "--role", "a,b", "--role", R"("c,d",e)", "--filter",
                      "status=1", "--filter", "roles:in=a,b", "--name", "-dash"})
                  .ok());
  const Command& leaf = *t.leaf;
  EXPECT_EQ(t.output, "json");
  // The leaf reads the root's persistent output flag through the same accessor it uses for its own
  // flags.
  EXPECT_EQ(leaf.stringFlag("output"), "json");
  EXPECT_EQ(leaf.intFlag("limit"), 7);
  EXPECT_TRUE(leaf.boolFlag("payload"));
  EXPECT_FALSE(leaf.boolFlag("audit"));
  EXPECT_EQ(leaf.listFlag("role"), (std::vector<std::string>{"a", "b", "c,d", "e"}));
  EXPECT_EQ(t.filters, (std::vector<std::string>{"status=1", "roles:in=a,b"}));
  EXPECT_EQ(leaf.stringFlag("name"), "-dash");
  // A boolean takes no separate value word.
  EXPECT_EQ(t.ranWith, Args{"p"});
  EXPECT_TRUE(leaf.flagChanged("limit"));
  EXPECT_TRUE(leaf.flagChanged("output"));
}

TEST(Execute, DefaultsAndFlagChangedWhenFlagsAreNotGiven) {
  Tree t;
  ASSERT_TRUE(t.exec({"grp", "leaf"}).ok());
  EXPECT_EQ(t.output, "table");
  EXPECT_EQ(t.leaf->intFlag("limit"), 200);
  EXPECT_TRUE(t.leaf->boolFlag("audit"));
  EXPECT_FALSE(t.leaf->flagChanged("limit"));
  EXPECT_FALSE(t.leaf->flagChanged("output"));
  EXPECT_FALSE(t.leaf->flagChanged("no-such-flag"));
  // An explicitly given empty value still counts as given.
  ASSERT_TRUE(t.exec({"grp", "leaf", "--name="}).ok());
  EXPECT_TRUE(t.leaf->flagChanged("name"));
}

// The second run leaves out --limit and --output, so both must return to their defaults. Its
// --filter must also replace the first run's list rather than add to it.
TEST(Execute, EachRunStartsFromTheDefaults) {
  Tree t;
  ASSERT_TRUE(t.exec({"grp", "leaf", "--limit", "3", "--filter", "a=1", "--output", "card"}).ok());
  ASSERT_TRUE(t.exec({"grp", "leaf", "--filter", "b=2"}).ok());
  EXPECT_EQ(t.leaf->intFlag("limit"), 200);
  EXPECT_FALSE(t.leaf->flagChanged("limit"));
  EXPECT_EQ(t.output, "table");
  EXPECT_EQ(t.filters, std::vector<std::string>{"b=2"});
}

// Each message is checked word for word. An empty event list shows that neither the pre-run step
// nor the run function was called.
TEST(Execute, FlagErrorsAreReportedWithoutRunningAnything) {
  struct Case {
    Args line;
    std::string message;
  } cases[] = {
      {{"grp", "leaf", "--impersonate", "m1"}, "unknown flag: --impersonate"},
      {{"grp", "leaf", "--limit"}, "flag needs an argument: --limit"},
      {{"grp", "leaf", "--limit", "abc"},
       "invalid argument \"abc\" for \"--limit\" flag: not an integer"},
      {{"grp", "leaf", "--audit=maybe"},
       "invalid argument \"maybe\" for \"--audit\" flag: not a boolean"},
      {{"grp", "leaf", "--role", "a\"b"},
       "invalid argument \"a\\\"b\" for \"--role\" flag: bare \" in non-quoted field"},
      {{"grp", "leaf", "--role", "\"ab"},
       "invalid argument \"\\\"ab\" for \"--role\" flag: extraneous or missing \" in quoted field"},
      {{"grp", "leaf", "-x"}, "unknown shorthand flag: 'x' in -x"},
      // --version belongs to the root only.
      {{"grp", "--version"}, "unknown flag: --version"},
  };
  for (const auto& c : cases) {
    Tree t;
    const Status st = t.exec(c.line);
    ASSERT_FALSE(st.ok()) << ::testing::PrintToString(c.line);
    EXPECT_EQ(st.error().message(), c.message);
    EXPECT_TRUE(t.events.empty()) << ::testing::PrintToString(c.line);
  }
}

// A failing rule is reported before the pre-run step, so failing lines record no events. Passing
// lines record exactly the pre-run event followed by the run event.
TEST(Execute, ArgumentRulesFailBeforeThePreRunStep) {
  struct Case {
    Args line;
    std::string message;  // "" for success
  } cases[] = {
      {{"grp", "exact", "a"}, "accepts 2 arg(s), received 1"},
      {{"grp", "exact", "a", "b"}, ""},
      {{"grp", "most", "a", "b"}, "accepts at most 1 arg(s), received 2"},
      {{"grp", "most"}, ""},
      {{"grp", "range"}, "accepts between 1 and 2 arg(s), received 0"},
      {{"grp", "range", "a", "b", "c"}, "accepts between 1 and 2 arg(s), received 3"},
      {{"grp", "range", "a", "b"}, ""},
      {{"grp", "none", "x"}, "unknown command \"x\" for \"kt grp none\""},
      {{"grp", "none"}, ""},
      {{"grp", "own"}, "cycle-id is required"},
      {{"grp", "own", "c1"}, ""},
  };
  for (const auto& c : cases) {
    Tree t;
    const Status st = t.exec(c.line);
    if (c.message.empty()) {
      EXPECT_TRUE(st.ok()) << ::testing::PrintToString(c.line);
      ASSERT_EQ(t.events.size(), 2u);
      EXPECT_THAT(t.events[0], HasSubstr("pre:"));
      EXPECT_THAT(t.events[1], HasSubstr("run:"));
    } else {
      ASSERT_FALSE(st.ok()) << ::testing::PrintToString(c.line);
      EXPECT_EQ(st.error().message(), c.message);
      EXPECT_TRUE(t.events.empty()) << ::testing::PrintToString(c.line);
    }
  }
}

// A group below the root takes unknown words as arguments, but the root refuses them and may
// suggest close commands.
TEST(Execute, UnknownWordUnderTheRootNamesItAndSuggestsCloseCommands) {
  Tree t;
  auto st = t.exec({"whoami"});
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.error().message(), "unknown command \"whoami\" for \"kt\"");

  // The unknown command is reported even though an unknown flag follows it.
  st = t.exec({"grup", "--no-such-flag"});  // the command is refused before the flag
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.error().message(),
            "unknown command \"grup\" for \"kt\"\n\nDid you mean this?\n\tgrp\n");

  st = t.exec({"GR"});  // prefix, ignoring case
  ASSERT_FALSE(st.ok());
  EXPECT_THAT(st.error().message(), HasSubstr("Did you mean this?\n\tgrp\n"));

  // Hidden commands and the help command are never suggested.
  st = t.exec({"__comp"});
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.error().message(), "unknown command \"__comp\" for \"kt\"");
  st = t.exec({"hepl"});
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.error().message(), "unknown command \"hepl\" for \"kt\"");
  EXPECT_TRUE(t.events.empty());
}

// Setting grp's own pre-run step replaces the root's for commands under grp, while the root itself
// still uses its own.
TEST(Execute, NearestPreRunStepWinsAndNeverRunsForHelpVersionOrHelpOnlyCommands) {
  Tree t;
  t.grp->persistentPreRun = t.record("grp-pre");
  auto shell = std::make_unique<Command>("shell", "A group without a run function");
  // addCommand returns the child it now owns, so its run function can be set afterwards.
  shell->addCommand(std::make_unique<Command>("inner", "x"))->run = t.record("run");
  t.root->addCommand(std::move(shell));

  ASSERT_TRUE(t.exec({"grp", "leaf", "x"}).ok());
  EXPECT_EQ(t.events, (std::vector<std::string>{"grp-pre:leaf x", "run:leaf x"}));

  t.events.clear();
  ASSERT_TRUE(t.exec({}).ok());
  EXPECT_EQ(t.events, (std::vector<std::string>{"pre:kt", "run:kt"}));

  // Version, help in any form, a group with no run function, the completion command and the hidden
  // __complete command run neither a pre-run step nor a run function.
  for (const Args& line :
       {Args{"--version"}, Args{"grp", "leaf", "--help"}, Args{"-h"}, Args{"help", "grp"},
        Args{"shell"}, Args{"completion", "bash"}, Args{"__complete", ""}}) {
    t.events.clear();
    ASSERT_TRUE(t.exec(line).ok()) << ::testing::PrintToString(line);
    EXPECT_TRUE(t.events.empty()) << ::testing::PrintToString(line);
  }

  // A failing pre-run step stops the command.
  t.events.clear();
  // A failing pre-run step is returned as the command's error, and the run function is not called.
  t.grp->persistentPreRun = [](Command&, const Args&) -> Status { return Error("no config"); };
  auto st = t.exec({"grp", "leaf"});
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.error().message(), "no config");
  EXPECT_TRUE(t.events.empty());
}

// A group with no run function normally prints its help and ignores stray words. A rule set on it
// is checked first, though, and fails without printing anything.
TEST(Execute, AGroupWithoutARunFunctionAppliesARuleOfItsOwnBeforeItsHelp) {
  const auto withGroup = [](Tree& t) {
    auto g = std::make_unique<Command>("shell", "A group without a run function");
    g->addCommand(std::make_unique<Command>("inner", "x"))->run = t.record("run");
    return t.root->addCommand(std::move(g));
  };
  // Without a rule, stray words are ignored and the help shows.
  Tree plain;
  withGroup(plain);
  ASSERT_TRUE(plain.exec({"shell", "stray"}).ok());
  EXPECT_THAT(plain.io->outText(), HasSubstr("Usage:\n  kt shell [command]\n"));

  Tree ruled;
  withGroup(ruled)->args = noArgs();
  auto st = ruled.exec({"shell", "stray"});
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.error().message(), "unknown command \"stray\" for \"kt shell\"");
  EXPECT_EQ(ruled.io->outText(), "");
  ASSERT_TRUE(ruled.exec({"shell"}).ok());
  EXPECT_THAT(ruled.io->outText(), HasSubstr("Usage:\n  kt shell [command]\n"));
  EXPECT_TRUE(ruled.events.empty());
}

// The version line is printed even when other flags follow --version.
TEST(Execute, VersionFlag) {
  for (const Args& line : {Args{"--version"}, Args{"-v"}, Args{"--version", "--output", "x"}}) {
    Tree t;
    ASSERT_TRUE(t.exec(line).ok());
    EXPECT_EQ(t.io->outText(), "kt version 1.2.3\n");
  }
}

// In the expected page, flags are sorted by name and value kinds are named: int, string, strings
// for a list, stringArray for an array. Non-empty defaults are shown, -h is listed for the
// command, and inherited persistent flags are listed separately under Global Flags.
TEST(Help, GeneratedHelpOfALeaf) {
  Tree t;
  ASSERT_TRUE(t.exec({"grp", "leaf", "--help"}).ok());
  const std::string want =
      "Leaf does things.\n"
      "\n"
      "Usage:\n"
      "  kt grp leaf <a> [b] [flags]\n"
      "\n"
      "Aliases:\n"
      "  leaf, lf\n"
      "\n"
      "Examples:\n"
      "  kt grp leaf x\n"
      "\n"
      "Flags:\n"
      "      --audit          include the audit log (default true)\n"
      "  -h, --help           help for leaf\n"
      "      --limit int      stop after this many (default 200)\n"
      "      --name string    the name\n"
      "      --payload        print payloads\n"
      "      --role strings   role to assign\n"
      "\n"
      "Global Flags:\n"
      "      --filter stringArray   server-side filter\n"
      "      --output string        output format (default \"table\")\n";
  EXPECT_EQ(t.io->outText(), want);

  // `help <path>` shows the same page.
  Tree viaHelp;
  // The help command follows the path through aliases too and prints the same page.
  ASSERT_TRUE(viaHelp.exec({"help", "g", "lf"}).ok());
  EXPECT_EQ(viaHelp.io->outText(), want);
}

// At the root the persistent flags are listed as its own Flags, and -v stands for --version. The
// hidden __complete command is not listed.
TEST(Help, GeneratedHelpOfTheRootListsAvailableCommands) {
  Tree t;
  ASSERT_TRUE(t.exec({"--help"}).ok());
  EXPECT_EQ(t.io->outText(),
            "Test root\n"
            "\n"
            "Usage:\n"
            "  kt [flags]\n"
            "  kt [command]\n"
            "\n"
            "Available Commands:\n"
            "  completion  Generate the autocompletion script for the specified shell\n"
            "  grp         A group\n"
            "  help        Help about any command\n"
            "\n"
            "Flags:\n"
            "      --filter stringArray   server-side filter\n"
            "  -h, --help                 help for kt\n"
            "      --output string        output format (default \"table\")\n"
            "  -v, --version              version for kt\n"
            "\n"
            "Use \"kt [command] --help\" for more information about a command.\n");
}

TEST(Help, UnknownHelpTopic) {
  Tree t;
  // An unknown topic is not an error: the message is printed, followed by the root's usage.
  ASSERT_TRUE(t.exec({"help", "nothing"}).ok());
  EXPECT_THAT(t.io->outText(), HasSubstr("Unknown help topic \"nothing\"\nUsage:\n  kt [flags]"));
}

// A group help page replaces the group's own help, whether it is reached through --help, through
// -h on an alias or through the help command. The group's subcommands keep their generated help.
TEST(Help, GroupHelpPageServesTheGroupAndSubcommandsKeepTheGeneratedHelp) {
  const auto page = [](Command& cmd) { cmd.io().writeOut("GROUP PAGE\n"); };
  for (const Args& line : {Args{"grp", "--help"}, Args{"g", "-h"}, Args{"help", "grp"}}) {
    Tree t;
    setGroupHelpPage(*t.grp, page);
    ASSERT_TRUE(t.exec(line).ok());
    EXPECT_EQ(t.io->outText(), "GROUP PAGE\n") << ::testing::PrintToString(line);
  }
  for (const Args& line : {Args{"help", "grp", "exact"}, Args{"grp", "exact", "--help"}}) {
    Tree t;
    setGroupHelpPage(*t.grp, page);
    ASSERT_TRUE(t.exec(line).ok());
    EXPECT_THAT(t.io->outText(), HasSubstr("Usage:\n  kt grp exact <a> <b> [flags]\n"))
        << ::testing::PrintToString(line);
  }
  // A group whose run function shows its help prints the page too.
  Tree t;
  // With showHelp as its run function, the group also prints the custom page, and the stray word
  // causes no error.
  t.grp->run = showHelp;
  setGroupHelpPage(*t.grp, page);
  ASSERT_TRUE(t.exec({"grp", "stray"}).ok());
  EXPECT_EQ(t.io->outText(), "GROUP PAGE\n");
}

// Each candidate is one line of name, tab and short description, and a final line of a colon and a
// number ends the answer. Here the number is 4 when candidates are listed and 0 when the word is
// left to the shell.
TEST(Completion, HiddenCommandAnswersFromTheTree) {
  Tree t;
  addBuiltinCommands(*t.root);
  EXPECT_EQ(completionsFor(*t.root, {""}),
            "completion\tGenerate the autocompletion script for the specified shell\n"
            "grp\tA group\n"
            "help\tHelp about any command\n"
            ":4\n");
  EXPECT_EQ(completionsFor(*t.root, {"g"}), "grp\tA group\n:4\n");
  EXPECT_EQ(completionsFor(*t.root, {"grp", "e"}), "exact\trule\n:4\n");
  EXPECT_EQ(completionsFor(*t.root, {"grp", "leaf", "--l"}), "--limit\tstop after this many\n:4\n");
  EXPECT_EQ(completionsFor(*t.root, {"--o"}), "--output\toutput format\n:4\n");
  // The word after a flag that takes a value, and the words of a leaf, are left to the shell.
  EXPECT_EQ(completionsFor(*t.root, {"grp", "leaf", "--name", ""}), ":0\n");
  EXPECT_EQ(completionsFor(*t.root, {"grp", "leaf", ""}), ":0\n");
  // PowerShell sends a literal "" for an empty word.
  EXPECT_EQ(completionsFor(*t.root, {"grp", "\"\""}), completionsFor(*t.root, {"grp", ""}));

  // The hidden command writes the same answer to the command's output.
  ASSERT_TRUE(t.exec({"__complete", "grp", "leaf", "--p"}).ok());
  EXPECT_EQ(t.io->outText(), "--payload\tprint payloads\n:4\n");
}

TEST(Completion, ScriptsForEachShellCallTheHiddenCommand) {
  // Each generated script equals completionScript for that shell, calls the hidden command, and
  // has no @PROG@ placeholder left in it.
  for (const std::string shell : {"bash", "zsh", "fish", "powershell"}) {
    Tree t;
    ASSERT_TRUE(t.exec({"completion", shell}).ok()) << shell;
    const std::string script = t.io->outText();
    EXPECT_EQ(script, completionScript(shell, "kt")) << shell;
    EXPECT_THAT(script, HasSubstr("__complete")) << shell;
    EXPECT_EQ(script.find("@PROG@"), std::string::npos) << shell;
  }
  EXPECT_THAT(completionScript("bash", "kt"), HasSubstr("complete -o default -F _kt_complete kt"));
  EXPECT_THAT(completionScript("zsh", "kt"), HasSubstr("compdef _kt kt"));
  EXPECT_THAT(completionScript("fish", "kt"), HasSubstr("complete -c kt -f -a '(__kt_complete)'"));
  EXPECT_THAT(completionScript("powershell", "kt"),
              HasSubstr("Register-ArgumentCompleter -Native -CommandName 'kt'"));
  // A shell name with no script yields an empty string.
  EXPECT_EQ(completionScript("tcsh", "kt"), "");

  Tree t;
  // A shell subcommand takes no arguments, so an extra word is reported as an unknown command.
  auto st = t.exec({"completion", "bash", "extra"});
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.error().message(), "unknown command \"extra\" for \"kt completion bash\"");
}

TEST(Completion, AWordThatNamesNoShellIsAnError) {
  // Shell names are matched exactly, so a misspelling, a capitalised name and an empty word are
  // all refused, and nothing is printed.
  for (const std::string word : {"zhs", "Bash", ""}) {
    Tree t;
    auto st = t.exec({"completion", word});
    ASSERT_FALSE(st.ok()) << word;
    EXPECT_EQ(st.error().message(), "unknown shell \"" + word +
                                        "\" for \"kt completion\": must be bash, zsh, fish, "
                                        "or powershell");
    EXPECT_EQ(t.io->outText(), "") << word;
  }
  Tree t;
  // With no shell word, the completion group prints its usage.
  ASSERT_TRUE(t.exec({"completion"}).ok());
  EXPECT_THAT(t.io->outText(), HasSubstr("Usage:\n  kt completion [command]\n"));
}

// commandAt follows a space-separated path of names or aliases from the root. An empty path gives
// the root, and an unknown word gives nullptr.
TEST(CommandTree, PathsLookupAndBoundFlags) {
  Tree t;
  EXPECT_EQ(t.leaf->commandPath(), "kt grp leaf");
  EXPECT_EQ(t.leaf->useLine(), "kt grp leaf <a> [b] [flags]");
  EXPECT_EQ(t.root->commandAt("grp leaf"), t.leaf);
  EXPECT_EQ(t.root->commandAt("g lf"), t.leaf);
  EXPECT_EQ(t.root->commandAt("grp nothing"), nullptr);
  EXPECT_EQ(t.root->commandAt(""), t.root.get());
  // A bound variable holds the default as soon as the flag exists.
  EXPECT_EQ(t.output, "table");
}

// Spaces around fields are kept and a trailing comma adds an empty field. Empty input gives no
// fields, and a doubled quote inside a quoted field becomes one quote.
TEST(ParseCSVRecord, ReadsOneRecordLikeACSVLine) {
  struct Case {
    std::string in;
    std::vector<std::string> want;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a,b", {"a", "b"}},
      {"a,,b,", {"a", "", "b", ""}},
      {" a , b", {" a ", " b"}},
      {R"("a,b",c)", {"a,b", "c"}},
      {R"("say ""hi""")", {"say \"hi\""}},
      {"people operations", {"people operations"}},
  };
  for (const auto& c : cases) {
    auto got = parseCSVRecord(c.in);
    ASSERT_TRUE(got.ok()) << c.in;
    EXPECT_EQ(*got, c.want) << c.in;
  }
  // Each of these is refused: text after a quoted field's closing quote, a quote inside an
  // unquoted field, and a quoted field that is never closed.
  EXPECT_FALSE(parseCSVRecord(R"("a"b)").ok());
  EXPECT_FALSE(parseCSVRecord(R"(a"b)").ok());
  EXPECT_FALSE(parseCSVRecord(R"("open)").ok());
}

}  // namespace
}  // namespace kt::cli
