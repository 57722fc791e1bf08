/*
 * Tests the error chain and the Result and Status types. wrap prefixes a context text and keeps
 * the wrapped error as cause, and message joins the texts with colons. find walks from the error
 * itself down the causes and returns the first attached kind of the requested type. StatusKind
 * carries a code for those lookups, and OtherKind is a kind that is never attached.
 */
#include "core/error.h"

#include <gtest/gtest.h>

#include "core/result.h"

namespace kt {
namespace {

struct StatusKind : ErrorKind {
  explicit StatusKind(int c) : code(c) {}
  int code;
};
struct OtherKind : ErrorKind {};

TEST(Error, WrapJoinsTextsAndFindWalksTheChain) {
  Error root("status 404", std::make_shared<StatusKind>(404));
  Error mid = wrap("fetching members", root);
  Error top = wrap("listing", mid);

  EXPECT_EQ(top.message(), "listing: fetching members: status 404");
  ASSERT_NE(top.cause(), nullptr);
  EXPECT_EQ(top.cause()->message(), "fetching members: status 404");
  EXPECT_EQ(top.cause()->cause()->message(), "status 404");
  EXPECT_EQ(top.cause()->cause()->cause(), nullptr);

  // The kind sits on root, two levels down, so find must follow cause twice to reach it.
  const auto* k = find<StatusKind>(top);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->code, 404);
  EXPECT_EQ(find<OtherKind>(top), nullptr);
}

TEST(Error, FindLooksAtTheErrorItselfFirst) {
  Error own("own", std::make_shared<StatusKind>(2));
  EXPECT_EQ(find<StatusKind>(own)->code, 2);
  EXPECT_EQ(find<StatusKind>(Error("plain")), nullptr);
  // Wrapping a plain error adds no kind, so the lookup finds nothing at any level.
  EXPECT_EQ(find<StatusKind>(wrap("ctx", Error("plain"))), nullptr);
}

TEST(Result, HoldsAValueOrAnError) {
  Result<int> good = 3;
  ASSERT_TRUE(good.ok());
  EXPECT_EQ(*good, 3);
  Result<int> bad = Error("nope");
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().message(), "nope");
  Status fine;
  EXPECT_TRUE(fine.ok());
  // A Status converts from an Error the same way a Result does and keeps the wrapped message.
  Status failed = wrap("saving config", Error("disk full"));
  EXPECT_EQ(failed.error().message(), "saving config: disk full");
}

}  // namespace
}  // namespace kt
