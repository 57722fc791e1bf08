/*
 * Maps each OKR request and record type to its JSON keys and sends the OKR requests to the
 * platform. Each jsonFields builds its table once, in a function-local static, and returns a
 * reference to that same table on every later call, so the table outlives any request that reads
 * it. Each operation posts its params to a path under v1/o/:organization_id/okrs/, naming the
 * organization_id segment and passing the caller's ID for it. It then returns post's Result as is,
 * typed as APIResponse for one record or APIListResponse for a list. Params types that are aliases
 * of one another share one table, so their operations send the same keys and differ only in path.
 */
#include "api/okrs.h"

#include "api/client.h"

namespace kt::api {

// cycle_id has no omitEmpty, so it is written even when CycleID is empty. GetCycleParams also
// serves ArchiveCycleParams and UnarchiveCycleParams, so fetching, archiving and unarchiving a
// cycle all send this one key.
const json::Fields& GetCycleParams::jsonFields() {
  using R = GetCycleParams;
  // C++ runs a function-local static's initializer once, on the first call, even when several
  // threads call at the same time; later calls skip it and reuse the object.
  static const json::Fields f = json::fields(json::field<&R::CycleID>("cycle_id"));
  return f;
}

// Unarchiving a theme reuses this table through UnarchiveThemeParams. Archiving has a table of its
// own, because it also sends a strategy.
const json::Fields& GetThemeParams::jsonFields() {
  using R = GetThemeParams;
  static const json::Fields f = json::fields(json::field<&R::ThemeID>("theme_id"));
  return f;
}

// GetOKRParams also serves the archive, unarchive and delete calls, so each of those sends only
// okr_id.
const json::Fields& GetOKRParams::jsonFields() {
  using R = GetOKRParams;
  static const json::Fields f = json::fields(json::field<&R::OKRID>("okr_id"));
  return f;
}

// Fetching a check-in needs only its own ID. Archiving one uses ArchiveCheckInParams, which also
// sends okr_id.
const json::Fields& GetCheckInParams::jsonFields() {
  using R = GetCheckInParams;
  static const json::Fields f = json::fields(json::field<&R::CheckInID>("check_in_id"));
  return f;
}

// Neither ID is marked omitEmpty, so both keys go out even when a string is empty.
const json::Fields& DeleteKeyResultParams::jsonFields() {
  using R = DeleteKeyResultParams;
  static const json::Fields f =
      json::fields(json::field<&R::KeyResultID>("key_result_id"), json::field<&R::OKRID>("okr_id"));
  return f;
}

// Same shape as the key-result delete body: the item's ID beside the OKR it belongs to, both
// always written.
const json::Fields& ArchiveCheckInParams::jsonFields() {
  using R = ArchiveCheckInParams;
  static const json::Fields f =
      json::fields(json::field<&R::CheckInID>("check_in_id"), json::field<&R::OKRID>("okr_id"));
  return f;
}

// Both dates are plain strings written as given; nothing here checks their format or that start
// comes before end.
const json::Fields& CreateCycleParams::jsonFields() {
  using R = CreateCycleParams;
  static const json::Fields f =
      json::fields(json::field<&R::EndDate>("end_date"), json::field<&R::StartDate>("start_date"));
  return f;
}

// Only cycle_id must be sent. The two dates are marked omitEmpty, so a request with CycleID and
// EndDate set and StartDate left empty can go out with just cycle_id and end_date.
const json::Fields& UpdateCycleParams::jsonFields() {
  using R = UpdateCycleParams;
  static const json::Fields f = json::fields(
      json::field<&R::CycleID>("cycle_id"), json::field<&R::EndDate>("end_date", json::omitEmpty),
      json::field<&R::StartDate>("start_date", json::omitEmpty));
  return f;
}

// cycle_id and title are always written. Position is an optional, so a set value goes out even
// when it is 0, while nullopt drops the key. For example, Position = 0 sends "position": 0, but a
// default-built struct sends no position at all.
const json::Fields& CreateThemeParams::jsonFields() {
  using R = CreateThemeParams;
  static const json::Fields f =
      json::fields(json::field<&R::CycleID>("cycle_id"), json::field<&R::Title>("title"),
                   json::field<&R::Description>("description", json::omitEmpty),
                   json::field<&R::OrganizationUnitID>("organization_unit_id", json::omitEmpty),
                   json::field<&R::OwnerMemberID>("owner_member_id", json::omitEmpty),
                   json::field<&R::Position>("position", json::omitEmpty));
  return f;
}

// Only theme_id is written unconditionally. Unlike in the create table, title is marked omitEmpty
// here, so an update can leave the title out.
const json::Fields& UpdateThemeParams::jsonFields() {
  using R = UpdateThemeParams;
  static const json::Fields f =
      json::fields(json::field<&R::ThemeID>("theme_id"),
                   json::field<&R::Description>("description", json::omitEmpty),
                   json::field<&R::OrganizationUnitID>("organization_unit_id", json::omitEmpty),
                   json::field<&R::OwnerMemberID>("owner_member_id", json::omitEmpty),
                   json::field<&R::Position>("position", json::omitEmpty),
                   json::field<&R::Title>("title", json::omitEmpty));
  return f;
}

// strategy and theme_id are always written. new_theme_id is marked omitEmpty, so the caller can
// leave NewThemeID empty.
const json::Fields& ArchiveThemeParams::jsonFields() {
  using R = ArchiveThemeParams;
  static const json::Fields f =
      json::fields(json::field<&R::Strategy>("strategy"), json::field<&R::ThemeID>("theme_id"),
                   json::field<&R::NewThemeID>("new_theme_id", json::omitEmpty));
  return f;
}

// cycle_id and statement are always written. theme_id is optional here, so an OKR can be created
// with no theme key in the body.
const json::Fields& CreateOKRParams::jsonFields() {
  using R = CreateOKRParams;
  static const json::Fields f =
      json::fields(json::field<&R::CycleID>("cycle_id"), json::field<&R::Statement>("statement"),
                   json::field<&R::Description>("description", json::omitEmpty),
                   json::field<&R::OrganizationUnitID>("organization_unit_id", json::omitEmpty),
                   json::field<&R::OwnerMemberID>("owner_member_id", json::omitEmpty),
                   json::field<&R::Position>("position", json::omitEmpty),
                   json::field<&R::ThemeID>("theme_id", json::omitEmpty));
  return f;
}

// This table lists no owner_member_id, which matches UpdateOKRParams having no such field. Only
// okr_id is always written.
const json::Fields& UpdateOKRParams::jsonFields() {
  using R = UpdateOKRParams;
  static const json::Fields f =
      json::fields(json::field<&R::OKRID>("okr_id"),
                   json::field<&R::Description>("description", json::omitEmpty),
                   json::field<&R::OrganizationUnitID>("organization_unit_id", json::omitEmpty),
                   json::field<&R::Position>("position", json::omitEmpty),
                   json::field<&R::Statement>("statement", json::omitEmpty),
                   json::field<&R::ThemeID>("theme_id", json::omitEmpty));
  return f;
}

// target_value and type carry no omitEmpty and are plain integers, so 0 is sent as 0. start_value
// and position are optionals, so leaving them unset drops the key, while setting StartValue = 0
// sends "start_value": 0.
const json::Fields& AddKeyResultParams::jsonFields() {
  using R = AddKeyResultParams;
  static const json::Fields f =
      json::fields(json::field<&R::OKRID>("okr_id"), json::field<&R::TargetValue>("target_value"),
                   json::field<&R::Title>("title"), json::field<&R::Type>("type"),
                   json::field<&R::Position>("position", json::omitEmpty),
                   json::field<&R::StartValue>("start_value", json::omitEmpty),
                   json::field<&R::Unit>("unit", json::omitEmpty));
  return f;
}

// key_result_id and okr_id are always written. position, start_value and target_value are
// optionals: nullopt drops the key and a set 0 is sent. Title, type and unit are marked omitEmpty
// on plain values, so Type has no unset state apart from its value.
const json::Fields& UpdateKeyResultParams::jsonFields() {
  using R = UpdateKeyResultParams;
  static const json::Fields f =
      json::fields(json::field<&R::KeyResultID>("key_result_id"), json::field<&R::OKRID>("okr_id"),
                   json::field<&R::Position>("position", json::omitEmpty),
                   json::field<&R::StartValue>("start_value", json::omitEmpty),
                   json::field<&R::TargetValue>("target_value", json::omitEmpty),
                   json::field<&R::Title>("title", json::omitEmpty),
                   json::field<&R::Type>("type", json::omitEmpty),
                   json::field<&R::Unit>("unit", json::omitEmpty));
  return f;
}

// member_ids has no omitEmpty, so the key is present in every request.
// RemoveOKRCollaboratorsParams is the same type, so adding and removing collaborators send
// identical bodies to different paths.
const json::Fields& AddOKRCollaboratorsParams::jsonFields() {
  using R = AddOKRCollaboratorsParams;
  static const json::Fields f =
      json::fields(json::field<&R::MemberIds>("member_ids"), json::field<&R::OKRID>("okr_id"));
  return f;
}

// confidence is always written, so a default-built struct sends 0. key_result_updates and okr_id
// are written too. Only note is marked omitEmpty.
const json::Fields& CreateCheckInParams::jsonFields() {
  using R = CreateCheckInParams;
  static const json::Fields f = json::fields(
      json::field<&R::Confidence>("confidence"),
      json::field<&R::KeyResultUpdates>("key_result_updates"), json::field<&R::OKRID>("okr_id"),
      json::field<&R::Note>("note", json::omitEmpty));
  return f;
}

// embed takes no key name. The ListParams fields go into the same body through its own table, not
// under a nested key, and include_archived sits beside them.
const json::Fields& ListCyclesParams::jsonFields() {
  using R = ListCyclesParams;
  static const json::Fields f =
      json::fields(json::embed<&R::ListParams>(),
                   json::field<&R::IncludeArchived>("include_archived", json::omitEmpty));
  return f;
}

// ListOkrsForCycleParams is an alias of this type, so listing themes and listing OKRs for a cycle
// send the same keys: the embedded list fields, cycle_id and include_archived.
const json::Fields& ListThemesForCycleParams::jsonFields() {
  using R = ListThemesForCycleParams;
  static const json::Fields f =
      json::fields(json::embed<&R::ListParams>(), json::field<&R::CycleID>("cycle_id"),
                   json::field<&R::IncludeArchived>("include_archived", json::omitEmpty));
  return f;
}

// Unlike the cycle and theme lists, this list has no include_archived key, only the embedded list
// fields and okr_id.
const json::Fields& ListCheckInsForOKRParams::jsonFields() {
  using R = ListCheckInsForOKRParams;
  static const json::Fields f =
      json::fields(json::embed<&R::ListParams>(), json::field<&R::OKRID>("okr_id"));
  return f;
}

// This table and the other record tables give the keys that answers are read into. None of Cycle's
// keys is marked omitEmpty. archived_at maps to an std::optional member, so that key can be absent
// from the struct's value.
const json::Fields& Cycle::jsonFields() {
  using R = Cycle;
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::StartDate>("start_date"), json::field<&R::EndDate>("end_date"),
      json::field<&R::ArchivedAt>("archived_at"), json::field<&R::InsertedAt>("inserted_at"),
      json::field<&R::UpdatedAt>("updated_at"));
  return f;
}

