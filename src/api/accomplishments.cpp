/*
 * Maps the accomplishments parameter and record types to their JSON keys and defines each call to
 * the platform's accomplishments endpoints. Each jsonFields builds its key table once in a
 * function-local static and returns the same reference on every call. Each operation is one POST
 * through self(*this).post with a typed envelope: an organization-scoped path that contains a
 * :organization_id placeholder, that placeholder's name, the caller's organizationID, and the
 * parameter record. The first template argument picks the answer shape: a list envelope of
 * entries, a single entry, a category breakdown, or a timeseries.
 */
#include "api/accomplishments.h"

#include "api/client.h"

namespace kt::api {

const json::Fields& GetEntryParams::jsonFields() {
  using R = GetEntryParams;
  // The entry ID is the only key, and it is always written.
  static const json::Fields f = json::fields(json::field<&R::EntryID>("entry_id"));
  return f;
}

const json::Fields& CreateEntryParams::jsonFields() {
  using R = CreateEntryParams;
  // content, entry_date and member_id are always written, while category, skip_enrichment and
  // title carry json::omitEmpty.
  static const json::Fields f =
      json::fields(json::field<&R::Content>("content"), json::field<&R::EntryDate>("entry_date"),
                   json::field<&R::MemberID>("member_id"),
                   json::field<&R::Category>("category", json::omitEmpty),
                   json::field<&R::SkipEnrichment>("skip_enrichment", json::omitEmpty),
                   json::field<&R::Title>("title", json::omitEmpty));
  return f;
}

const json::Fields& UpdateEntryParams::jsonFields() {
  using R = UpdateEntryParams;
  // Only entry_id lacks json::omitEmpty, so an update can carry the ID with any subset of the
  // other four keys.
  static const json::Fields f = json::fields(
      json::field<&R::EntryID>("entry_id"), json::field<&R::Category>("category", json::omitEmpty),
      json::field<&R::Content>("content", json::omitEmpty),
      json::field<&R::EntryDate>("entry_date", json::omitEmpty),
      json::field<&R::Title>("title", json::omitEmpty));
  return f;
}

const json::Fields& GetEntryCountByCategoryForDateRangeParams::jsonFields() {
  using R = GetEntryCountByCategoryForDateRangeParams;
  // member_ids is a list; start_date and end_date bound the range, and all three are always
  // written.
  static const json::Fields f =
      json::fields(json::field<&R::EndDate>("end_date"), json::field<&R::MemberIds>("member_ids"),
                   json::field<&R::StartDate>("start_date"));
  return f;
}

const json::Fields& ListEntriesForMemberParams::jsonFields() {
  using R = ListEntriesForMemberParams;
  // ListParams is included through json::embed with no key of its own, and member_id sits beside
  // it.
  static const json::Fields f =
      json::fields(json::embed<&R::ListParams>(), json::field<&R::MemberID>("member_id"));
  return f;
}

const json::Fields& EntryMeta::jsonFields() {
  using R = EntryMeta;
  // None of the twelve keys carries json::omitEmpty, so every key is written even when its value
  // is empty.
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::EntryID>("entry_id"), json::field<&R::EntryQuality>("entry_quality"),
      json::field<&R::EntryWordCount>("entry_word_count"),
      json::field<&R::MatchedActivities>("matched_activities"),
      json::field<&R::MatchedResponsibilities>("matched_responsibilities"),
      json::field<&R::MatchedTechnicalCompetencies>("matched_technical_competencies"),
      json::field<&R::MatchedMeasuresOfSuccess>("matched_measures_of_success"),
      json::field<&R::EnrichmentStatus>("enrichment_status"),
      json::field<&R::EnrichmentJobTitle>("enrichment_job_title"),
      json::field<&R::EnrichedAt>("enriched_at"));
  return f;
}

const json::Fields& Entry::jsonFields() {
  using R = Entry;
  // meta is the only key with json::omitEmpty; the other nine keys are always written.
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::MemberID>("member_id"), json::field<&R::Title>("title"),
      json::field<&R::Content>("content"), json::field<&R::Category>("category"),
      json::field<&R::EntryDate>("entry_date"), json::field<&R::InsertedAt>("inserted_at"),
      json::field<&R::UpdatedAt>("updated_at"), json::field<&R::Meta>("meta", json::omitEmpty));
  return f;
}

