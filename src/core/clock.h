#pragma once
// The clock a process reads and sleeps by: the wall clock for dates that are
// shown, sent or compared with file times, the monotonic clock for waits, and
// the sleep itself. Commands take it from the runtime, so that a test can make
// time pass without waiting for it.
#include <chrono>
#include <functional>

namespace kt::core {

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
