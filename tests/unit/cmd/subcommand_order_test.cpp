// The subcommands of each group, in the order the group declares them (the
// order its help page and the command tree list them in).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cmd/accounts/accounts.h"
#include "cmd/engagement/engagement.h"
#include "cmd/members/members.h"
#include "cmd/organizations/organizations.h"
#include "cmd/tasks/tasks.h"
#include "support/command_table.h"

namespace kt::cmd {
namespace {

using testing::subcommandNames;

// Each case builds a group with its factory over a fresh Runtime, walks down the path one
// subcommand name at a time, and compares the names listed there with the expected order. Moving a
// declaration inside a group therefore fails here.
TEST(GroupSubcommands, AreDeclaredInOrder) {
  struct Case {
    // A top-level group factory; several cases share one to reach different nested groups.
    std::unique_ptr<cli::Command> (*make)(Runtime&);
    std::vector<std::string> path;  // from the group down to the command listed
    std::vector<std::string> names;
  } cases[] = {
      {newMembersCommand,
       {"members"},
       {"list", "get", "get-for-account", "create", "update-status", "disable", "enable",
        "update-roles", "update-manager", "update-unit", "update-employment", "add-job",
        "update-job", "remove-job", "reporting-line", "show", "show-reporting-lines"}},
      {newTasksCommand,
       {"tasks"},
       {"boards", "list", "get", "create", "update", "delete", "guide"}},
      {newTasksCommand, {"tasks", "boards"}, {"list", "create"}},
      {newEngagementCommand, {"engagement"}, {"surveys", "upcoming-status", "guide"}},
      {newEngagementCommand, {"engagement", "surveys"}, {"list", "create", "get"}},
      {newOrgsCommand,
       {"organizations"},
       {"onboarding", "list", "get", "use", "create", "create-sandbox", "units", "invitations",
        "guide", "show", "domains"}},
      {newOrgsCommand, {"organizations", "units"}, {"list", "get", "create"}},
      {newOrgsCommand, {"organizations", "invitations"}, {"list", "create", "delete"}},
      {newOrgsCommand, {"organizations", "onboarding"}, {"get", "set", "delete"}},
      {newOrgsCommand, {"organizations", "domains"}, {"list"}},
      {newAccountsCommand, {"accounts"}, {"get", "update-name", "management", "guide", "show"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.path));
    Runtime rt;
    auto group = c.make(rt);
    ASSERT_EQ(group->name(), c.path.front());
    const cli::Command* cmd = group.get();
    // The walk stops at the first name not found, leaving null for the check below to fail.
    for (std::size_t i = 1; i < c.path.size() && cmd != nullptr; ++i) {
      cmd = cmd->subcommand(c.path[i]);
    }
    ASSERT_NE(cmd, nullptr);
    // Only direct children are listed, e.g. tasks shows "boards" but not its list and create,
    // which get a case of their own.
    EXPECT_EQ(subcommandNames(*cmd), c.names);
  }
}

}  // namespace
}  // namespace kt::cmd
