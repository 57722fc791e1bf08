#pragma once
// A point in time with the zone offset it was given in, and its RFC 3339 text.
// The zero value is 0001-01-01T00:00:00Z and stands for "no time".
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/json_record.h"

namespace kt::core {

class Time {
 public:
  // Seconds from 1970-01-01T00:00:00Z to 0001-01-01T00:00:00Z.
  static constexpr std::int64_t kZeroUnix = -62135596800;

  Time() = default;
  // nanos in [0, 1e9); offsetSeconds east of UTC.
  static Time fromUnix(std::int64_t seconds, std::int32_t nanos = 0,
                       std::int32_t offsetSeconds = 0);
  static Time fromSystem(std::chrono::system_clock::time_point tp, std::int32_t offsetSeconds = 0);
  // Now in UTC, and now in the local zone (with the local offset).
  static Time now();
  static Time nowLocal();
  // The instant in the local zone (with the local offset).
  static Time local(std::chrono::system_clock::time_point tp);

  bool isZero() const { return seconds_ == kZeroUnix && nanos_ == 0; }
  std::int64_t unixSeconds() const { return seconds_; }
  std::int32_t nanos() const { return nanos_; }
  std::int32_t offsetSeconds() const { return offsetSeconds_; }
  // The same instant shown with another offset.
  Time withOffset(std::int32_t offsetSeconds) const;
  // Held at the range of the seconds count instead of wrapping.
  Time addSeconds(std::int64_t seconds) const;
  // The time from this instant to a later one (negative for an earlier one),
  // held at the range of a nanosecond count (about 292 years) instead of
  // wrapping.
  std::chrono::nanoseconds until(const Time& later) const;

  // The latest instant that RFC 3339 text, with its four-digit year, can
  // hold: 9999-12-31T23:59:59Z.
  static Time latestRFC3339();
  // The instant as RFC 3339 text can hold it, so that the text reads back: a
  // later one is held at latestRFC3339(), and one that its own offset would
  // show past the year 9999 is shown in UTC.
  Time withinRFC3339() const;

  // "2006-01-02T15:04:05.999999999Z07:00": the fraction with trailing zeros
  // dropped (none when zero), "Z" for a zero offset.
  std::string formatRFC3339() const;
  // Reads RFC 3339 text with an optional fraction ("T" or "t" between date and
  // time, "Z", "z" or ±hh:mm).
  static std::optional<Time> parseRFC3339(std::string_view text);

  // Instants compare regardless of the offset they are shown in.
  friend bool operator==(const Time& a, const Time& b) {
    return a.seconds_ == b.seconds_ && a.nanos_ == b.nanos_;
  }
  friend bool operator<(const Time& a, const Time& b) {
    return a.seconds_ != b.seconds_ ? a.seconds_ < b.seconds_ : a.nanos_ < b.nanos_;
  }

  // JSON form: the RFC 3339 text; null leaves the zero time.
  static void readJSON(const json::Node& v, Time& out, json::ReadContext& ctx);
  static void writeJSON(const Time& t, json::Sink& w);
  static bool isEmptyJSON(const Time& t) { return t.isZero(); }

 private:
  std::int64_t seconds_ = kZeroUnix;
  std::int32_t nanos_ = 0;
  std::int32_t offsetSeconds_ = 0;
};

// Civil date and time of a count of seconds since the Unix epoch (proleptic
// Gregorian calendar, any year).
struct CivilTime {
  std::int64_t year;
  int month, day, hour, minute, second;
};
CivilTime civilFromUnix(std::int64_t seconds);
std::int64_t unixFromCivil(const CivilTime& c);

}  // namespace kt::core
