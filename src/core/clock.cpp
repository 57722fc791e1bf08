/*
 * Builds Clock values from three functions: wall time, steady time and sleep. system() uses the
 * real clocks and really sleeps. fast() freezes both clocks at the moment it is created and makes
 * sleep move them forward instead, so code that waits finishes at once. saturatingAdd moves a
 * steady time point by a duration, clamping at the ends instead of overflowing.
 */
#include "core/clock.h"

#include <memory>
#include <thread>

namespace kt::core {

std::chrono::steady_clock::time_point saturatingAdd(std::chrono::steady_clock::time_point t,
                                                    std::chrono::steady_clock::duration d) {
  using Point = std::chrono::steady_clock::time_point;
  using Duration = std::chrono::steady_clock::duration;
  Duration::rep sum = 0;
  // On overflow the sign of d picks the end. For example, Point::max() plus one second stays
  // Point::max(), and Point::min() minus one stays Point::min().
  if (__builtin_add_overflow(t.time_since_epoch().count(), d.count(), &sum)) {
    return d > Duration::zero() ? Point::max() : Point::min();
  }
  return Point(Duration(sum));
}

Clock Clock::system() {
  return Clock{[] { return std::chrono::system_clock::now(); },
               [] { return std::chrono::steady_clock::now(); },
               [](std::chrono::steady_clock::duration d) { std::this_thread::sleep_for(d); }};
}

Clock Clock::fast() {
  struct State {
    std::chrono::system_clock::time_point wall = std::chrono::system_clock::now();
    std::chrono::steady_clock::time_point steady = std::chrono::steady_clock::now();
  };
  // Shared by all three lambdas and by every copy of the Clock, so a sleep through one copy
  // advances the time that every copy reads.
  auto state = std::make_shared<State>();
  return Clock{[state] { return state->wall; }, [state] { return state->steady; },
               [state](std::chrono::steady_clock::duration d) {
                 // A zero or negative sleep leaves both clocks where they are.
                 if (d <= d.zero()) return;
                 state->steady += d;
                 // duration_cast truncates d to the system clock's tick, so on the wall clock a
                 // sleep shorter than one tick adds nothing.
                 state->wall += std::chrono::duration_cast<std::chrono::system_clock::duration>(d);
               }};
}

}  // namespace kt::core
