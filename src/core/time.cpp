/*
 * Converts between Unix seconds and civil dates in the proleptic Gregorian calendar, and reads and
 * writes RFC 3339 text. A Time holds UTC seconds, nanoseconds and an offset used only for display.
 * Formatting shifts the seconds by the offset before splitting them into civil fields; parsing
 * subtracts the offset to get back to UTC. Arithmetic is held at the limits of its counts instead
 * of wrapping, and JSON goes through the RFC 3339 text.
 */
#include "core/time.h"

#include <ctime>
#include <limits>

#include <fmt/format.h>

#include "core/quote.h"

namespace kt::core {
namespace {

// Days since 1970-01-01 of a civil date, and back (the usual era arithmetic
// over 400-year cycles, valid for every year).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day falls at the end of the year.
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // This is the day of a March-based year. For example, March 1 gives (153*0+2)/5 = 0 and January
  // 1 gives (153*10+2)/5 = 306.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 makes 1970-01-01 come out as 0. Tracing it: y=1969, era=4, yoe=369, doy=306,
  // doe=135080, and 4*146097 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // Turns the March-based month back into 1 to 12; months 11 and 12 of the March year are January
  // and February of the next calendar year.
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  // Rounds toward negative infinity. For example, floorDiv(-1, 86400) is -1, so second -1 becomes
  // 1969-12-31 23:59:59 rather than a negative time of day.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

int daysInMonth(std::int64_t y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m == 2) {
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return leap ? 29 : 28;
  }
  return kDays[m - 1];
}

// The function requires exactly n ASCII digits at pos, and it fails without reading when they
// would run past the end.
bool digits(std::string_view s, std::size_t pos, std::size_t n, int& out) {
  if (pos + n > s.size()) return false;
  int v = 0;
  for (std::size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  out = v;
  return true;
}

}  // namespace

CivilTime civilFromUnix(std::int64_t seconds) {
  const std::int64_t days = floorDiv(seconds, 86400);
  const std::int64_t rest = seconds - days * 86400;
  CivilTime c{};
  civilFromDays(days, c.year, c.month, c.day);
  c.hour = static_cast<int>(rest / 3600);
  c.minute = static_cast<int>(rest / 60 % 60);
  c.second = static_cast<int>(rest % 60);
  return c;
}

std::int64_t unixFromCivil(const CivilTime& c) {
  return daysFromCivil(c.year, c.month, c.day) * 86400 + c.hour * 3600 + c.minute * 60 + c.second;
}

Time Time::fromUnix(std::int64_t seconds, std::int32_t nanos, std::int32_t offsetSeconds) {
  Time t;
  t.seconds_ = seconds;
  t.nanos_ = nanos;
  t.offsetSeconds_ = offsetSeconds;
  return t;
}

Time Time::fromSystem(std::chrono::system_clock::time_point tp, std::int32_t offsetSeconds) {
  const auto ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(tp.time_since_epoch()).count();
  // Floor division keeps nanos in [0, 1e9) before the epoch: -1 ns gives seconds -1 and nanos
  // 999999999.
  const std::int64_t secs = floorDiv(ns, 1000000000);
  return fromUnix(secs, static_cast<std::int32_t>(ns - secs * 1000000000), offsetSeconds);
}

Time Time::now() {
  return fromSystem(std::chrono::system_clock::now());
}

Time Time::nowLocal() {
  return local(std::chrono::system_clock::now());
}

Time Time::local(std::chrono::system_clock::time_point tp) {
  const std::time_t tt = std::chrono::system_clock::to_time_t(tp);
  std::tm local{};
  std::int32_t offset = 0;
#ifdef _WIN32
  if (localtime_s(&local, &tt) == 0) {
    std::tm utc{};
    gmtime_s(&utc, &tt);
    // Both broken-down times go through mktime as local time, so their difference is the local
    // offset. If localtime_s fails, the offset stays 0.
    offset = static_cast<std::int32_t>(std::difftime(std::mktime(&local), std::mktime(&utc)));
  }
#else
  if (localtime_r(&tt, &local) != nullptr) offset = static_cast<std::int32_t>(local.tm_gmtoff);
#endif
  return fromSystem(tp, offset);
}

Time Time::withOffset(std::int32_t offsetSeconds) const {
  return fromUnix(seconds_, nanos_, offsetSeconds);
}

Time Time::addSeconds(std::int64_t seconds) const {
  std::int64_t sum = 0;
  // The sum is held at the int64 limit in the direction of the added seconds.
  if (__builtin_add_overflow(seconds_, seconds, &sum)) {
    sum = seconds > 0 ? std::numeric_limits<std::int64_t>::max()
                      : std::numeric_limits<std::int64_t>::min();
  }
  return fromUnix(sum, nanos_, offsetSeconds_);
}

std::chrono::nanoseconds Time::until(const Time& later) const {
  using std::chrono::nanoseconds;
  // Whole seconds apart, then the fraction: neither step can overflow until
  // the seconds are turned into nanoseconds, which is where the count is held.
  std::int64_t seconds = 0;
  if (__builtin_sub_overflow(later.seconds_, seconds_, &seconds)) {
    return later.seconds_ > seconds_ ? nanoseconds::max() : nanoseconds::min();
  }
  // Both nanosecond counts lie in [0, 1e9), so this difference cannot overflow.
  const std::int64_t fraction = std::int64_t{later.nanos_} - nanos_;
  std::int64_t count = 0;
  if (__builtin_mul_overflow(seconds, std::int64_t{1000000000}, &count) ||
      __builtin_add_overflow(count, fraction, &count)) {
    return seconds > 0 ? nanoseconds::max() : nanoseconds::min();
  }
  return nanoseconds(count);
}

Time Time::latestRFC3339() {
  return fromUnix(253402300799);
}

Time Time::withinRFC3339() const {
  const Time latest = latestRFC3339();
  if (latest < *this) return latest;
  // Shown with its offset it would pass the latest: the offset is small, so
  // taking it from the latest cannot overflow.
  if (seconds_ > latest.seconds_ - offsetSeconds_) return withOffset(0);
  return *this;
}

std::string Time::formatRFC3339() const {
  // Shifting by the offset gives local fields. For example, seconds 0 at offset 3600 gives
  // "1970-01-01T01:00:00+01:00".
  const CivilTime c = civilFromUnix(seconds_ + offsetSeconds_);
  std::string out = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", c.year, c.month, c.day,
                                c.hour, c.minute, c.second);
  if (nanos_ != 0) {
    // Nine digits with trailing zeros dropped: 500000000 gives ".5".
    std::string frac = fmt::format("{:09}", nanos_);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    out += "." + frac;
  }
  if (offsetSeconds_ == 0) {
    out += "Z";
  } else {
    const int abs = offsetSeconds_ < 0 ? -offsetSeconds_ : offsetSeconds_;
    // For example, -5400 gives "-01:30".
    out += fmt::format("{}{:02}:{:02}", offsetSeconds_ < 0 ? '-' : '+', abs / 3600, abs / 60 % 60);
  }
  return out;
}

