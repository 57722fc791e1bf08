/*
 * Checks the label helpers that turn numeric codes into display text: code tables with their
 * unknown fallbacks, record getters, optional codes, nine-box titles, progress rounding and OKR
 * cycle titles. Each table lists known codes next to unknown ones, because the fallback shape
 * differs by function: "7 (Unknown)", "unknown (2)", a bare "unknown", or "Unknown (70)".
 */
#include "identity/labels.h"

#include "identity/identity.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kt::identity {
namespace {

struct CodeCase {
  Code code;
  std::string want;
};

// Pairs each function with its name for failure messages; std::function lets every Code-to-string
// function share one loop.
struct LabelTable {
  const char* name;
  std::function<std::string(Code)> fn;
  std::vector<CodeCase> cases;
};

// Unknown codes include gaps between known ones, such as 40 and 70 for ReviewStatusLabel, and
// negative values such as -1 and -5, not only values past the end. Long forms put the number first
// and the word in brackets, and short forms reverse that for unknown codes.
TEST(Labels, CodeTablesWithFallbacks) {
  const std::vector<LabelTable> tables = {
      {"MemberStatusLabel",
       MemberStatusLabel,
       {{0, "0 (Active)"}, {1, "1 (Disabled)"}, {7, "7 (Unknown)"}, {-1, "-1 (Unknown)"}}},
      {"AccountKindLabel", AccountKindLabel, {{0, "real"}, {1, "sandbox"}, {2, "unknown (2)"}}},
      {"OrganizationPurposeLabel",
       OrganizationPurposeLabel,
       {{0, "production"}, {1, "sandbox"}, {5, "unknown"}}},
      {"CycleStatusLabel",
       CycleStatusLabel,
       {{10, "10 (Draft)"},
        {20, "20 (Active)"},
        {30, "30 (Sharing)"},
        {40, "40 (Paused)"},
        {50, "50 (Completed)"},
        {60, "60 (Cancelled)"},
        {70, "70 (Unknown)"}}},
      {"CycleStatusShort",
       CycleStatusShort,
       {{10, "Draft"},
        {20, "Active"},
        {30, "Sharing"},
        {40, "Paused"},
        {50, "Completed"},
        {60, "Cancelled"},
        {70, "Unknown (70)"}}},
      {"CycleTypeLabel",
       CycleTypeLabel,
       {{10, "Company-Wide"},
        {20, "Onboarding"},
        {30, "Performance Improvement"},
        {0, "Unknown (0)"}}},
      {"ReviewCyclePhaseLabel",
       ReviewCyclePhaseLabel,
       {{10, "Individual Reviews"},
        {20, "Manager Reviews"},
        {30, "Calibration"},
        {40, "Sharing"},
        {50, "Signing"},
        {60, "Unknown (60)"}}},
      {"ReviewTypeLabel",
       ReviewTypeLabel,
       {{10, "Self"}, {20, "Peer"}, {30, "Upward"}, {40, "Manager"}, {50, "Unknown (50)"}}},
      {"ReviewStatusLabel",
       ReviewStatusLabel,
       {{10, "10 (Not Started)"},
        {20, "20 (Started)"},
        {30, "30 (Ready)"},
        {40, "40 (Unknown)"},
        {50, "50 (Shared)"},
        {60, "60 (Signed)"},
        {70, "70 (Unknown)"},
        {80, "80 (Declined)"},
        {90, "90 (Cancelled)"}}},
      {"ReviewStatusShort",
       ReviewStatusShort,
       {{10, "Not Started"},
        {20, "Started"},
        {30, "Ready"},
        {40, "Unknown (40)"},
        {50, "Shared"},
        {60, "Signed"},
        {80, "Declined"},
        {90, "Cancelled"}}},
      {"ReviewTaskTypeLabel",
       ReviewTaskTypeLabel,
       {{10, "Submit Self Review"},
        {20, "Submit 360 Review"},
        {30, "Write Manager Review"},
        {40, "Share Manager Review"},
        {50, "Sign Manager Review"},
        {60, "Unknown (60)"}}},
      {"ReviewTaskStatusLabel",
       ReviewTaskStatusLabel,
       {{10, "Blocked"},
        {20, "To Do"},
        {30, "In Progress"},
        {40, "Done"},
        {50, "Cancelled"},
        {0, "Unknown (0)"}}},
      {"TaskPriorityLabel",
       TaskPriorityLabel,
       {{0, "None"},
        {10, "Today"},
        {20, "This Week"},
        {30, "This Month"},
        {40, "Next Month"},
        {50, "Later"},
        {5, "Unknown (5)"}}},
      {"TaskStatusLabel",
       TaskStatusLabel,
       {{0, "Open"}, {1, "In Progress"}, {2, "Done"}, {3, "Unknown (3)"}}},
      {"OKRStatusLabel", OKRStatusLabel, {{0, "Active"}, {1, "Archived"}, {2, "Unknown (2)"}}},
      {"SyncStatusLabel",
       SyncStatusLabel,
       {{10, "Queued"},
        {20, "Running"},
        {30, "Completed"},
        {40, "Aborted"},
        {50, "Failed"},
        {-5, "Unknown (-5)"}}},
  };
  for (const auto& t : tables) {
    for (const auto& c : t.cases) EXPECT_EQ(t.fn(c.code), c.want) << t.name << " " << c.code;
  }
}

// Each getter gives what the matching free function gives for its field: status 7 reads "7
// (Unknown)", and a default Organization, purpose 0, reads "production".
TEST(Labels, RecordGetters) {
  Member m;
  m.Status = 7;
  EXPECT_EQ(m.StatusLabel(), "7 (Unknown)");
  Account a;
  a.Kind = 1;
  EXPECT_EQ(a.KindLabel(), "sandbox");
  Organization o;
  EXPECT_EQ(o.PurposeLabel(), "production");
}

// An absent code gives "-" for every function here. RatingLabel names only 1 to 5, and 0 and 6
// come out as bare numbers. QualityLabel works in bands: 7 and 5 are both Excellent, and 1, 0 and
// -3 are all Poor. ConfidenceLabel appends a percent sign, and SyncStatusLabelPtr words codes as
// SyncStatusLabel does.
TEST(Labels, OptionalCodes) {
  struct Case {
    const char* name;
    std::function<std::string(OptionalCode)> fn;
    OptionalCode code;
    std::string want;
  } cases[] = {
      {"RatingLabel", RatingLabel, std::nullopt, "-"},
      {"RatingLabel", RatingLabel, 0, "0"},
      {"RatingLabel", RatingLabel, 1, "1 (Significantly Below)"},
      {"RatingLabel", RatingLabel, 2, "2 (Below Expectations)"},
      {"RatingLabel", RatingLabel, 3, "3 (Meets Expectations)"},
      {"RatingLabel", RatingLabel, 4, "4 (Exceeding Expectations)"},
      {"RatingLabel", RatingLabel, 5, "5 (Significantly Exceeding)"},
      {"RatingLabel", RatingLabel, 6, "6"},
      {"ReviewTaskBlockedReasonLabel", ReviewTaskBlockedReasonLabel, std::nullopt, "-"},
      {"ReviewTaskBlockedReasonLabel", ReviewTaskBlockedReasonLabel, 10, "Cycle Paused"},
      {"ReviewTaskBlockedReasonLabel", ReviewTaskBlockedReasonLabel, 20, "Awaiting Review Ready"},
      {"ReviewTaskBlockedReasonLabel", ReviewTaskBlockedReasonLabel, 30, "Awaiting Sharing Phase"},
      {"ReviewTaskBlockedReasonLabel", ReviewTaskBlockedReasonLabel, 40, "Awaiting Manager Share"},
      {"ReviewTaskBlockedReasonLabel", ReviewTaskBlockedReasonLabel, 50, "Unknown (50)"},
      {"QualityLabel", QualityLabel, std::nullopt, "-"},
      {"QualityLabel", QualityLabel, 7, "7 (Excellent)"},
      {"QualityLabel", QualityLabel, 5, "5 (Excellent)"},
      {"QualityLabel", QualityLabel, 4, "4 (Good)"},
      {"QualityLabel", QualityLabel, 3, "3 (Adequate)"},
      {"QualityLabel", QualityLabel, 2, "2 (Needs Work)"},
      {"QualityLabel", QualityLabel, 1, "1 (Poor)"},
      {"QualityLabel", QualityLabel, 0, "0 (Poor)"},
      {"QualityLabel", QualityLabel, -3, "-3 (Poor)"},
      {"WordCountLabel", WordCountLabel, std::nullopt, "-"},
      {"WordCountLabel", WordCountLabel, 0, "0"},
      {"WordCountLabel", WordCountLabel, 120, "120"},
      {"ConfidenceLabel", ConfidenceLabel, std::nullopt, "-"},
      {"ConfidenceLabel", ConfidenceLabel, 0, "0%"},
      {"ConfidenceLabel", ConfidenceLabel, 70, "70%"},
      {"SyncStatusLabelPtr", SyncStatusLabelPtr, std::nullopt, "-"},
      {"SyncStatusLabelPtr", SyncStatusLabelPtr, 30, "Completed"},
      {"SyncStatusLabelPtr", SyncStatusLabelPtr, 31, "Unknown (31)"},
  };
  for (const auto& c : cases) {
    // Prints the code, or "-" when it is absent, beside the function name.
    EXPECT_EQ(c.fn(c.code), c.want) << c.name << " " << (c.code ? std::to_string(*c.code) : "-");
  }
}

// Both arguments count from 1: the first chooses the row of the grid and the second the column.
// Zero, a negative value or anything above 3 on either side gives "-".
TEST(Labels, NineBoxTitle) {
  const char* grid[3][3] = {
      {"Misfit", "Inconsistent Performer", "Solo Talent"},
      {"Under Performer", "Solid Center", "Key Contributor"},
      {"High Potential", "Team Player", "Star Performer"},
  };
  for (int b = 1; b <= 3; ++b) {
    for (int d = 1; d <= 3; ++d) EXPECT_EQ(NineBoxTitle(b, d), grid[b - 1][d - 1]) << b << d;
  }
  // Swapping the arguments changes the title, so callers must keep their order.
  EXPECT_EQ(NineBoxTitle(1, 3), "Solo Talent");
  EXPECT_EQ(NineBoxTitle(3, 1), "High Potential");
  for (auto [b, d] : {std::pair<Code, Code>{0, 1}, {4, 2}, {10, 1}, {1, 11}, {-1, 2}}) {
    EXPECT_EQ(NineBoxTitle(b, d), "-") << b << "-" << d;
  }
}

// Both numbers are rounded to the nearest whole number, with ties going to the even one: 2.5 gives
// 2 and 3.5 gives 4. 2.51 and 9.49 are not ties, so they give 3 and 9. The unit follows one blank
// even when it is empty, and a missing value on either side gives "-".
TEST(Labels, ProgressLabelRoundsHalfToEven) {
  EXPECT_EQ(ProgressLabel(2.5, 10, "km"), "2 / 10 km");
  EXPECT_EQ(ProgressLabel(3.5, 10, "km"), "4 / 10 km");
  EXPECT_EQ(ProgressLabel(2.51, 9.49, "%"), "3 / 9 %");
  EXPECT_EQ(ProgressLabel(0, 100, ""), "0 / 100 ");
  EXPECT_EQ(ProgressLabel(std::nullopt, 10, "km"), "-");
  EXPECT_EQ(ProgressLabel(1, std::nullopt, "km"), "-");
}

// Two valid YYYY-MM-DD dates become month names and years joined by an en dash, or a single month
// when both fall in the same month and year. Anything else is printed raw and joined by " - ": a
// one-digit month, a day past the month's end (29 February passes in 2024 but not 2025), month 13,
// a time part or a leading blank. An empty side leaves the other as given.
TEST(Labels, FormatOKRCycleTitle) {
  struct Case {
    std::string start, end, want;
  } cases[] = {
      {"2025-01-01", "2025-03-31", "Jan 2025 \u2013 Mar 2025"},
      {"2025-01-01", "2025-01-31", "Jan 2025"},
      {"2024-11-01", "2025-12-31", "Nov 2024 \u2013 Dec 2025"},
      {"2024-02-29", "2024-03-01", "Feb 2024 \u2013 Mar 2024"},
      {"2025-1-1", "2025-03-31", "2025-1-1 - 2025-03-31"},
      {"2025-02-30", "2025-03-31", "2025-02-30 - 2025-03-31"},
      {"2025-02-29", "2025-03-31", "2025-02-29 - 2025-03-31"},
      {"2025-13-01", "2025-03-31", "2025-13-01 - 2025-03-31"},
      {"2025-01-01T00:00:00Z", "2025-03-31", "2025-01-01T00:00:00Z - 2025-03-31"},
      {" 2025-01-01", "2025-03-31", " 2025-01-01 - 2025-03-31"},
      {"", "2025-03-31", "2025-03-31"},
      {"2025-01-01", "", "2025-01-01"},
      {"", "", ""},
      {"soon", "", "soon"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatOKRCycleTitle(c.start, c.end), c.want) << c.start << " | " << c.end;
  }
}

}  // namespace
}  // namespace kt::identity
