/*
 * Checks Time, built from Unix seconds with optional nanoseconds and an offset in seconds, whose
 * default value is the zero time 0001-01-01T00:00:00Z. Formatting writes RFC 3339 with trailing
 * fraction zeros cut and Z for a zero offset, and parsing reads back exactly what formatting
 * writes. Equality and ordering compare the instant, not the offset. Sums and differences are
 * clamped at their range rather than wrapping.
 */
#include "core/time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>

namespace kt::core {
namespace {

TEST(Time, FormatsRFC3339WithTrimmedFraction) {
  EXPECT_EQ(Time().formatRFC3339(), "0001-01-01T00:00:00Z");
  EXPECT_TRUE(Time().isZero());
  EXPECT_EQ(Time::fromUnix(0).formatRFC3339(), "1970-01-01T00:00:00Z");
  // 120000000 ns is 0.12 s, so the fraction prints as ".12" rather than nine digits.
  EXPECT_EQ(Time::fromUnix(1700000000, 120000000).formatRFC3339(), "2023-11-14T22:13:20.12Z");
  // 19800 s is 5 h 30 min, so 22:13:20 UTC shows as 03:43:20 on the next day, with +05:30.
  EXPECT_EQ(Time::fromUnix(1700000000, 1, 19800).formatRFC3339(),
            "2023-11-15T03:43:20.000000001+05:30");
  EXPECT_EQ(Time::fromUnix(253402300799, 0, -3600).formatRFC3339(), "9999-12-31T22:59:59-01:00");
  EXPECT_EQ(Time::fromUnix(-1).formatRFC3339(), "1969-12-31T23:59:59Z");
}

TEST(Time, ParsesWhatItFormats) {
  for (const char* text : {"0001-01-01T00:00:00Z", "2024-02-29T23:59:59.5+01:00",
                           "9999-12-31T23:59:59.999999999Z", "1969-07-20T20:17:40-05:00"}) {
    auto t = Time::parseRFC3339(text);
    ASSERT_TRUE(t) << text;
    EXPECT_EQ(t->formatRFC3339(), text);
  }
  EXPECT_TRUE(Time::parseRFC3339("0001-01-01T00:00:00Z")->isZero());
  // These are refused: empty text, February 30, a space in place of T, a missing offset, hour 24,
  // a dot with no digits, an offset without its colon, and trailing text.
  for (const char* bad : {"", "2024-02-30T00:00:00Z", "2024-01-01 00:00:00Z", "2024-01-01T00:00:00",
                          "2024-01-01T24:00:00Z", "2024-01-01T00:00:00.Z",
                          "2024-01-01T00:00:00+0100", "2024-01-01T00:00:00Zjunk"}) {
    EXPECT_FALSE(Time::parseRFC3339(bad)) << bad;
  }
}

TEST(Time, EqualityIsTheInstant) {
  EXPECT_EQ(*Time::parseRFC3339("2024-01-01T01:00:00+01:00"),
            *Time::parseRFC3339("2024-01-01T00:00:00Z"));
  EXPECT_LT(Time::fromUnix(1), Time::fromUnix(1, 1));
}

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// addSeconds holds at the int64 bounds instead of wrapping. until holds its difference at the
// limits of std::chrono::nanoseconds.
TEST(Time, SumsAndDifferencesAreHeldAtTheirRange) {
  EXPECT_EQ(Time::fromUnix(10).addSeconds(5).unixSeconds(), 15);
  EXPECT_EQ(Time::fromUnix(10).addSeconds(kMax).unixSeconds(), kMax);
  EXPECT_EQ(Time::fromUnix(-10).addSeconds(kMin).unixSeconds(), kMin);

  using std::chrono::nanoseconds;
  // now is 1,800,000,000.25 s. 1,800,000,001 is then 0.75 s later, or 750,000,000 ns, and
  // 1,799,999,999.5 is 0.75 s earlier.
  const Time now = Time::fromUnix(1'800'000'000, 250'000'000);
  struct Case {
    Time later;
    nanoseconds want;
  } cases[] = {
      {Time::fromUnix(1'800'000'001), nanoseconds(750'000'000)},
      {Time::fromUnix(1'799'999'999, 500'000'000), nanoseconds(-750'000'000)},
      {now, nanoseconds(0)},
      {*Time::parseRFC3339("9999-12-31T23:59:59Z"), nanoseconds::max()},
      {*Time::parseRFC3339("1000-01-01T00:00:00Z"), nanoseconds::min()},
      {Time::fromUnix(kMax), nanoseconds::max()},
      {Time::fromUnix(kMin), nanoseconds::min()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(now.until(c.later), c.want) << c.later.formatRFC3339();
  }
  // Even the span from the lowest to the highest second, which no int64 count of nanoseconds can
  // hold, stops at the maximum.
  EXPECT_EQ(Time::fromUnix(kMin).until(Time::fromUnix(kMax)), nanoseconds::max());
}

// withinRFC3339 brings an instant into what RFC 3339 text can show. Past 9999-12-31T23:59:59Z it
// is held at that second. If its own offset would print a year above 9999, it prints in UTC
// instead. Example: 253402300799 - 1800 at +01:00 would read 10000-01-01T00:29:59, so it becomes
// 23:29:59Z.
TEST(Time, WithinRFC3339IsTheInstantTheTextCanHold) {
  struct Case {
    Time t;
    std::string want;
  } cases[] = {
      {Time::fromUnix(1'800'000'000, 0, 3600), "2027-01-15T09:00:00+01:00"},
      {Time::latestRFC3339(), "9999-12-31T23:59:59Z"},
      {Time::fromUnix(253402300799 - 7200, 0, -3600), "9999-12-31T20:59:59-01:00"},
      // Its own offset would show it in the year 10000.
      {Time::fromUnix(253402300799 - 1800, 0, 3600), "9999-12-31T23:29:59Z"},
      {Time::fromUnix(253402300800, 0, 3600), "9999-12-31T23:59:59Z"},
      {Time::fromUnix(1'800'000'000).addSeconds(1'000'000'000'000), "9999-12-31T23:59:59Z"},
      {Time::fromUnix(kMax), "9999-12-31T23:59:59Z"},
  };
  for (const auto& c : cases) {
    const std::string text = c.t.withinRFC3339().formatRFC3339();
    EXPECT_EQ(text, c.want);
    EXPECT_TRUE(Time::parseRFC3339(text)) << text;
  }
  // The earliest instant there is stays as it is.
  EXPECT_EQ(Time::fromUnix(kMin, 0, 3600).withinRFC3339().unixSeconds(), kMin);
}

}  // namespace
}  // namespace kt::core