const json::Fields& CategoryBreakdown::jsonFields() {
  using R = CategoryBreakdown;
  // A chart-shaped answer with two keys, labels and series, used by both count-by-category and
  // count-by-quality.
  static const json::Fields f =
      json::fields(json::field<&R::Labels>("labels"), json::field<&R::Series>("series"));
  return f;
}

// ---- operations ----------------------------------------------------------------

Result<APIListResponse<Entry>> AccomplishmentsOperations::ListEntriesForMember(
    std::string_view organizationID, const ListEntriesForMemberParams& params) const {
  // The only operation here that expects the list envelope; its parameters include the embedded
  // ListParams.
  return self(*this).post<APIListResponse<Entry>>(
      "v1/o/:organization_id/accomplishments/list-entries-for-member", "organization_id",
      organizationID, params);
}

Result<APIResponse<Entry>> AccomplishmentsOperations::GetEntry(std::string_view organizationID,
                                                               const GetEntryParams& params) const {
  return self(*this).post<APIResponse<Entry>>("v1/o/:organization_id/accomplishments/get-entry",
                                              "organization_id", organizationID, params);
}

Result<APIResponse<Entry>> AccomplishmentsOperations::CreateEntry(
    std::string_view organizationID, const CreateEntryParams& params) const {
  return self(*this).post<APIResponse<Entry>>("v1/o/:organization_id/accomplishments/create-entry",
                                              "organization_id", organizationID, params);
}

Result<APIResponse<Entry>> AccomplishmentsOperations::UpdateEntry(
    std::string_view organizationID, const UpdateEntryParams& params) const {
  return self(*this).post<APIResponse<Entry>>("v1/o/:organization_id/accomplishments/update-entry",
                                              "organization_id", organizationID, params);
}

// Deleting also answers with a single-entry envelope, decoded as an Entry like get, create and
// update.
Result<APIResponse<Entry>> AccomplishmentsOperations::DeleteEntry(
    std::string_view organizationID, const DeleteEntryParams& params) const {
  return self(*this).post<APIResponse<Entry>>("v1/o/:organization_id/accomplishments/delete-entry",
                                              "organization_id", organizationID, params);
}

Result<APIResponse<Entry>> AccomplishmentsOperations::EnrichEntry(
    std::string_view organizationID, const EnrichEntryParams& params) const {
  return self(*this).post<APIResponse<Entry>>("v1/o/:organization_id/accomplishments/enrich-entry",
                                              "organization_id", organizationID, params);
}

Result<APIResponse<CategoryBreakdown>>
AccomplishmentsOperations::GetEntryCountByCategoryForDateRange(
    std::string_view organizationID,
    const GetEntryCountByCategoryForDateRangeParams& params) const {
  // Counts for the requested member IDs and date range, answered as labels and series in a
  // CategoryBreakdown.
  return self(*this).post<APIResponse<CategoryBreakdown>>(
      "v1/o/:organization_id/accomplishments/get-entry-count-by-category-for-date-range",
      "organization_id", organizationID, params);
}

Result<APIResponse<CategoryBreakdown>>
AccomplishmentsOperations::GetEntryCountByQualityForDateRange(
    std::string_view organizationID, const GetEntryCountByQualityForDateRangeParams& params) const {
  // Same answer type as the category count, read from the quality endpoint.
  return self(*this).post<APIResponse<CategoryBreakdown>>(
      "v1/o/:organization_id/accomplishments/get-entry-count-by-quality-for-date-range",
      "organization_id", organizationID, params);
}

Result<APIResponse<Timeseries>> AccomplishmentsOperations::GetEntryCountByDayOfWeek(
    std::string_view organizationID, const GetEntryCountByDayOfWeekParams& params) const {
  // The only operation here that answers with a Timeseries instead of entries or a breakdown.
  return self(*this).post<APIResponse<Timeseries>>(
      "v1/o/:organization_id/accomplishments/get-entry-count-by-day-of-week", "organization_id",
      organizationID, params);
}

}  // namespace kt::api
