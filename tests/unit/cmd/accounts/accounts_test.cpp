/*
 * Builds the accounts command group from a default Runtime and checks its shape: no aliases, flags
 * declared only where expected, the "show" subcommand's argument validator, and the styling of
 * headings on the printed guide page.
 */
#include "cmd/accounts/accounts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmd/accounts/subcommands.h"
#include "output/io.h"

namespace kt::cmd {
namespace {

using ::testing::HasSubstr;

// The order of the subcommands is checked in tests/unit/cmd/subcommand_order_test.cpp.
TEST(AccountsGroup, HasNoAliasAndOnlyUpdateNameDeclaresFlags) {
  Runtime rt;
  auto group = newAccountsCommand(rt);
  EXPECT_TRUE(group->aliases.empty());
  // Only update-name declares flags of its own.
  EXPECT_NE(group->subcommand("update-name")->flag("full-name"), nullptr);
  EXPECT_NE(group->subcommand("update-name")->flag("data"), nullptr);
  EXPECT_EQ(group->subcommand("get")->flag("data"), nullptr);
}

TEST(AccountsGroup, ShowRefusesAnyArgumentAsAnUnknownCommand) {
  Runtime rt;
  auto group = newAccountsCommand(rt);
  auto* show = group->subcommand("show");
  // The validator is reached through show->args, so a missing subcommand or a missing validator
  // must stop the test before it is called.
  ASSERT_TRUE(show && show->args);
  EXPECT_TRUE(show->args(*show, {}).ok());
  const Status st = show->args(*show, {"x"});
  // A failed Status converts to false, so the error text is only read after this check.
  ASSERT_FALSE(st);
  EXPECT_THAT(st.error().message(), HasSubstr("unknown command \"x\""));
}

TEST(AccountsPages, GuideHeadingsAreIndigo) {
  auto io = output::IO::buffered(output::ColorProfile::TrueColor);
  printPage(*io, accounts::guidePage());
  EXPECT_THAT(io->outText(), HasSubstr("\x1b[1;38;2;99;102;241mBUSINESS RULES\x1b[0m\n"));
}

}  // namespace
}  // namespace kt::cmd