std::optional<Time> Time::parseRFC3339(std::string_view s) {
  CivilTime c{};
  int year = 0;
  // At least 20 characters (a date, a time and "Z") are needed; this makes the fixed indexes up to
  // s[19] safe below.
  if (!digits(s, 0, 4, year) || s.size() < 20 || s[4] != '-' || s[7] != '-') return std::nullopt;
  c.year = year;
  if (!digits(s, 5, 2, c.month) || !digits(s, 8, 2, c.day)) return std::nullopt;
  if (s[10] != 'T' && s[10] != 't') return std::nullopt;
  if (!digits(s, 11, 2, c.hour) || s[13] != ':' || !digits(s, 14, 2, c.minute) || s[16] != ':' ||
      !digits(s, 17, 2, c.second)) {
    return std::nullopt;
  }
  // Day limits follow the leap-year rule. Second 60 is rejected.
  if (c.month < 1 || c.month > 12 || c.day < 1 || c.day > daysInMonth(c.year, c.month) ||
      c.hour > 23 || c.minute > 59 || c.second > 59) {
    return std::nullopt;
  }
  std::size_t pos = 19;
  std::int32_t nanos = 0;
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    const std::size_t start = pos;
    // Each digit is weighted by its place: ".5" gives 5 * 1e8 = 500000000. More than nine digits
    // fail after the loop.
    std::int64_t scale = 100000000;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
      nanos += static_cast<std::int32_t>((s[pos] - '0') * scale);
      scale /= 10;
      ++pos;
    }
    if (pos == start || pos - start > 9) return std::nullopt;
  }
  std::int32_t offset = 0;
  if (pos < s.size() && (s[pos] == 'Z' || s[pos] == 'z')) {
    ++pos;
  } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
    int oh = 0, om = 0;
    // The pos+3 check guards s[pos+3]. For example, "+05:30" gives 19800 seconds.
    if (!digits(s, pos + 1, 2, oh) || pos + 3 >= s.size() || s[pos + 3] != ':' ||
        !digits(s, pos + 4, 2, om) || oh > 23 || om > 59) {
      return std::nullopt;
    }
    offset = (oh * 3600 + om * 60) * (s[pos] == '-' ? -1 : 1);
    pos += 6;
  } else {
    return std::nullopt;
  }
  if (pos != s.size()) return std::nullopt;
  // The offset is taken from the civil seconds to get UTC. For example,
  // "1970-01-01T01:00:00+01:00" gives 3600 - 3600 = 0.
  return fromUnix(unixFromCivil(c) - offset, nanos, offset);
}

void Time::readJSON(const json::Node& v, Time& out, json::ReadContext& ctx) {
  // Null leaves out unchanged.
  if (v.isNull()) return;
  if (!v.isString()) return ctx.mismatch(v, "time");
  auto t = parseRFC3339(v.asString());
  if (!t) return ctx.fail("parsing time " + quote(v.asString()) + " as RFC 3339");
  out = *t;
}

void Time::writeJSON(const Time& t, json::Sink& w) {
  w.string(t.formatRFC3339());
}

}  // namespace kt::core
