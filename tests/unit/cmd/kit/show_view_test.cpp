/*
 * Checks partialLookupWarnings, which prints nothing when empty and otherwise a blank line, a
 * titled section with a rule, and each addf-formatted warning in order. Also checks that
 * viewHeading writes a blank line and the heading with no rule.
 */
#include "cmd/kit/show_view.h"

#include <gtest/gtest.h>

namespace kt::cmd {
namespace {

TEST(LookupWarnings, PrintedInTheirOrderUnderTheirSectionOrNotAtAll) {
  auto io = output::IO::buffered();
  partialLookupWarnings none;
  none.print(*io);
  EXPECT_EQ(io->outText(), "");

  partialLookupWarnings w;
  w.addf("Manager lookup failed for {}: {}", "m9", "not found");
  w.addf("Direct-reports lookup failed: {}", "boom");
  w.print(*io);
  EXPECT_EQ(io->outText(),
            "\n"
            "  Lookup Warnings\n"
            "  ─────────────────\n"
            "  ⚠ Manager lookup failed for m9: not found\n"
            "  ⚠ Direct-reports lookup failed: boom\n");
}

TEST(ViewHeading, AnEmptyLineThenTheHeadingWithoutARule) {
  auto io = output::IO::buffered();
  viewHeading(*io, "  Member");
  EXPECT_EQ(io->outText(), "\n  Member\n");
}

}  // namespace
}  // namespace kt::cmd
