#include "cmd/kit/show_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "output/print.h"
#include "output/style.h"

namespace kt::cmd {
namespace {

TEST(MutedKeyValue, TheKeyLineWithTheValueMuted) {
  auto plain = output::IO::buffered();
  mutedKeyValue(*plain, "  ID", "org-1");
  // Without colour, exactly the line KeyValue prints.
  EXPECT_EQ(plain->outText(), output::keyValueLine(*plain, "  ID", "org-1"));
  EXPECT_EQ(plain->outText(), "    ID:" + std::string(18, ' ') + "org-1\n");

  // In colour the value keeps its style, while control characters from the
  // data are still replaced.
  auto colour = output::IO::buffered(output::ColorProfile::ANSI16);
  mutedKeyValue(*colour, "  ID", "org\x1b-1");
  const std::string key = output::KeyStyle.render("  ID:", output::ColorProfile::ANSI16);
  EXPECT_EQ(
      colour->outText(),
      "  " + key + " " + output::MutedStyle.render("org?-1", output::ColorProfile::ANSI16) + "\n");
  EXPECT_NE(colour->outText().find("\x1b[90morg?-1"), std::string::npos) << colour->outText();
}

}  // namespace
}  // namespace kt::cmd
