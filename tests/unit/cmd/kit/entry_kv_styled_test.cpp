// A detail line whose value is already styled.
#include <gtest/gtest.h>

#include <string>

#include "cmd/kit/detail.h"
#include "output/io.h"
#include "output/style.h"

namespace kt::cmd {
namespace {

TEST(EntryKVStyled, KeepsTheValuesStyleAndLinesUpWithPlainValues) {
  for (auto profile : {output::ColorProfile::Plain, output::ColorProfile::TrueColor}) {
    auto io = output::IO::buffered(profile);
    const std::string muted = io->render(output::MutedStyle,
                                         "m\x1b"
                                         "1");
    newEntryKV().printStyled(*io, "reviewer", "Bea  " + muted);
    newEntryKV().print(*io, "reviewer", "Bea");
    const std::string key = io->render(output::BoldStyle, "reviewer:" + std::string(19, ' '));
    // The muted ID keeps its escape sequences (its own text sanitized by the
    // style), while print sanitizes what it is given.
    EXPECT_EQ(io->outText(), "  " + key + " Bea  " + muted + "\n  " + key + " Bea\n");
    EXPECT_EQ(muted.find("m\x1b"
                         "1"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace kt::cmd
