#include "core/quote.h"

#include <gtest/gtest.h>

namespace kt::core {
namespace {

TEST(Quote, EscapesLikePercentQ) {
  struct Case {
    std::string in;
    const char* want;
  } cases[] = {
      {"", R"("")"},
      {"JSON", R"("JSON")"},
      {"  ", R"("  ")"},
      {"say \"hi\"\\", R"("say \"hi\"\\")"},
      {"a\nb\tc\rd", R"("a\nb\tc\rd")"},
      {"\a\b\f\v", R"("\a\b\f\v")"},
      {std::string("nul\0x", 5), R"("nul\x00x")"},
      {"\x1b[31m", R"("\x1b[31m")"},
      {"\x7f", R"("\x7f")"},
      {"caf\xc3\xa9 \xe2\x9c\x93", "\"caf\xc3\xa9 \xe2\x9c\x93\""},  // printable stays
      {"\xc2\xa0", R"("\u00a0")"},                                   // no-break space
      {"\xe2\x80\x8b", R"("\u200b")"},                               // zero-width space
      {"\xf3\xa0\x80\x81", R"("\U000e0001")"},                       // a format character
      {"bad\xff\xfe", R"("bad\xff\xfe")"},
      {"\xe2\x82", R"("\xe2\x82")"},  // cut-off sequence: each byte
  };
  for (const auto& c : cases) EXPECT_EQ(quote(c.in), c.want) << c.in;
}

}  // namespace
}  // namespace kt::core
