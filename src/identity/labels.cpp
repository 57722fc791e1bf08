/*
 * Turns the platform's numeric codes, ratings, dates and progress numbers into display texts. Most
 * functions pass a literal table of code–word pairs to lookup, which scans it in order and, when
 * no pair matches, formats a fallback pattern with the code. Optional codes are checked first and
 * give "-" when absent. FormatOKRCycleTitle builds on parseDate and monthYear, and ProgressLabel
 * on roundedWhole; no function keeps state between calls.
 */
#include "identity/labels.h"

#include <fmt/format.h>

#include <cstdio>
#include <initializer_list>
#include <utility>

namespace kt::identity {
namespace {

using Table = std::initializer_list<std::pair<Code, std::string_view>>;

// The word for code, or the fallback with the code put in place of {}.
std::string lookup(Table table, Code code, std::string_view fallback) {
  // A linear scan over a handful of pairs; the first pair with an equal code wins.
  for (const auto& [c, word] : table) {
    if (c == code) return std::string(word);
  }
  // fmt::runtime because the pattern is only known at run time; a pattern without {}, such as
  // "unknown", comes out as it stands.
  return fmt::format(fmt::runtime(fallback), code);
}

// Two fallback shapes: the code before the word, where the known labels also start with their
// code, or the code after it.
constexpr std::string_view kNumberUnknown = "{} (Unknown)";
constexpr std::string_view kUnknownNumber = "Unknown ({})";

// Reads the strict form YYYY-MM-DD of a real calendar date; gives the month
// (1-12) and the year.
bool parseDate(std::string_view s, int& year, int& month) {
  // Length and dash positions are checked first, so the digit reads below stay inside the ten
  // characters.
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  // Reads n characters starting at from as a decimal number; any non-digit, a sign included,
  // rejects the whole date.
  auto digits = [&](std::size_t from, std::size_t n, int& out) {
    out = 0;
    for (std::size_t i = from; i < from + n; ++i) {
      if (s[i] < '0' || s[i] > '9') return false;
      out = out * 10 + (s[i] - '0');
    }
    return true;
  };
  int day = 0;
  if (!digits(0, 4, year) || !digits(5, 2, month) || !digits(8, 2, day)) return false;
  // The month must be checked here because it indexes kDays below; day 0 is rejected as well.
  if (month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian rule: 2024 and 2000 are leap years and 1900 is not, so February 29 is accepted in
  // 2000 but rejected in 1900.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int last = month == 2 && leap ? 29 : kDays[month - 1];
  return day <= last;
}

std::string monthYear(int year, int month) {
  static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The month is 1–12 once parseDate has accepted it; the year is zero-padded to four digits, so
  // year 5 in May gives "May 0005".
  return fmt::format("{} {:04d}", kMonths[month - 1], year);
}

// printf's %.0f rounds an exact half to the even neighbour.
std::string roundedWhole(double d) {
  char buf[512];
  // 2.5 prints as "2", 3.5 as "4" and 70.4 as "70".
  std::snprintf(buf, sizeof buf, "%.0f", d);
  return buf;
}

}  // namespace

std::string MemberStatusLabel(Code status) {
  // Unknown codes keep the "N (Word)" shape: 7 gives "7 (Unknown)".
  return lookup({{0, "0 (Active)"}, {1, "1 (Disabled)"}}, status, kNumberUnknown);
}

std::string AccountKindLabel(Code kind) {
  return lookup({{0, "real"}, {1, "sandbox"}}, kind, "unknown ({})");
}

std::string OrganizationPurposeLabel(Code purpose) {
  // The fallback has no {}, so every unknown purpose gives the bare word "unknown" without its
  // code.
  return lookup({{0, "production"}, {1, "sandbox"}}, purpose, "unknown");
}

std::string CycleStatusLabel(Code status) {
  // The codes go in steps of ten; a code between them, such as 25, has no pair and gives "25
  // (Unknown)".
  return lookup({{10, "10 (Draft)"},
                 {20, "20 (Active)"},
                 {30, "30 (Sharing)"},
                 {40, "40 (Paused)"},
                 {50, "50 (Completed)"},
                 {60, "60 (Cancelled)"}},
                status, kNumberUnknown);
}

// The same codes as CycleStatusLabel without the number; 25 gives "Unknown (25)".
std::string CycleStatusShort(Code status) {
  return lookup({{10, "Draft"},
                 {20, "Active"},
                 {30, "Sharing"},
                 {40, "Paused"},
                 {50, "Completed"},
                 {60, "Cancelled"}},
                status, kUnknownNumber);
}

std::string CycleTypeLabel(Code type) {
  return lookup({{10, "Company-Wide"}, {20, "Onboarding"}, {30, "Performance Improvement"}}, type,
                kUnknownNumber);
}

std::string ReviewCyclePhaseLabel(Code phase) {
  return lookup({{10, "Individual Reviews"},
                 {20, "Manager Reviews"},
                 {30, "Calibration"},
                 {40, "Sharing"},
                 {50, "Signing"}},
                phase, kUnknownNumber);
}

std::string ReviewTypeLabel(Code type) {
  return lookup({{10, "Self"}, {20, "Peer"}, {30, "Upward"}, {40, "Manager"}}, type,
                kUnknownNumber);
}

std::string ReviewStatusLabel(Code status) {
  // The table has no pair for 40 or 70, so those codes give "40 (Unknown)" and "70 (Unknown)".
  return lookup({{10, "10 (Not Started)"},
                 {20, "20 (Started)"},
                 {30, "30 (Ready)"},
                 {50, "50 (Shared)"},
                 {60, "60 (Signed)"},
                 {80, "80 (Declined)"},
                 {90, "90 (Cancelled)"}},
                status, kNumberUnknown);
}

std::string ReviewStatusShort(Code status) {
  return lookup({{10, "Not Started"},
                 {20, "Started"},
                 {30, "Ready"},
                 {50, "Shared"},
                 {60, "Signed"},
                 {80, "Declined"},
                 {90, "Cancelled"}},
                status, kUnknownNumber);
}

std::string RatingLabel(OptionalCode rating) {
  if (!rating) return "-";
  // A rating outside 1–5 falls back to the bare number, so 0 gives "0".
  return lookup({{1, "1 (Significantly Below)"},
                 {2, "2 (Below Expectations)"},
                 {3, "3 (Meets Expectations)"},
                 {4, "4 (Exceeding Expectations)"},
                 {5, "5 (Significantly Exceeding)"}},
                *rating, "{}");
}

std::string ReviewTaskTypeLabel(Code type) {
  return lookup({{10, "Submit Self Review"},
                 {20, "Submit 360 Review"},
                 {30, "Write Manager Review"},
                 {40, "Share Manager Review"},
                 {50, "Sign Manager Review"}},
                type, kUnknownNumber);
}

std::string ReviewTaskStatusLabel(Code status) {
  return lookup(
      {{10, "Blocked"}, {20, "To Do"}, {30, "In Progress"}, {40, "Done"}, {50, "Cancelled"}},
      status, kUnknownNumber);
}

std::string ReviewTaskBlockedReasonLabel(OptionalCode reason) {
  if (!reason) return "-";
  return lookup({{10, "Cycle Paused"},
                 {20, "Awaiting Review Ready"},
                 {30, "Awaiting Sharing Phase"},
                 {40, "Awaiting Manager Share"}},
                *reason, kUnknownNumber);
}

std::string NineBoxTitle(Code behaviour, Code delivery) {
  static constexpr std::string_view kGrid[3][3] = {
      {"Misfit", "Inconsistent Performer", "Solo Talent"},
      {"Under Performer", "Solid Center", "Key Contributor"},
      {"High Potential", "Team Player", "Star Performer"},
  };
  // Both ratings pick a row and a column of kGrid, so they are range-checked before indexing:
  // behaviour 3 with delivery 1 gives "High Potential", and 0 or 4 in either gives "-".
  if (behaviour < 1 || behaviour > 3 || delivery < 1 || delivery > 3) return "-";
  return std::string(kGrid[behaviour - 1][delivery - 1]);
}

std::string QualityLabel(OptionalCode quality) {
  if (!quality) return "-";
  const Code q = *quality;
  // Chosen by thresholds rather than a table: 5 and above is Excellent, and anything below 2,
  // including 0 and negatives, is Poor, so 7 gives "7 (Excellent)" and 1 gives "1 (Poor)".
  std::string_view word = q >= 5   ? "Excellent"
                          : q == 4 ? "Good"
                          : q == 3 ? "Adequate"
                          : q == 2 ? "Needs Work"
                                   : "Poor";
  return fmt::format("{} ({})", q, word);
}

std::string WordCountLabel(OptionalCode wordCount) {
  return wordCount ? std::to_string(*wordCount) : "-";
}

std::string TaskPriorityLabel(Code priority) {
  // 0 is a real priority here ("None"), distinct from an absent code.
  return lookup({{0, "None"},
                 {10, "Today"},
                 {20, "This Week"},
                 {30, "This Month"},
                 {40, "Next Month"},
                 {50, "Later"}},
                priority, kUnknownNumber);
}

std::string TaskStatusLabel(Code status) {
  return lookup({{0, "Open"}, {1, "In Progress"}, {2, "Done"}}, status, kUnknownNumber);
}

std::string OKRStatusLabel(Code status) {
  return lookup({{0, "Active"}, {1, "Archived"}}, status, kUnknownNumber);
}

std::string ConfidenceLabel(OptionalCode confidence) {
  // The number is printed with a percent sign and is not checked against 0–100.
  return confidence ? fmt::format("{}%", *confidence) : "-";
}

std::string ProgressLabel(std::optional<double> current, std::optional<double> target,
                          std::string_view unit) {
  if (!current || !target) return "-";
  // Both numbers are rounded the same way: current 3.5, target 10 and unit "deals" give "4 / 10
  // deals".
  return roundedWhole(*current) + " / " + roundedWhole(*target) + " " + std::string(unit);
}

std::string FormatOKRCycleTitle(std::string_view start, std::string_view end) {
  int startYear = 0, startMonth = 0, endYear = 0, endMonth = 0;
  // When either text fails the strict form, the raw texts are used: "Q1" with an empty end gives
  // "Q1", and "Q1" with "Q2" gives "Q1 - Q2" with a plain hyphen.
  if (!parseDate(start, startYear, startMonth) || !parseDate(end, endYear, endMonth)) {
    if (start.empty()) return std::string(end);
    if (end.empty()) return std::string(start);
    return std::string(start) + " - " + std::string(end);
  }
  std::string from = monthYear(startYear, startMonth);
  std::string to = monthYear(endYear, endMonth);
  // A start and end in the same month and year collapse to one text, for example "Jan 2025";
  // otherwise the two are joined by an en dash (U+2013).
  if (from == to) return from;
  return from + " \u2013 " + to;
}

std::string SyncStatusLabel(Code status) {
  return lookup(
      {{10, "Queued"}, {20, "Running"}, {30, "Completed"}, {40, "Aborted"}, {50, "Failed"}}, status,
      kUnknownNumber);
}

std::string SyncStatusLabelPtr(OptionalCode status) {
  // An absent status is "-"; a present one goes through SyncStatusLabel's table.
  return status ? SyncStatusLabel(*status) : "-";
}

}  // namespace kt::identity