// Only the nested cycle is marked omitEmpty, so a Theme whose Cycle pointer is empty can be
// written without a cycle key.
const json::Fields& Theme::jsonFields() {
  using R = Theme;
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::CycleID>("cycle_id"), json::field<&R::Title>("title"),
      json::field<&R::Description>("description"),
      json::field<&R::OrganizationUnitID>("organization_unit_id"),
      json::field<&R::OwnerMemberID>("owner_member_id"),
      json::field<&R::CreatedByMemberID>("created_by_member_id"),
      json::field<&R::Position>("position"), json::field<&R::ArchivedAt>("archived_at"),
      json::field<&R::InsertedAt>("inserted_at"), json::field<&R::UpdatedAt>("updated_at"),
      json::field<&R::Cycle>("cycle", json::omitEmpty));
  return f;
}

// A flat record: the collaborator joins a member to an OKR, and every key maps to a plain string.
const json::Fields& OKRCollaborator::jsonFields() {
  using R = OKRCollaborator;
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::OKRID>("okr_id"), json::field<&R::MemberID>("member_id"),
      json::field<&R::InsertedAt>("inserted_at"), json::field<&R::UpdatedAt>("updated_at"));
  return f;
}

// The fifteen scalar keys come first and carry no omitEmpty. The five nested keys (cycle, theme,
// key_results, collaborators, check_ins) are each marked omitEmpty, so an OKR read without them
// can be written back without them.
const json::Fields& OKR::jsonFields() {
  using R = OKR;
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::CycleID>("cycle_id"), json::field<&R::ThemeID>("theme_id"),
      json::field<&R::OrganizationUnitID>("organization_unit_id"),
      json::field<&R::CreatedByMemberID>("created_by_member_id"),
      json::field<&R::OwnerMemberID>("owner_member_id"), json::field<&R::Statement>("statement"),
      json::field<&R::Description>("description"), json::field<&R::Confidence>("confidence"),
      json::field<&R::Position>("position"), json::field<&R::LastCheckInAt>("last_check_in_at"),
      json::field<&R::ArchivedAt>("archived_at"), json::field<&R::InsertedAt>("inserted_at"),
      json::field<&R::UpdatedAt>("updated_at"), json::field<&R::Cycle>("cycle", json::omitEmpty),
      json::field<&R::Theme>("theme", json::omitEmpty),
      json::field<&R::KeyResults>("key_results", json::omitEmpty),
      json::field<&R::Collaborators>("collaborators", json::omitEmpty),
      json::field<&R::CheckIns>("check_ins", json::omitEmpty));
  return f;
}

