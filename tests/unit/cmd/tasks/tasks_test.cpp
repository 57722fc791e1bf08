/*
 * Builds the tasks command group from a default Runtime and checks its command tree. It checks
 * that a boards subgroup exists with its short text, that no command in the group or in boards has
 * aliases, and that leaf commands other than guide carry an EXAMPLES section. It also checks that
 * each subcommand declares exactly the expected flags, in order.
 */
#include "cmd/tasks/tasks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/command_table.h"

namespace kt::cmd {
namespace {

using ::testing::ElementsAre;
using testing::flagTable;
using ::testing::HasSubstr;

// The order of the subcommands is checked in tests/unit/cmd/subcommand_order_test.cpp.
TEST(TasksGroup, HasItsCommandsWithoutAliases) {
  Runtime rt;
  auto group = newTasksCommand(rt);
  auto* boards = group->subcommand("boards");
  ASSERT_NE(boards, nullptr);
  EXPECT_EQ(boards->shortText, "Manage task boards");
  // Both the top group and the boards subgroup are walked, so the no-aliases rule reaches one
  // level down; groups and guide are excused only from the EXAMPLES check.
  for (auto* parent : {group.get(), boards}) {
    for (const auto& c : parent->commands()) {
      EXPECT_TRUE(c->aliases.empty()) << c->name();
      if (c->hasSubcommands() || c->name() == "guide") continue;
      // The heading must have a newline on both sides, so the word inside running prose does not
      // count.
      EXPECT_THAT(c->longText, HasSubstr("\nEXAMPLES\n")) << c->name();
    }
  }
}

TEST(TasksGroup, DeclaresTheDocumentedFlags) {
  Runtime rt;
  auto group = newTasksCommand(rt);
  // The shared --data flag comes last in every table that has it, and ElementsAre checks order as
  // well as content.
  const std::string data = "--data string: JSON request body (alternative to field flags)";
  EXPECT_THAT(flagTable(*group->subcommand("boards")->subcommand("create")),
              ElementsAre("--title string: board title (required)", data));
  EXPECT_THAT(flagTable(*group->subcommand("create")),
              ElementsAre("--board-id string: board to create the task on (required)",
                          "--title string: task title (required)",
                          "--scheduled-priority int: priority: 0=None, 10=Today, 20=This Week, "
                          "30=This Month, 40=Next Month, 50=Later",
                          "--description string: detailed description",
                          "--due-date string: due date (YYYY-MM-DD)",
                          "--status int: status: 0=Open, 1=In Progress, 2=Done", data));
  EXPECT_THAT(
      flagTable(*group->subcommand("update")),
      ElementsAre("--title string: updated title", "--description string: updated description",
                  "--scheduled-priority int: updated priority", "--status int: updated status",
                  "--due-date string: updated due date (YYYY-MM-DD)", data));
  // Each of these subcommands must declare no flags; the streamed name shows which one failed.
  for (const auto* name : {"list", "get", "delete", "guide"}) {
    EXPECT_THAT(flagTable(*group->subcommand(name)), ::testing::IsEmpty()) << name;
  }
  EXPECT_THAT(flagTable(*group->subcommand("boards")->subcommand("list")), ::testing::IsEmpty());
}

}  // namespace
}  // namespace kt::cmd
