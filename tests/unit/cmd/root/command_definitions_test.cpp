/*
 * Checks the command tree that newRootCommand builds against a table of documented
 * positional-argument rules. Each rule is found by its group path and exact use text through
 * resolveCommand. Its argument validator is then called with zero to four placeholder arguments:
 * counts inside the rule's range must pass, and the rest must fail with the message rebuilt by
 * expectedRefusal. A walk over the tree checks that the remaining leaf commands accept any count,
 * and further checks cover the table's own totals, run functions, the root and config set help
 * texts, entity descriptions and resolveCommand's failure reasons.
 */
#include "cmd/root/command_definitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "cmd/kit/subcommand.h"
#include "cmd/reference/catalogue.h"
#include "cmd/root/root.h"
#include "cmd/root/root_help.h"
#include "output/io.h"

namespace kt::cmd {
namespace {

// The positional-argument rules of the commands, as documented: the path of
// the group below `kt`, the use text exactly as the command has it, and the
// count. Commands not named here keep the parser's default, except
// `accounts show`, which accepts no argument, and `okrs list` and `tasks list`,
// which check their one argument themselves.
struct Rule {
  // Space-separated command names below the root, e.g. "okrs check-ins"; resolveCommand follows
  // them one by one.
  std::string_view group;
  // Must equal the command's use text byte for byte, placeholders included; its first word is the
  // command's name.
  std::string_view use;
  // Carries kind, min and max; both bounds are counts the validator must accept.
  ArgCount count;
};

// Grouped by count kind. TablesHoldTheDocumentedCounts pins the total at 96 and the number of
// rules per range, so adding or removing a rule means updating those numbers too.
constexpr Rule kDocumentedRules[] = {
    {"accomplishments", "delete <entry-id>", exactly(1)},
    {"accomplishments", "enrich <entry-id>", exactly(1)},
    {"accomplishments", "get <entry-id>", exactly(1)},
    {"accomplishments", "update <entry-id>", exactly(1)},
    {"accounts", "management <member-id>", exactly(1)},
    {"audit", "get <event-id>", exactly(1)},
    {"auth", "impersonate <member-id>", exactly(1)},
    {"engagement surveys", "get <survey-id>", exactly(1)},
    {"hris", "member <member-id>", exactly(1)},
    {"hris", "run <sync-run-id>", exactly(1)},
    {"hris", "suppress <member-id>", exactly(1)},
    {"hris", "unsuppress <member-id>", exactly(1)},
    {"hris imports", "upload <csv-file>", exactly(1)},
    {"members", "add-job <member-id>", exactly(1)},
    {"members", "disable <member-id>", exactly(1)},
    {"members", "enable <member-id>", exactly(1)},
    {"members", "get <member-id>", exactly(1)},
    {"members", "get-for-account <account-id>", exactly(1)},
    {"members", "remove-job <member-id>", exactly(1)},
    {"members", "reporting-line <member-id>", exactly(1)},
    {"members", "show <member-id>", exactly(1)},
    {"members", "update-employment <member-id>", exactly(1)},
    {"members", "update-job <member-id>", exactly(1)},
    {"members", "update-manager <member-id>", exactly(1)},
    {"members", "update-roles <member-id>", exactly(1)},
    {"members", "update-status <member-id>", exactly(1)},
    {"members", "update-unit <member-id>", exactly(1)},
    {"okrs", "create <cycle-id>", exactly(1)},
    {"okrs cycles", "archive <cycle-id>", exactly(1)},
    {"okrs cycles", "get <cycle-id>", exactly(1)},
    {"okrs cycles", "unarchive <cycle-id>", exactly(1)},
    {"okrs cycles", "update <cycle-id>", exactly(1)},
    {"okrs themes", "create <cycle-id>", exactly(1)},
    {"okrs themes", "list <cycle-id>", exactly(1)},
    {"organizations invitations", "delete <id>", exactly(1)},
    {"organizations units", "get <unit-id>", exactly(1)},
    {"reviews", "answer-review <review-id>", exactly(1)},
    {"reviews", "cancel-cycle <cycle-id>", exactly(1)},
    {"reviews", "complete-cycle <cycle-id>", exactly(1)},
    {"reviews", "decline-review <review-id>", exactly(1)},
    {"reviews", "get-cycle <cycle-id>", exactly(1)},
    {"reviews", "list-manager-reviews <member-id>", exactly(1)},
    {"reviews", "mark-review-ready <review-id>", exactly(1)},
    {"reviews", "open-cycle-sharing <cycle-id>", exactly(1)},
    {"reviews", "pause-cycle <cycle-id>", exactly(1)},
    {"reviews", "publish-cycle <cycle-id>", exactly(1)},
    {"reviews", "resume-cycle <cycle-id>", exactly(1)},
    {"reviews", "share-review <review-id>", exactly(1)},
    {"reviews", "show-review <review-id>", exactly(1)},
    {"reviews", "sign-review <review-id>", exactly(1)},
    {"support staff", "add <account-id>", exactly(1)},
    {"support staff", "remove <account-id>", exactly(1)},
    {"support tickets", "get <ticket-id>", exactly(1)},
    {"support tickets", "reply <ticket-id>", exactly(1)},
    {"support tickets", "update-status <ticket-id>", exactly(1)},
    {"tasks", "delete <task-id>", exactly(1)},
    {"tasks", "get <task-id>", exactly(1)},
    {"tasks", "update <task-id>", exactly(1)},
    {"config", "set <key> <value>", exactly(2)},
    {"okrs", "archive <cycle-id> <okr-id>", exactly(2)},
    {"okrs", "delete <cycle-id> <okr-id>", exactly(2)},
    {"okrs", "get <cycle-id> <okr-id>", exactly(2)},
    {"okrs", "unarchive <cycle-id> <okr-id>", exactly(2)},
    {"okrs", "update <cycle-id> <okr-id>", exactly(2)},
    {"okrs check-ins", "create <cycle-id> <okr-id>", exactly(2)},
    {"okrs check-ins", "list <cycle-id> <okr-id>", exactly(2)},
    {"okrs collaborators", "add <cycle-id> <okr-id>", exactly(2)},
    {"okrs collaborators", "remove <cycle-id> <okr-id>", exactly(2)},
    {"okrs key-results", "create <cycle-id> <okr-id>", exactly(2)},
    {"okrs themes", "archive <cycle-id> <theme-id>", exactly(2)},
    {"okrs themes", "get <cycle-id> <theme-id>", exactly(2)},
    {"okrs themes", "unarchive <cycle-id> <theme-id>", exactly(2)},
    {"okrs themes", "update <cycle-id> <theme-id>", exactly(2)},
    {"okrs check-ins", "archive <cycle-id> <okr-id> <check-in-id>", exactly(3)},
    {"okrs check-ins", "get <cycle-id> <okr-id> <check-in-id>", exactly(3)},
    {"okrs key-results", "delete <cycle-id> <okr-id> <key-result-id>", exactly(3)},
    {"okrs key-results", "update <cycle-id> <okr-id> <key-result-id>", exactly(3)},
    {"accomplishments", "list [member-id]", atMost(1)},
    {"accomplishments", "show-insights [member-id]", atMost(1)},
    {"hris imports", "get [import-id]", atMost(1)},
    {"members", "show-reporting-lines [root-member-id]", atMost(1)},
    {"organizations", "get [org-id]", atMost(1)},
    {"organizations", "show [org-id]", atMost(1)},
    {"organizations", "use [org-id]", atMost(1)},
    {"reference", "entities [entity-name]", atMost(1)},
    {"reviews", "get-review [review-id]", atMost(1)},
    {"reviews", "list-reviews [cycle-id]", atMost(1)},
    {"reviews", "list-tasks [member-id]", atMost(1)},
    {"reviews", "show-cycle-progress [cycle-id]", atMost(1)},
    {"reviews", "show-cycle-results [cycle-id]", atMost(1)},
    {"reviews", "show-cycle-reviewees [cycle-id]", atMost(1)},
    {"reviews", "show-tasks [member-id]", atMost(1)},
    {"reviews tasks", "list [cycle-id]", atMost(1)},
    {"tasks boards", "list [member-id]", atMost(1)},
    {"reviews tasks", "for-member <member-id> [cycle-id]", between(1, 2)},
    {"reviews tasks", "for-reporting-line <manager-member-id> [cycle-id]", between(1, 2)},
};

// The commands whose run functions are made from an action word and a done text.
constexpr std::pair<std::string_view, std::string_view> kMadeRunFunctions[] = {
    {"reviews", "publish-cycle <cycle-id>"},      {"reviews", "pause-cycle <cycle-id>"},
    {"reviews", "resume-cycle <cycle-id>"},       {"reviews", "complete-cycle <cycle-id>"},
    {"reviews", "open-cycle-sharing <cycle-id>"}, {"reviews", "cancel-cycle <cycle-id>"},
    {"reviews", "mark-review-ready <review-id>"}, {"reviews", "share-review <review-id>"},
    {"reviews", "sign-review <review-id>"},       {"reviews", "decline-review <review-id>"},
};

// Commands with a rule of their own that the table does not give.
const std::set<std::string> kOwnRules = {"kt accounts show", "kt okrs list", "kt tasks list"};

// Rebuilds the refusal text for each kind: Exactly reports min, AtMost reports max, and Between
// reports both. For example, between(1, 2) with 3 received gives "accepts between 1 and 2 arg(s),
// received 3". Between breaks out to the final return, which also covers any value outside the
// three kinds.
std::string expectedRefusal(const ArgCount& count, int received) {
  switch (count.kind) {
    case ArgCount::Kind::Exactly:
      return "accepts " + std::to_string(count.min) + " arg(s), received " +
             std::to_string(received);
    case ArgCount::Kind::AtMost:
      return "accepts at most " + std::to_string(count.max) + " arg(s), received " +
             std::to_string(received);
    case ArgCount::Kind::Between:
      break;
  }
  return "accepts between " + std::to_string(count.min) + " and " + std::to_string(count.max) +
         " arg(s), received " + std::to_string(received);
}

// rt is declared before root, so it is destroyed after the root built from it. The buffered IO is
// set before newRootCommand runs, and the root's long text is later compared with the banner for
// that IO's colour profile.
struct Tree {
  Runtime rt;
  std::unique_ptr<cli::Command> root;
  Tree() {
    rt.io = output::IO::buffered();
    root = newRootCommand(rt);
  }
};

TEST(CommandDefinitionsTest, EveryRuleNamesACommandOfTheTreeAndSetsItsCount) {
  Tree tree;
  for (const auto& rule : kDocumentedRules) {
    const std::string where = "kt " + std::string(rule.group) + " " + std::string(rule.use);
    std::string reason;
    // reason is filled when the lookup fails and is shown in the assertion message.
    cli::Command* cmd = resolveCommand(*tree.root, rule.group, rule.use, &reason);
    ASSERT_NE(cmd, nullptr) << where << ": " << reason;
    ASSERT_TRUE(cmd->args) << where << " has no argument rule";
    // Counts 0 through 4 cover every documented range plus at least one count above it. For
    // example, exactly(3) must accept 3 and refuse 4 with "accepts 3 arg(s), received 4".
    for (int n = 0; n <= 4; ++n) {
      // n copies of "x"; the expected outcome depends only on n.
      const Status st = cmd->args(*cmd, cli::Args(static_cast<std::size_t>(n), "x"));
      if (n >= rule.count.min && n <= rule.count.max) {
        EXPECT_TRUE(st.ok()) << where << " refuses " << n << ": " << st.error().message();
      } else {
        ASSERT_FALSE(st.ok()) << where << " accepts " << n;
        EXPECT_EQ(st.error().message(), expectedRefusal(rule.count, n)) << where;
      }
    }
  }
}

// Walks every command below cmd.
void eachCommand(cli::Command& cmd, const std::function<void(cli::Command&)>& visit) {
  // Visits cmd itself first, then each child depth-first, so the root is included.
  visit(cmd);
  for (const auto& child : cmd.commands()) eachCommand(*child, visit);
}

// Commands the table does not cover must accept any count from 0 to 4. Groups with subcommands,
// commands with no validator, and the three in kOwnRules are skipped.
TEST(CommandDefinitionsTest, NoOtherCommandLimitsItsArguments) {
  Tree tree;
  std::set<std::string> documented;
  for (const auto& rule : kDocumentedRules) {
    // The key is "kt", the group and the first word of the use text, e.g. "kt okrs create", in the
    // same form as kOwnRules and commandPath(). When the use text has no space, find gives npos
    // and substr keeps the whole text.
    documented.insert("kt " + std::string(rule.group) + " " +
                      std::string(rule.use.substr(0, rule.use.find(' '))));
  }
  eachCommand(*tree.root, [&](cli::Command& cmd) {
    const std::string path = cmd.commandPath();
    if (cmd.hasSubcommands() || !cmd.args || documented.contains(path) ||
        kOwnRules.contains(path)) {
      return;
    }
    for (int n = 0; n <= 4; ++n) {
      const Status st = cmd.args(cmd, cli::Args(static_cast<std::size_t>(n), "x"));
      EXPECT_TRUE(st.ok()) << path << " refuses " << n << " argument(s)";
    }
  });
}

// Each command listed in kMadeRunFunctions must resolve and have its run callback set.
TEST(CommandDefinitionsTest, RunFunctionsAreSetOnTheirCommands) {
  Tree tree;
  for (const auto& [group, use] : kMadeRunFunctions) {
    std::string reason;
    cli::Command* cmd = resolveCommand(*tree.root, group, use, &reason);
    ASSERT_NE(cmd, nullptr) << use << ": " << reason;
    EXPECT_TRUE(cmd->run) << use;
  }
}

TEST(CommandDefinitionsTest, TablesHoldTheDocumentedCounts) {
  // Checks the table rather than the tree: each group and use pair appears once, min never exceeds
  // max, each AtMost rule starts at 0, and the totals add up as 58 + 15 + 4 + 17 + 2 = 96.
  std::map<std::pair<int, int>, int> byCount;
  std::set<std::pair<std::string_view, std::string_view>> seen;
  for (const auto& rule : kDocumentedRules) {
    // Rules are tallied by (min, max), so atMost(1) falls under {0, 1} and between(1, 2) under {1,
    // 2}.
    ++byCount[{rule.count.min, rule.count.max}];
    EXPECT_TRUE(seen.insert({rule.group, rule.use}).second) << rule.group << " " << rule.use;
    EXPECT_LE(rule.count.min, rule.count.max);
    if (rule.count.kind == ArgCount::Kind::AtMost) {
      EXPECT_EQ(rule.count.min, 0);
    }
  }
  EXPECT_EQ(std::size(kDocumentedRules), 96u);
  // The extra parentheses stop the comma inside {1, 1} from splitting the macro's arguments.
  EXPECT_EQ((byCount[{1, 1}]), 58);
  EXPECT_EQ((byCount[{2, 2}]), 15);
  EXPECT_EQ((byCount[{3, 3}]), 4);
  EXPECT_EQ((byCount[{0, 1}]), 17);
  EXPECT_EQ((byCount[{1, 2}]), 2);
}

TEST(CommandDefinitionsTest, FillsTheRootTextAndTheEntityDescriptions) {
  Tree tree;
  // Building the tree is expected to set the root's long text to the banner and to fill one short
  // description per catalogue entity.
  EXPECT_EQ(tree.root->longText, styledBanner(tree.rt.io->colorProfile()));
  EXPECT_EQ(entityShortDescriptions().size(), entityCatalog().size());
}

TEST(CommandDefinitionsTest, ConfigSetHelpListsTheSettableKeys) {
  const std::string text = configSetLongText();
  // configSetLongText lists the settable keys and examples with a ten-space indent under OPTIONS.
  // It must have exactly 16 newlines, so adding or removing any line changes that count.
  EXPECT_TRUE(text.starts_with("Set a single configuration value.\n\nOPTIONS\n"));
  EXPECT_NE(text.find("\n          The config key to set. Valid keys: base_url, account_email, "
                      "organization_id, output.\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\n          kt config set output json\n"), std::string::npos);
  // The last line is the base URL example, without a newline after it.
  const std::string last = text.substr(text.rfind('\n') + 1);
  // rfind('\n') + 1 is the start of the last line; with no newline at all, npos + 1 wraps to 0 and
  // the whole text would be checked.
  EXPECT_TRUE(last.starts_with("          kt config set base_url https://")) << last;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 16);

