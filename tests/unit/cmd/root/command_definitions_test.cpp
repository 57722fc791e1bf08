#include "cmd/root/command_definitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "cmd/reference/catalogue.h"
#include "cmd/root/root.h"
#include "cmd/root/root_help.h"
#include "output/io.h"

namespace kt::cmd {
namespace {

// Top-level groups whose commands are not built yet. Whoever builds a group
// removes it here; once the whole tree is built the list is empty and every
// row of the tables must name a command of the tree.
const std::set<std::string> kGroupsNotBuiltYet = {
    "accomplishments", "accounts", "audit", "engagement", "hris", "okrs",
    "organizations",   "reviews",  "support", "tasks",
};

std::string topGroup(std::string_view group) {
  return std::string(group.substr(0, group.find(' ')));
}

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
  std::map<std::string, int> unresolvedByGroup;
  for (const auto& rule : positionalRules()) {
    const std::string where = "kt " + std::string(rule.group) + " " + std::string(rule.use);
    std::string reason;
    cli::Command* cmd = resolveCommand(*tree.root, rule.group, rule.use, &reason);
    if (kGroupsNotBuiltYet.contains(topGroup(rule.group))) {
      if (cmd == nullptr) ++unresolvedByGroup[topGroup(rule.group)];
      continue;
    }
    ASSERT_NE(cmd, nullptr) << where << ": " << reason;
    ASSERT_TRUE(cmd->args) << where << " has no argument rule";
    for (int n = 0; n <= 4; ++n) {
      const Status st = cmd->args(*cmd, cli::Args(static_cast<std::size_t>(n), "x"));
      if (n >= rule.count.min && n <= rule.count.max) {
        EXPECT_TRUE(st.ok()) << where << " refuses " << n << ": " << st.error().message();
      } else {
        ASSERT_FALSE(st.ok()) << where << " accepts " << n;
        EXPECT_EQ(st.error().message(), expectedRefusal(rule.count, n)) << where;
      }
    }
  }
  // A group that is built must leave the list, so that its rows are checked.
  for (const auto& group : kGroupsNotBuiltYet) {
    EXPECT_GT(unresolvedByGroup[group], 0)
        << "every command of " << group << " exists: remove it from kGroupsNotBuiltYet";
  }
}

TEST(CommandDefinitionsTest, UnresolvedRowsBelongOnlyToGroupsNotBuiltYet) {
  Tree tree;
  for (const auto& row : initCommandDefinitions(*tree.root, tree.rt)) {
    const auto group = row.path.substr(3, row.path.find(' ', 3) - 3);
    EXPECT_TRUE(kGroupsNotBuiltYet.contains(group)) << row.path << ": " << row.reason;
  }
}

TEST(CommandDefinitionsTest, RunFunctionsAreSetOnTheirCommands) {
  Tree tree;
  for (const auto& row : madeRunFunctions()) {
    if (kGroupsNotBuiltYet.contains(topGroup(row.group))) continue;
    std::string reason;
    cli::Command* cmd = resolveCommand(*tree.root, row.group, row.use, &reason);
    ASSERT_NE(cmd, nullptr) << row.use << ": " << reason;
    EXPECT_TRUE(cmd->run) << row.use;
  }
}

TEST(CommandDefinitionsTest, TablesHoldTheDocumentedCounts) {
  std::map<std::pair<int, int>, int> byCount;
  std::set<std::pair<std::string_view, std::string_view>> seen;
  for (const auto& rule : positionalRules()) {
    ++byCount[{rule.count.min, rule.count.max}];
    EXPECT_TRUE(seen.insert({rule.group, rule.use}).second) << rule.group << " " << rule.use;
    EXPECT_LE(rule.count.min, rule.count.max);
    if (rule.count.kind == ArgCount::Kind::AtMost) {
      EXPECT_EQ(rule.count.min, 0);
    }
  }
  EXPECT_EQ(positionalRules().size(), 96u);
  EXPECT_EQ((byCount[{1, 1}]), 58);
  EXPECT_EQ((byCount[{2, 2}]), 15);
  EXPECT_EQ((byCount[{3, 3}]), 4);
  EXPECT_EQ((byCount[{0, 1}]), 17);
  EXPECT_EQ((byCount[{1, 2}]), 2);
}

TEST(CommandDefinitionsTest, FillsTheRootTextAndTheEntityDescriptions) {
  Tree tree;
  EXPECT_EQ(tree.root->longText, styledBanner(tree.rt.io->colorProfile()));
  EXPECT_EQ(entityShortDescriptions().size(), entityCatalog().size());
}

TEST(CommandDefinitionsTest, ConfigSetHelpListsTheSettableKeys) {
  const std::string text = configSetLongText();
  EXPECT_TRUE(text.starts_with("Set a single configuration value.\n\nOPTIONS\n"));
  EXPECT_NE(text.find("\n          The config key to set. Valid keys: base_url, account_email, "
                      "organization_id, output.\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\n          kt config set output json\n"), std::string::npos);
  // The last line is the base URL example, without a newline after it.
  const std::string last = text.substr(text.rfind('\n') + 1);
  EXPECT_TRUE(last.starts_with("          kt config set base_url https://")) << last;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 16);

  Tree tree;
  if (!kGroupsNotBuiltYet.contains("config")) {
    cli::Command* set = resolveCommand(*tree.root, "config", "set <key> <value>");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->longText, text);
  }
}

TEST(ResolveCommandTest, NamesAndUseTextsMustMatchExactly) {
  cli::Command root("kt");
  auto group = std::make_unique<cli::Command>("things");
  group->aliases = {"th"};
  auto sub = std::make_unique<cli::Command>("parts");
  sub->addCommand(std::make_unique<cli::Command>("get <part-id>"));
  group->addCommand(std::move(sub));
  root.addCommand(std::move(group));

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
  // Rows of an empty tree are skipped and reported, never fatal.
  Runtime rt;
  rt.io = output::IO::buffered();
  cli::Command bare("kt");
  EXPECT_EQ(initCommandDefinitions(bare, rt).size(),
            positionalRules().size() + madeRunFunctions().size());
}

}  // namespace
}  // namespace kt::cmd