// The numeric keys map to int64 members, as the header notes. okr points back up to the parent OKR
// and is marked omitEmpty.
const json::Fields& KeyResult::jsonFields() {
  using R = KeyResult;
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::OKRID>("okr_id"), json::field<&R::Title>("title"),
      json::field<&R::Type>("type"), json::field<&R::Unit>("unit"),
      json::field<&R::StartValue>("start_value"), json::field<&R::TargetValue>("target_value"),
      json::field<&R::CurrentValue>("current_value"), json::field<&R::Position>("position"),
      json::field<&R::ArchivedAt>("archived_at"), json::field<&R::InsertedAt>("inserted_at"),
      json::field<&R::UpdatedAt>("updated_at"), json::field<&R::OKR>("okr", json::omitEmpty));
  return f;
}

// key_result_updates maps to an optional json::Object, so its contents are kept as generic JSON
// rather than typed fields. okr is the only key marked omitEmpty.
const json::Fields& CheckIn::jsonFields() {
  using R = CheckIn;
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::OKRID>("okr_id"), json::field<&R::MemberID>("member_id"),
      json::field<&R::Confidence>("confidence"), json::field<&R::Note>("note"),
      json::field<&R::KeyResultUpdates>("key_result_updates"),
      json::field<&R::ArchivedAt>("archived_at"), json::field<&R::InsertedAt>("inserted_at"),
      json::field<&R::UpdatedAt>("updated_at"), json::field<&R::OKR>("okr", json::omitEmpty));
  return f;
}

