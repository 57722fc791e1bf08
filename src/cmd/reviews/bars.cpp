/*
 * Turns platform percentages and counts into bar widths and bar strings for the cycle dashboards;
 * progressBar combines progressFilledCells with repeated.
 */
#include "cmd/reviews/bars.h"

#include <algorithm>
#include <cmath>

namespace kt::cmd::reviews {

int progressFilledCells(std::int64_t percent) {
  // E.g. 50% gives 16 cells, 2% gives 0 and then 1, and 150% gives 50, clamped to 33.
  std::int64_t filled = percent / 3;
  if (percent > 0 && filled == 0) filled = 1;
  return static_cast<int>(std::clamp<std::int64_t>(filled, 0, kProgressCells));
}

int statusBarWidth(std::int64_t count, std::int64_t max) {
  if (max < 1) return 1;
  const double width = static_cast<double>(count) / static_cast<double>(max) * kStatusBarCells;
  // Clamped while still a double: a count below 0 or above max stays in the column.
  return static_cast<int>(std::lround(std::clamp(width, 1.0, double(kStatusBarCells))));
}

std::string repeated(std::string_view text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

std::string progressBar(std::int64_t percent) {
  const int filled = progressFilledCells(percent);
  return repeated("\u2588", filled) + repeated("\u2591", kProgressCells - filled);
}

}  // namespace kt::cmd::reviews
