#pragma once
// Words for the platform's numeric codes. Every function gives a text for every
// input: a code outside its table gives a fallback that names the code, and an
// absent optional code gives "-".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kt::identity {

using Code = std::int64_t;
using OptionalCode = std::optional<std::int64_t>;

// People and organizations (the record getters of the identity model use these).
std::string MemberStatusLabel(Code status);          // "0 (Active)"; "%d (Unknown)"
std::string AccountKindLabel(Code kind);             // "real"; "unknown (%d)"
std::string OrganizationPurposeLabel(Code purpose);  // "production"; "unknown"

// Review cycles.
std::string CycleStatusLabel(Code status);  // "10 (Draft)"; "%d (Unknown)"
std::string CycleStatusShort(Code status);  // "Draft"; "Unknown (%d)"
std::string CycleTypeLabel(Code type);      // "Company-Wide"; "Unknown (%d)"
std::string ReviewCyclePhaseLabel(Code phase);

// Reviews.
std::string ReviewTypeLabel(Code type);
std::string ReviewStatusLabel(Code status);    // "10 (Not Started)"; "%d (Unknown)"
std::string ReviewStatusShort(Code status);    // "Not Started"; "Unknown (%d)"
std::string RatingLabel(OptionalCode rating);  // "3 (Meets Expectations)"; "%d"
std::string ReviewTaskTypeLabel(Code type);
std::string ReviewTaskStatusLabel(Code status);
std::string ReviewTaskBlockedReasonLabel(OptionalCode reason);

// The nine-box cell of a behaviour and a delivery rating (1 to 3 each), or "-".
std::string NineBoxTitle(Code behaviour, Code delivery);

// Accomplishments.
std::string QualityLabel(OptionalCode quality);      // "4 (Good)"
std::string WordCountLabel(OptionalCode wordCount);  // the count in decimal

// Tasks.
std::string TaskPriorityLabel(Code priority);  // "None", "Today", ...
std::string TaskStatusLabel(Code status);      // "Open", "In Progress", "Done"

// OKR cycles, themes and objectives share one status table.
std::string OKRStatusLabel(Code status);               // "Active", "Archived"
std::string ConfidenceLabel(OptionalCode confidence);  // "70%"
// "%.0f / %.0f %s" with both numbers rounded half to even; "-" when either is absent.
std::string ProgressLabel(std::optional<double> current, std::optional<double> target,
                          std::string_view unit);
// "Jan 2025 – Mar 2025" from two YYYY-MM-DD dates; raw texts when either does
// not read as a date.
std::string FormatOKRCycleTitle(std::string_view start, std::string_view end);

// HRIS synchronization.
std::string SyncStatusLabel(Code status);
std::string SyncStatusLabelPtr(OptionalCode status);

}  // namespace kt::identity
