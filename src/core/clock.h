#pragma once
// The clock a process reads and sleeps by: the wall clock for dates that are
// shown, sent or compared with file times, the monotonic clock for waits, and
// the sleep itself. Commands take it from the runtime, so that a test can make
// time pass without waiting for it.
#include <chrono>
#include <functional>

namespace kt::core {

// A wait's length as the steady clock counts it (nanoseconds, about 292 years
// at most), held at the clock's range instead of wrapping: a limit too far to
// count is the longest wait there is, never one already passed.
template <class Rep, class Period>
std::chrono::steady_clock::duration saturatingDuration(std::chrono::duration<Rep, Period> d) {
  using To = std::chrono::steady_clock::duration;
  constexpr auto longest =
      std::chrono::duration_cast<std::chrono::duration<Rep, Period>>(To::max());
  if (d > longest) return To::max();
  if (d < -longest) return To::min();
  return std::chrono::duration_cast<To>(d);
}

// t + d, held at the steady clock's range instead of wrapping.
std::chrono::steady_clock::time_point saturatingAdd(std::chrono::steady_clock::time_point t,
                                                    std::chrono::steady_clock::duration d);

struct Clock {
  std::function<std::chrono::system_clock::time_point()> now;
  std::function<std::chrono::steady_clock::time_point()> monotonic;
  std::function<void(std::chrono::steady_clock::duration)> sleep;

  // The operating system's clocks and a real sleep.
  static Clock system();
  // Starts at the system's time and moves only when slept on (by the time
  // asked for, at once): waits of any length take no real time.
  static Clock fast();
};

}  // namespace kt::core
