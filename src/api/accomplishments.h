/*
 * Declares the request records, answer records and operation signatures for the accomplishment
 * journal: entry lookup, creation, update, deletion, AI enrichment and three date-range counts.
 * Each record exposes a static jsonFields() table, the key map the client core uses to encode a
 * request body or decode an answer envelope. AccomplishmentsOperations is one of Client's bases,
 * so its methods are called on a Client. Several operations reuse one params type through aliases,
 * so a key added to a shared struct is sent by every operation using it.
 */
#pragma once
// The accomplishment journal, its AI enrichment and its insight counts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/common.h"

namespace kt::api {

// One record names the entry for get, delete and enrich, so any key added here travels with all
// three requests.
struct GetEntryParams {
  std::string EntryID{};
  static const json::Fields& jsonFields();
};
using DeleteEntryParams = GetEntryParams;
using EnrichEntryParams = GetEntryParams;

struct CreateEntryParams {
  std::string Content{};
  std::string EntryDate{};
  std::string MemberID{};
  std::string Category{};
  bool SkipEnrichment = false;
  std::string Title{};
  static const json::Fields& jsonFields();
};

struct UpdateEntryParams {
  std::string EntryID{};
  std::string Category{};
  std::string Content{};
  std::string EntryDate{};
  std::string Title{};
  static const json::Fields& jsonFields();
};

// The three entry counts take the same body; member_ids is null when never set.
struct GetEntryCountByCategoryForDateRangeParams {
  std::string EndDate{};
  // An engaged but empty vector is a different value from nullopt, so clearing the filter means
  // resetting the optional, not emptying the list.
  std::optional<std::vector<std::string>> MemberIds{};
  std::string StartDate{};
  static const json::Fields& jsonFields();
};
using GetEntryCountByQualityForDateRangeParams = GetEntryCountByCategoryForDateRangeParams;
using GetEntryCountByDayOfWeekParams = GetEntryCountByCategoryForDateRangeParams;

struct ListEntriesForMemberParams {
  // Carries filters, ordering and paging, with the member named in its own key next to it.
  api::ListParams ListParams{};
  std::string MemberID{};
  static const json::Fields& jsonFields();
};

// ---- records ------------------------------------------------------------------

// The AI enrichment of an entry. Its lists keep null apart from [].
struct EntryMeta {
  std::string ID{};
  std::string OrganizationID{};
  std::string EntryID{};
  // Optional, so a missing score stays apart from a score of 0, and likewise for the word count
  // below.
  std::optional<std::int64_t> EntryQuality{};
  std::optional<std::int64_t> EntryWordCount{};
  std::optional<std::vector<std::string>> MatchedActivities{};
  std::optional<std::vector<std::string>> MatchedResponsibilities{};
  std::optional<std::vector<std::string>> MatchedTechnicalCompetencies{};
  std::optional<std::vector<std::string>> MatchedMeasuresOfSuccess{};
  // A plain integer defaulting to 0, unlike the optional fields around it, so a missing status
  // reads the same as 0.
  std::int64_t EnrichmentStatus = 0;
  std::optional<std::string> EnrichmentJobTitle{};
  std::optional<std::string> EnrichedAt{};
  static const json::Fields& jsonFields();
};

struct Entry {
  std::string ID{};
  std::string OrganizationID{};
  std::string MemberID{};
  std::string Title{};
  std::string Content{};
  std::string Category{};
  std::string EntryDate{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  // nullopt means no enrichment record was read with the entry.
  std::optional<EntryMeta> Meta{};
  static const json::Fields& jsonFields();
};

// Chart data: labels and named data series (any JSON values).
struct CategoryBreakdown {
  std::optional<std::vector<std::string>> Labels{};
  // Series values are arbitrary JSON, so callers must check each value's type before use.
  std::optional<json::Object> Series{};
  static const json::Fields& jsonFields();
};
using Timeseries = CategoryBreakdown;

// The organization ID is passed apart from the body record in every method, and each returns the
// decoded envelope or the error.
class AccomplishmentsOperations {
 public:
  Result<APIListResponse<Entry>> ListEntriesForMember(
      std::string_view organizationID, const ListEntriesForMemberParams& params) const;
  Result<APIResponse<Entry>> GetEntry(std::string_view organizationID,
                                      const GetEntryParams& params) const;
  Result<APIResponse<Entry>> CreateEntry(std::string_view organizationID,
                                         const CreateEntryParams& params) const;
  Result<APIResponse<Entry>> UpdateEntry(std::string_view organizationID,
                                         const UpdateEntryParams& params) const;
  Result<APIResponse<Entry>> DeleteEntry(std::string_view organizationID,
                                         const DeleteEntryParams& params) const;
  Result<APIResponse<Entry>> EnrichEntry(std::string_view organizationID,
                                         const EnrichEntryParams& params) const;
  // The category and quality counts return CategoryBreakdown; the day-of-week count returns
  // Timeseries, which is the same type under another name.
  Result<APIResponse<CategoryBreakdown>> GetEntryCountByCategoryForDateRange(
      std::string_view organizationID,
      const GetEntryCountByCategoryForDateRangeParams& params) const;
  Result<APIResponse<CategoryBreakdown>> GetEntryCountByQualityForDateRange(
      std::string_view organizationID,
      const GetEntryCountByQualityForDateRangeParams& params) const;
  Result<APIResponse<Timeseries>> GetEntryCountByDayOfWeek(
      std::string_view organizationID, const GetEntryCountByDayOfWeekParams& params) const;
};

}  // namespace kt::api
