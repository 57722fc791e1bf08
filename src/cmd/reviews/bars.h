#pragma once
// The bars of the cycle dashboards. Counts from the platform may not add up
// (negative, more completed reviews than reviews, enormous): every width is
// clamped before it becomes an integer, so no bar leaves its column.
#include <cstdint>
#include <string>
#include <string_view>

namespace kt::cmd::reviews {

inline constexpr int kProgressCells = 33;
inline constexpr int kStatusBarCells = 25;

// The filled cells of the progress bar for a percentage: a third of it, at
// least one when the percentage is above 0, within 0 to kProgressCells.
int progressFilledCells(std::int64_t percent);

// The width of one status bar: count / max of the largest count, times
// kStatusBarCells, rounded half away from zero, within 1 to kStatusBarCells;
// 1 when max is below 1.
int statusBarWidth(std::int64_t count, std::int64_t max);

// The progress bar: filled cells of "█" and the rest of "░".
std::string progressBar(std::int64_t percent);

// text repeated n times.
std::string repeated(std::string_view text, int n);

}  // namespace kt::cmd::reviews