// ---- operations ----------------------------------------------------------------

Result<APIListResponse<Cycle>> OkrsOperations::ListCycles(std::string_view organizationID,
                                                          const ListCyclesParams& params) const {
  // The answer is wrapped in APIListResponse. The embedded ListParams fields travel in the same
  // body as include_archived.
  return self(*this).post<APIListResponse<Cycle>>("v1/o/:organization_id/okrs/list-cycles",
                                                  "organization_id", organizationID, params);
}

Result<APIResponse<Cycle>> OkrsOperations::GetCycle(std::string_view organizationID,
                                                    const GetCycleParams& params) const {
  // Fetch, archive and unarchive of a cycle all take the single-ID body and differ only in the
  // path segment.
  return self(*this).post<APIResponse<Cycle>>("v1/o/:organization_id/okrs/get-cycle",
                                              "organization_id", organizationID, params);
}

Result<APIResponse<Cycle>> OkrsOperations::CreateCycle(std::string_view organizationID,
                                                       const CreateCycleParams& params) const {
  // Returns the cycle the platform sends back, read through Cycle's table.
  return self(*this).post<APIResponse<Cycle>>("v1/o/:organization_id/okrs/create-cycle",
                                              "organization_id", organizationID, params);
}

Result<APIResponse<Cycle>> OkrsOperations::UpdateCycle(std::string_view organizationID,
                                                       const UpdateCycleParams& params) const {
  // UpdateCycleParams has its own table, so this body can leave out either date.
  return self(*this).post<APIResponse<Cycle>>("v1/o/:organization_id/okrs/update-cycle",
                                              "organization_id", organizationID, params);
}