  Tree tree;
  // Called without a reason pointer; the command in the built tree must carry the same text.
  cli::Command* set = resolveCommand(*tree.root, "config", "set <key> <value>");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->longText, text);
}

TEST(ResolveCommandTest, NamesAndUseTextsMustMatchExactly) {
  // A small hand-built tree pins down resolveCommand's matching. Group names must match exactly,
  // and aliases such as "th" are not followed. Each failure reason names what was missing and the
  // path reached so far. A command whose name matches but whose use text differs is reported with
  // its actual use text.
  cli::Command root("kt");
  auto group = std::make_unique<cli::Command>("things");
  group->aliases = {"th"};
  auto sub = std::make_unique<cli::Command>("parts");
  sub->addCommand(std::make_unique<cli::Command>("get <part-id>"));
  group->addCommand(std::move(sub));
  root.addCommand(std::move(group));

  // One reason string serves every case; each miss must set it to exactly the expected text.
  std::string reason;
  EXPECT_NE(resolveCommand(root, "things parts", "get <part-id>"), nullptr);
  struct Case {
    std::string group, use, reason;
  };
  const Case misses[] = {
      {"th parts", "get <part-id>", "no group \"th\" under \"kt\""},
      {"things bits", "get <part-id>", "no group \"bits\" under \"kt things\""},
      {"things parts", "put <part-id>", "no command \"put\" under \"kt things parts\""},
      {"things parts", "get <id>", "its use text is \"get <part-id>\", not \"get <id>\""},
  };
  for (const auto& c : misses) {
    EXPECT_EQ(resolveCommand(root, c.group, c.use, &reason), nullptr) << c.group << " " << c.use;
    EXPECT_EQ(reason, c.reason);
  }
  // A tree without `config set` still gets its computed texts.
  Runtime rt;
  // The expected banner is built from this same IO's colour profile, so the check holds whatever
  // profile the buffered IO reports.
  rt.io = output::IO::buffered();
  cli::Command bare("kt");
  initCommandDefinitions(bare, rt);
  EXPECT_EQ(bare.longText, styledBanner(rt.io->colorProfile()));
}

}  // namespace
}  // namespace kt::cmd
