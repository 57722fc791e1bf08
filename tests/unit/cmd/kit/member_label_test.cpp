/*
 * Checks that memberLabel gives the fallback until the member's account has a full name, then
 * "name (ID)".
 */
#include "cmd/kit/member_label.h"

#include <gtest/gtest.h>

namespace kt::cmd {
namespace {

TEST(MemberLabel, NameAndIDOrTheFallback) {
  api::Member m;
  m.ID = "m1";
  EXPECT_EQ(memberLabel(m, "arg"), "arg");
  m.Account = api::Account{};
  EXPECT_EQ(memberLabel(m, "arg"), "arg");
  m.Account->FullName = "Pat Example";
  EXPECT_EQ(memberLabel(m, "arg"), "Pat Example (m1)");
}

}  // namespace
}  // namespace kt::cmd
