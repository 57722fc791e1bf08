/*
 * Checks the saturating steady-clock helpers: converting a duration of any unit to the clock's
 * duration, and adding a duration to a time point, clamp to the representable range instead of
 * wrapping. The cases straddle the limit, with 9,223,372,036 seconds still exact while ten billion
 * seconds, hours::max and nanoseconds::max pin to max.
 */
#include "core/clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace kt::core {
namespace {

using namespace std::chrono_literals;
using Duration = std::chrono::steady_clock::duration;
using Point = std::chrono::steady_clock::time_point;

TEST(SaturatingTime, ConversionsAndSumsAreHeldAtTheClocksRange) {
  EXPECT_EQ(saturatingDuration(60s), Duration(60s));
  EXPECT_EQ(saturatingDuration(std::chrono::seconds(9'223'372'036)), Duration(9'223'372'036s));
  EXPECT_EQ(saturatingDuration(std::chrono::seconds(10'000'000'000)), Duration::max());
  EXPECT_EQ(saturatingDuration(std::chrono::seconds(-10'000'000'000)), Duration::min());
  EXPECT_EQ(saturatingDuration(std::chrono::hours::max()), Duration::max());
  EXPECT_EQ(saturatingDuration(std::chrono::nanoseconds::max()), Duration::max());

  const Point start = Point(1h);
  EXPECT_EQ(saturatingAdd(start, 2s), Point(1h + 2s));
  EXPECT_EQ(saturatingAdd(start, -2s), Point(1h - 2s));
  EXPECT_EQ(saturatingAdd(start, Duration::max()), Point::max());
  // The lower bound clamps too: a negative point plus the most negative duration gives Point::min.
  EXPECT_EQ(saturatingAdd(Point(-1h), Duration::min()), Point::min());
}

}  // namespace
}  // namespace kt::core