Result<APIResponse<Cycle>> OkrsOperations::ArchiveCycle(std::string_view organizationID,
                                                        const ArchiveCycleParams& params) const {
  // ArchiveCycleParams is GetCycleParams, so this sends only cycle_id.
  return self(*this).post<APIResponse<Cycle>>("v1/o/:organization_id/okrs/archive-cycle",
                                              "organization_id", organizationID, params);
}

Result<APIResponse<Cycle>> OkrsOperations::UnarchiveCycle(
    std::string_view organizationID, const UnarchiveCycleParams& params) const {
  return self(*this).post<APIResponse<Cycle>>("v1/o/:organization_id/okrs/unarchive-cycle",
                                              "organization_id", organizationID, params);
}

Result<APIListResponse<Theme>> OkrsOperations::ListThemesForCycle(
    std::string_view organizationID, const ListThemesForCycleParams& params) const {
  // Shares its params type with ListOkrsForCycle; only the path and the element type of the list
  // differ.
  return self(*this).post<APIListResponse<Theme>>(
      "v1/o/:organization_id/okrs/list-themes-for-cycle", "organization_id", organizationID,
      params);
}

Result<APIResponse<Theme>> OkrsOperations::GetTheme(std::string_view organizationID,
                                                    const GetThemeParams& params) const {
  return self(*this).post<APIResponse<Theme>>("v1/o/:organization_id/okrs/get-theme",
                                              "organization_id", organizationID, params);
}

Result<APIResponse<Theme>> OkrsOperations::CreateTheme(std::string_view organizationID,
                                                       const CreateThemeParams& params) const {
  return self(*this).post<APIResponse<Theme>>("v1/o/:organization_id/okrs/create-theme",
                                              "organization_id", organizationID, params);
}

Result<APIResponse<Theme>> OkrsOperations::UpdateTheme(std::string_view organizationID,
                                                       const UpdateThemeParams& params) const {
  return self(*this).post<APIResponse<Theme>>("v1/o/:organization_id/okrs/update-theme",
                                              "organization_id", organizationID, params);
}

// The one theme call whose params type is not an alias of GetThemeParams; it adds strategy and
// new_theme_id.
Result<APIResponse<Theme>> OkrsOperations::ArchiveTheme(std::string_view organizationID,
                                                        const ArchiveThemeParams& params) const {
  return self(*this).post<APIResponse<Theme>>("v1/o/:organization_id/okrs/archive-theme",
                                              "organization_id", organizationID, params);
}

Result<APIResponse<Theme>> OkrsOperations::UnarchiveTheme(
    std::string_view organizationID, const UnarchiveThemeParams& params) const {
  return self(*this).post<APIResponse<Theme>>("v1/o/:organization_id/okrs/unarchive-theme",
                                              "organization_id", organizationID, params);
}

Result<APIListResponse<OKR>> OkrsOperations::ListOkrsForCycle(
    std::string_view organizationID, const ListOkrsForCycleParams& params) const {
  // ListOkrsForCycleParams is ListThemesForCycleParams, so this sends cycle_id and
  // include_archived just as the theme list does.
  return self(*this).post<APIListResponse<OKR>>("v1/o/:organization_id/okrs/list-okrs-for-cycle",
                                                "organization_id", organizationID, params);
}

Result<APIResponse<OKR>> OkrsOperations::GetOKR(std::string_view organizationID,
                                                const GetOKRParams& params) const {
  return self(*this).post<APIResponse<OKR>>("v1/o/:organization_id/okrs/get-okr", "organization_id",
                                            organizationID, params);
}

Result<APIResponse<OKR>> OkrsOperations::CreateOKR(std::string_view organizationID,
                                                   const CreateOKRParams& params) const {
  return self(*this).post<APIResponse<OKR>>("v1/o/:organization_id/okrs/create-okr",
                                            "organization_id", organizationID, params);
}

Result<APIResponse<OKR>> OkrsOperations::UpdateOKR(std::string_view organizationID,
                                                   const UpdateOKRParams& params) const {
  return self(*this).post<APIResponse<OKR>>("v1/o/:organization_id/okrs/update-okr",
                                            "organization_id", organizationID, params);
}

