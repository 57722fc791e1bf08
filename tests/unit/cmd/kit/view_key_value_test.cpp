#include "cmd/kit/view_key_value.h"

#include <gtest/gtest.h>

#include "output/print.h"
#include "output/style.h"

namespace kt::cmd {
namespace {

TEST(MutedKeyValue, LaysOutLikeKeyValueWithTheValueMuted) {
  auto plain = output::IO::buffered();
  mutedKeyValue(*plain, "  ID", "m1");
  output::KeyValue(*plain, "  ID", "m1");
  EXPECT_EQ(plain->outText(), "    ID:                  m1\n    ID:                  m1\n");

  // In colour the value keeps its escape sequences; only control characters
  // of the data itself are replaced.
  auto coloured = output::IO::buffered(output::ColorProfile::ANSI16);
  mutedKeyValue(*coloured, "ID", "m\x1b[2J1");
  EXPECT_EQ(coloured->outText(),
            "  " + output::KeyStyle.render("ID:", output::ColorProfile::ANSI16) + " " +
                output::MutedStyle.render("m?[2J1", output::ColorProfile::ANSI16) + "\n");
  EXPECT_NE(coloured->outText().find("\x1b[90mm?[2J1"), std::string::npos) << coloured->outText();
}

}  // namespace
}  // namespace kt::cmd
