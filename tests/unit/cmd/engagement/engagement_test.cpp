/*
 * Checks that the engagement command group built from a Runtime matches its documented texts and
 * flags. Surveys create must have exactly two flags, in order. List, get, upcoming-status and
 * guide must have no flags and no aliases.
 */
#include "cmd/engagement/engagement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/command_table.h"

namespace kt::cmd {
namespace {

using ::testing::ElementsAre;
using testing::flagTable;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(EngagementGroup, HasItsCommandsAndFlagsAsDocumented) {
  Runtime rt;
  auto group = newEngagementCommand(rt);
  // The order of the subcommands is checked in tests/unit/cmd/subcommand_order_test.cpp.
  auto* surveys = group->subcommand("surveys");
  ASSERT_NE(surveys, nullptr);
  EXPECT_EQ(surveys->shortText, "Manage engagement surveys");

  // flagTable renders each flag as "--name type: usage", and ElementsAre demands exactly these two
  // lines in this order, so adding, dropping or reordering a create flag fails here.
  EXPECT_THAT(flagTable(*surveys->subcommand("create")),
              ElementsAre("--open-duration-days int: how many days the survey remains open",
                          "--data string: JSON request body (alternative to field flags)"));
  // The four flagless commands share one check; the name streamed after each expectation tells
  // which one broke.
  for (auto* cmd : {surveys->subcommand("list"), surveys->subcommand("get"),
                    group->subcommand("upcoming-status"), group->subcommand("guide")}) {
    EXPECT_THAT(flagTable(*cmd), IsEmpty()) << cmd->name();
    EXPECT_TRUE(cmd->aliases.empty()) << cmd->name();
  }
  EXPECT_THAT(surveys->subcommand("create")->longText,
              HasSubstr("Requires: people_operations role."));
  EXPECT_EQ(group->subcommand("guide")->longText,
            "Show the domain reference for engagement surveys, responses, and results.");
}

}  // namespace
}  // namespace kt::cmd