Result<APIResponse<OKR>> OkrsOperations::ArchiveOKR(std::string_view organizationID,
                                                    const ArchiveOKRParams& params) const {
  return self(*this).post<APIResponse<OKR>>("v1/o/:organization_id/okrs/archive-okr",
                                            "organization_id", organizationID, params);
}

Result<APIResponse<OKR>> OkrsOperations::UnarchiveOKR(std::string_view organizationID,
                                                      const UnarchiveOKRParams& params) const {
  return self(*this).post<APIResponse<OKR>>("v1/o/:organization_id/okrs/unarchive-okr",
                                            "organization_id", organizationID, params);
}

Result<APIResponse<OKR>> OkrsOperations::DeleteOKR(std::string_view organizationID,
                                                   const DeleteOKRParams& params) const {
  // A delete answers with an APIResponse<OKR>, typed the same as archive and unarchive.
  return self(*this).post<APIResponse<OKR>>("v1/o/:organization_id/okrs/delete-okr",
                                            "organization_id", organizationID, params);
}

Result<APIResponse<OKR>> OkrsOperations::AddKeyResult(std::string_view organizationID,
                                                      const AddKeyResultParams& params) const {
  // The answer is typed as the whole OKR, not a KeyResult. The key-result update and delete calls
  // below return an OKR the same way.
  return self(*this).post<APIResponse<OKR>>("v1/o/:organization_id/okrs/add-key-result",
                                            "organization_id", organizationID, params);
}

Result<APIResponse<OKR>> OkrsOperations::UpdateKeyResult(
    std::string_view organizationID, const UpdateKeyResultParams& params) const {
  return self(*this).post<APIResponse<OKR>>("v1/o/:organization_id/okrs/update-key-result",
                                            "organization_id", organizationID, params);
}

Result<APIResponse<OKR>> OkrsOperations::DeleteKeyResult(
    std::string_view organizationID, const DeleteKeyResultParams& params) const {
  return self(*this).post<APIResponse<OKR>>("v1/o/:organization_id/okrs/delete-key-result",
                                            "organization_id", organizationID, params);
}

Result<APIResponse<OKR>> OkrsOperations::AddOKRCollaborators(
    std::string_view organizationID, const AddOKRCollaboratorsParams& params) const {
  // Adding and removing collaborators use the same params type and both answer with the OKR.
  return self(*this).post<APIResponse<OKR>>("v1/o/:organization_id/okrs/add-okr-collaborators",
                                            "organization_id", organizationID, params);
}

Result<APIResponse<OKR>> OkrsOperations::RemoveOKRCollaborators(
    std::string_view organizationID, const RemoveOKRCollaboratorsParams& params) const {
  return self(*this).post<APIResponse<OKR>>("v1/o/:organization_id/okrs/remove-okr-collaborators",
                                            "organization_id", organizationID, params);
}

Result<APIListResponse<CheckIn>> OkrsOperations::ListCheckInsForOKR(
    std::string_view organizationID, const ListCheckInsForOKRParams& params) const {
  // The answer lists CheckIn records, each read through CheckIn's table.
  return self(*this).post<APIListResponse<CheckIn>>(
      "v1/o/:organization_id/okrs/list-check-ins-for-okr", "organization_id", organizationID,
      params);
}

Result<APIResponse<CheckIn>> OkrsOperations::GetCheckIn(std::string_view organizationID,
                                                        const GetCheckInParams& params) const {
  return self(*this).post<APIResponse<CheckIn>>("v1/o/:organization_id/okrs/get-check-in",
                                                "organization_id", organizationID, params);
}

Result<APIResponse<CheckIn>> OkrsOperations::CreateCheckIn(
    std::string_view organizationID, const CreateCheckInParams& params) const {
  return self(*this).post<APIResponse<CheckIn>>("v1/o/:organization_id/okrs/create-check-in",
                                                "organization_id", organizationID, params);
}

Result<APIResponse<CheckIn>> OkrsOperations::ArchiveCheckIn(
    std::string_view organizationID, const ArchiveCheckInParams& params) const {
  // Needs okr_id beside check_in_id, unlike GetCheckIn, and answers with the check-in.
  return self(*this).post<APIResponse<CheckIn>>("v1/o/:organization_id/okrs/archive-check-in",
                                                "organization_id", organizationID, params);
}

}  // namespace kt::api
