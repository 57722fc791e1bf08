/*
 * Declares the OKR request bodies, the records the platform sends back, and OkrsOperations, whose
 * methods each take an organization ID and one params struct and return a Result. Each params
 * struct and record declares a static jsonFields that pairs it with a key table. Aliases let one
 * params struct serve several calls on the same item, such as fetch, archive and unarchive. Nested
 * records refer to their parents through shared_ptr, so a KeyResult can point at an OKR while an
 * OKR holds KeyResult values in a vector.
 */
#pragma once
// OKRs: cycles, themes, objectives, key results, collaborators and check-ins.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/common.h"

namespace kt::api {

// One ID identifies the cycle; the two aliases below reuse this struct, and with it the same key
// table, for archive and unarchive.
struct GetCycleParams {
  std::string CycleID{};
  static const json::Fields& jsonFields();
};
using ArchiveCycleParams = GetCycleParams;
using UnarchiveCycleParams = GetCycleParams;

// Archiving a theme is left out of these aliases because it needs more than the ID.
struct GetThemeParams {
  std::string ThemeID{};
  static const json::Fields& jsonFields();
};
using UnarchiveThemeParams = GetThemeParams;

// The delete call uses the same one-field struct as the fetch, archive and unarchive calls.
struct GetOKRParams {
  std::string OKRID{};
  static const json::Fields& jsonFields();
};
using ArchiveOKRParams = GetOKRParams;
using UnarchiveOKRParams = GetOKRParams;
using DeleteOKRParams = GetOKRParams;

struct GetCheckInParams {
  std::string CheckInID{};
  static const json::Fields& jsonFields();
};

// A key result is addressed by its own ID together with the OKR that owns it.
struct DeleteKeyResultParams {
  std::string KeyResultID{};
  std::string OKRID{};
  static const json::Fields& jsonFields();
};

struct ArchiveCheckInParams {
  std::string CheckInID{};
  std::string OKRID{};
  static const json::Fields& jsonFields();
};

// Dates are kept as strings and sent unchanged; no parsing happens on this side.
struct CreateCycleParams {
  std::string EndDate{};
  std::string StartDate{};
  static const json::Fields& jsonFields();
};

// Empty date strings are the way to leave a date out of an update.
struct UpdateCycleParams {
  std::string CycleID{};
  std::string EndDate{};
  std::string StartDate{};
  static const json::Fields& jsonFields();
};

// Positions and key-result values where 0 means something are optional: set
// ones are sent, 0 included; unset ones are left out.
struct CreateThemeParams {
  std::string CycleID{};
  std::string Title{};
  std::string Description{};
  std::string OrganizationUnitID{};
  std::string OwnerMemberID{};
  // int64 inside an optional keeps "not given" apart from a real 0.
  std::optional<std::int64_t> Position{};
  static const json::Fields& jsonFields();
};

struct UpdateThemeParams {
  std::string ThemeID{};
  std::string Description{};
  std::string OrganizationUnitID{};
  std::string OwnerMemberID{};
  std::optional<std::int64_t> Position{};
  std::string Title{};
  static const json::Fields& jsonFields();
};

// strategy: "orphan" detaches the theme's OKRs, "cascade" archives them too.
struct ArchiveThemeParams {
  // Held as a free string; this struct does not restrict it to the values named above.
  std::string Strategy{};
  std::string ThemeID{};
  std::string NewThemeID{};
  static const json::Fields& jsonFields();
};

struct CreateOKRParams {
  std::string CycleID{};
  std::string Statement{};
  std::string Description{};
  std::string OrganizationUnitID{};
  std::string OwnerMemberID{};
  std::optional<std::int64_t> Position{};
  std::string ThemeID{};
  static const json::Fields& jsonFields();
};

// Unlike creation, an update carries no owner.
struct UpdateOKRParams {
  std::string OKRID{};
  std::string Description{};
  std::string OrganizationUnitID{};
  std::optional<std::int64_t> Position{};
  std::string Statement{};
  std::string ThemeID{};
  static const json::Fields& jsonFields();
};

struct AddKeyResultParams {
  std::string OKRID{};
  // Plain integers, not optionals: TargetValue and Type are always sent, and their default is 0.
  std::int64_t TargetValue = 0;
  std::string Title{};
  std::int64_t Type = 0;
  std::optional<std::int64_t> Position{};
  // Optional so that a start value of 0 can be sent on purpose.
  std::optional<std::int64_t> StartValue{};
  std::string Unit{};
  static const json::Fields& jsonFields();
};

struct UpdateKeyResultParams {
  std::string KeyResultID{};
  std::string OKRID{};
  std::optional<std::int64_t> Position{};
  std::optional<std::int64_t> StartValue{};
  std::optional<std::int64_t> TargetValue{};
  std::string Title{};
  // Unlike the three optional numbers above, Type has no unset state; its default is 0.
  std::int64_t Type = 0;
  std::string Unit{};
  static const json::Fields& jsonFields();
};

// member_ids is always sent: null when never set, [] when set empty.
struct AddOKRCollaboratorsParams {
  std::optional<std::vector<std::string>> MemberIds{};
  std::string OKRID{};
  static const json::Fields& jsonFields();
};
using RemoveOKRCollaboratorsParams = AddOKRCollaboratorsParams;

// key_result_updates maps key result IDs to values; null when never set.
struct CreateCheckInParams {
  std::int64_t Confidence = 0;
  // json::Object keeps the map as generic JSON; this struct does not check that its values are
  // numbers.
  std::optional<json::Object> KeyResultUpdates{};
  std::string OKRID{};
  std::string Note{};
  static const json::Fields& jsonFields();
};

struct ListCyclesParams {
  // The member shares its name with its type, so the type is written as api::ListParams; inside
  // the class, the plain name refers to the member.
  api::ListParams ListParams{};
  // Defaults to false, so archived cycles are only asked for when this is set.
  bool IncludeArchived = false;
  static const json::Fields& jsonFields();
};

struct ListThemesForCycleParams {
  api::ListParams ListParams{};
  std::string CycleID{};
  // Also used for listing OKRs through the ListOkrsForCycleParams alias.
  bool IncludeArchived = false;
  static const json::Fields& jsonFields();
};
using ListOkrsForCycleParams = ListThemesForCycleParams;

struct ListCheckInsForOKRParams {
  api::ListParams ListParams{};
  std::string OKRID{};
  static const json::Fields& jsonFields();
};

// ---- records ------------------------------------------------------------------
// An OKR holds its cycle, theme, key results, collaborators and check-ins; a
// theme its cycle; a key result and a check-in their OKR.

struct KeyResult;
// OKR is defined before these two and names both of them in its vector members, so they must be
// declared first.
struct CheckIn;
// Vectors of these types, declared further down, take no {} initializer: it
// would need the vector's constructor while the element type is incomplete.

struct Cycle {
  std::string ID{};
  std::string OrganizationID{};
  std::string StartDate{};
  std::string EndDate{};
  std::optional<std::string> ArchivedAt{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  static const json::Fields& jsonFields();
};

struct Theme {
  std::string ID{};
  std::string OrganizationID{};
  std::string CycleID{};
  std::string Title{};
  std::optional<std::string> Description{};
  std::optional<std::string> OrganizationUnitID{};
  std::optional<std::string> OwnerMemberID{};
  std::string CreatedByMemberID{};
  std::int64_t Position = 0;
  std::optional<std::string> ArchivedAt{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  // Qualified as api::Cycle because the member itself is named Cycle, which would otherwise change
  // what the name means inside the class.
  std::shared_ptr<api::Cycle> Cycle{};
  static const json::Fields& jsonFields();
};

struct OKRCollaborator {
  std::string ID{};
  std::string OrganizationID{};
  std::string OKRID{};
  std::string MemberID{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  static const json::Fields& jsonFields();
};

struct OKR {
  std::string ID{};
  std::string OrganizationID{};
  std::string CycleID{};
  std::optional<std::string> ThemeID{};
  std::optional<std::string> OrganizationUnitID{};
  std::string CreatedByMemberID{};
  std::string OwnerMemberID{};
  std::string Statement{};
  std::optional<std::string> Description{};
  // Held as an int64, like CheckIn's Confidence, so a non-integer value cannot be stored here.
  std::int64_t Confidence = 0;
  std::int64_t Position = 0;
  std::optional<std::string> LastCheckInAt{};
  std::optional<std::string> ArchivedAt{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  std::shared_ptr<api::Cycle> Cycle{};
  // Same qualification rule as Cycle: the member named Theme would hide the type's plain name.
  std::shared_ptr<api::Theme> Theme{};
  // A vector may hold an element type that is still incomplete here, but only when no initializer
  // forces its constructor, as the note above explains.
  std::vector<KeyResult> KeyResults;
  std::vector<OKRCollaborator> Collaborators{};
  std::vector<CheckIn> CheckIns;
  static const json::Fields& jsonFields();
};

// Its values are integers: a fraction or a quoted number fails the whole answer.
struct KeyResult {
  std::string ID{};
  std::string OrganizationID{};
  std::string OKRID{};
  std::string Title{};
  std::int64_t Type = 0;
  std::optional<std::string> Unit{};
  std::int64_t StartValue = 0;
  std::int64_t TargetValue = 0;
  std::int64_t CurrentValue = 0;
  std::int64_t Position = 0;
  std::optional<std::string> ArchivedAt{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  // The pointer is empty by default, so a key result answer with no okr key gets no OKR object
  // built for it.
  std::shared_ptr<api::OKR> OKR{};
  static const json::Fields& jsonFields();
};

struct CheckIn {
  std::string ID{};
  std::string OrganizationID{};
  std::string OKRID{};
  std::string MemberID{};
  std::int64_t Confidence = 0;
  std::optional<std::string> Note{};
  // Same generic map type as CreateCheckInParams, here optional so the record can hold no updates.
  std::optional<json::Object> KeyResultUpdates{};
  std::optional<std::string> ArchivedAt{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  std::shared_ptr<api::OKR> OKR{};
  static const json::Fields& jsonFields();
};

// Has no data members; every method is const and only forwards one request.
class OkrsOperations {
 public:
  Result<APIListResponse<Cycle>> ListCycles(std::string_view organizationID,
                                            const ListCyclesParams& params) const;
  Result<APIResponse<Cycle>> GetCycle(std::string_view organizationID,
                                      const GetCycleParams& params) const;
  Result<APIResponse<Cycle>> CreateCycle(std::string_view organizationID,
                                         const CreateCycleParams& params) const;
  Result<APIResponse<Cycle>> UpdateCycle(std::string_view organizationID,
                                         const UpdateCycleParams& params) const;
  Result<APIResponse<Cycle>> ArchiveCycle(std::string_view organizationID,
                                          const ArchiveCycleParams& params) const;
  Result<APIResponse<Cycle>> UnarchiveCycle(std::string_view organizationID,
                                            const UnarchiveCycleParams& params) const;
  Result<APIListResponse<Theme>> ListThemesForCycle(std::string_view organizationID,
                                                    const ListThemesForCycleParams& params) const;
  Result<APIResponse<Theme>> GetTheme(std::string_view organizationID,
                                      const GetThemeParams& params) const;
  Result<APIResponse<Theme>> CreateTheme(std::string_view organizationID,
                                         const CreateThemeParams& params) const;
  Result<APIResponse<Theme>> UpdateTheme(std::string_view organizationID,
                                         const UpdateThemeParams& params) const;
  Result<APIResponse<Theme>> ArchiveTheme(std::string_view organizationID,
                                          const ArchiveThemeParams& params) const;
  Result<APIResponse<Theme>> UnarchiveTheme(std::string_view organizationID,
                                            const UnarchiveThemeParams& params) const;
  Result<APIListResponse<OKR>> ListOkrsForCycle(std::string_view organizationID,
                                                const ListOkrsForCycleParams& params) const;
  Result<APIResponse<OKR>> GetOKR(std::string_view organizationID,
                                  const GetOKRParams& params) const;
  Result<APIResponse<OKR>> CreateOKR(std::string_view organizationID,
                                     const CreateOKRParams& params) const;
  Result<APIResponse<OKR>> UpdateOKR(std::string_view organizationID,
                                     const UpdateOKRParams& params) const;
  Result<APIResponse<OKR>> ArchiveOKR(std::string_view organizationID,
                                      const ArchiveOKRParams& params) const;
  Result<APIResponse<OKR>> UnarchiveOKR(std::string_view organizationID,
                                        const UnarchiveOKRParams& params) const;
  Result<APIResponse<OKR>> DeleteOKR(std::string_view organizationID,
                                     const DeleteOKRParams& params) const;
  Result<APIResponse<OKR>> AddKeyResult(std::string_view organizationID,
                                        const AddKeyResultParams& params) const;
  Result<APIResponse<OKR>> UpdateKeyResult(std::string_view organizationID,
                                           const UpdateKeyResultParams& params) const;
  Result<APIResponse<OKR>> DeleteKeyResult(std::string_view organizationID,
                                           const DeleteKeyResultParams& params) const;
  Result<APIResponse<OKR>> AddOKRCollaborators(std::string_view organizationID,
                                               const AddOKRCollaboratorsParams& params) const;
  Result<APIResponse<OKR>> RemoveOKRCollaborators(std::string_view organizationID,
                                                  const RemoveOKRCollaboratorsParams& params) const;
  Result<APIListResponse<CheckIn>> ListCheckInsForOKR(std::string_view organizationID,
                                                      const ListCheckInsForOKRParams& params) const;
  Result<APIResponse<CheckIn>> GetCheckIn(std::string_view organizationID,
                                          const GetCheckInParams& params) const;
  Result<APIResponse<CheckIn>> CreateCheckIn(std::string_view organizationID,
                                             const CreateCheckInParams& params) const;
  Result<APIResponse<CheckIn>> ArchiveCheckIn(std::string_view organizationID,
                                              const ArchiveCheckInParams& params) const;
};

}  // namespace kt::api
