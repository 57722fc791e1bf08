/*
 * Declares the request and answer shapes for organizations, their units, invitations, domains and
 * onboarding details, for members, jobs and accounts, and for HRIS sync runs and member CSV
 * imports. It also declares OrganizationsOperations, which ties each shape to a call. Every struct
 * has a static jsonFields() that hands out its table of members and JSON keys, so the structs
 * themselves stay plain data. Each const operation answers with a Result around either an
 * APIResponse for one item or an APIListResponse for a page. Aliases let several calls share one
 * params shape.
 */
#pragma once
// Organizations and people: organizations, units, invitations, domains and
// onboarding details; members, jobs and accounts; HRIS synchronization and
// member CSV imports.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/common.h"

namespace kt::api {

// ---- organizations, units, invitations, domains, onboarding -----------------

struct CreateOrganizationParams {
  std::string Name{};
  // jsonFields is static and returns a const reference, so the table belongs to the type rather
  // than to an instance, and callers read it without getting a copy. Every struct below declares
  // it the same way.
  static const json::Fields& jsonFields();
};

// Kept apart from CreateOrganizationParams so that only the sandbox call carries SeedContent. Both
// calls answer with an Organization, and its Purpose field tells the two kinds apart.
struct CreateSandboxOrganizationParams {
  std::string Name{};
  bool SeedContent = false;  // fill the new sandbox with demonstration data
  static const json::Fields& jsonFields();
};

// Holds only an option: the organization to fetch comes from the organizationID argument of
// GetOrganization. BillingSubscription in the answer is optional, so it can come back empty.
struct GetOrganizationParams {
  bool IncludeBilling = false;
  static const json::Fields& jsonFields();
};

// ParentID and UnitType are plain strings, so a value not given here is the empty string. The
// OrganizationalUnit read back keeps its parent in an optional, null for a top unit. UnitType has
// no counterpart in OrganizationalUnit, so it cannot be read back through that type.
struct CreateOrganizationalUnitParams {
  std::string Name{};
  std::string ParentID{};
  std::string UnitType{};
  static const json::Fields& jsonFields();
};

// Only the unit's ID travels in params. Its organization is the organizationID argument of
// GetOrganizationalUnit, so the same UnitID under another organization ID makes a different
// request.
struct GetOrganizationalUnitParams {
  std::string UnitID{};
  static const json::Fields& jsonFields();
};

using ListOrganizationalUnitsParams = ListOnlyParams;
using ListOrganizationInvitationsParams = ListOnlyParams;
using ListOrganizationDomainsParams = ListOnlyParams;

// ExpiresAt, like the other dates in these structs, is held as text rather than as a time type.
// The call answers with OrganizationInvitationWithToken, not with the plain OrganizationInvitation
// returned by the listing and deletion calls.
struct CreateOrganizationInvitationParams {
  std::string ExpiresAt{};
  std::string InvitedByMemberID{};
  std::string RecipientEmail{};
  std::vector<std::string> Roles{};  // canonical role names; left out when empty
  static const json::Fields& jsonFields();
};

// Names the invitation to remove by its ID. DeleteOrganizationInvitation answers with an
// OrganizationInvitation, which has no token.
struct DeleteOrganizationInvitationParams {
  std::string InvitationID{};
  static const json::Fields& jsonFields();
};

// Create and update share this one shape through the alias below. SizeMin and SizeMax default to
// 0, and WebsiteURL and HqCountryCode default to empty. OrganizationOnboardingDetails holds all
// four as optionals, so the request and answer shapes do not match member for member.
struct CreateOrganizationOnboardingDetailsParams {
  std::string HqCountryCode{};
  std::int64_t SizeMax = 0;
  std::int64_t SizeMin = 0;
  std::string WebsiteURL{};
  static const json::Fields& jsonFields();
};
using UpdateOrganizationOnboardingDetailsParams = CreateOrganizationOnboardingDetailsParams;

// Reached only through Organization::Settings, which is an optional. It keeps its own ID beside
// the organization's ID.
struct OrganizationSettings {
  std::string ID{};
  std::string OrganizationID{};
  bool AutomaticRegistration = false;
  static const json::Fields& jsonFields();
};

// Status is a bare integer code, and no meanings for it are listed here. TrialEndsAt and CancelAt
// may be null, while InsertedAt and UpdatedAt are always strings.
struct BillingSubscription {
  std::string ID{};
  std::string OrganizationID{};
  std::int64_t Status = 0;
  bool HasStripeSubscription = false;
  std::optional<std::string> TrialEndsAt{};
  std::optional<std::string> CancelAt{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  static const json::Fields& jsonFields();
};

// Status and Purpose are integer codes. Settings and BillingSubscription are optional nested
// objects that may be absent from an answer.
struct Organization {
  std::string ID{};
  std::string Name{};
  std::int64_t Status = 0;
  std::int64_t Purpose = 0;  // 0 production, 1 sandbox
  std::string InsertedAt{};
  std::string UpdatedAt{};
  std::optional<OrganizationSettings> Settings{};
  // Qualified with api:: because the member has the same name as its type. An unqualified name
  // here would change meaning once the member is declared, which C++ does not allow inside a
  // class. The same pattern recurs below for ListParams, JobProfile, Account, Organization and
  // Member.
  std::optional<api::BillingSubscription> BillingSubscription{};
  static const json::Fields& jsonFields();
};

// Units form a tree through ParentID, and every unit sits within the organization named by
// OrganizationID.
struct OrganizationalUnit {
  std::string ID{};
  std::string Name{};
  std::optional<std::string> ParentID{};  // null for a top unit
  std::string OrganizationID{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  static const json::Fields& jsonFields();
};

// Shape used by the calls that list and delete invitations. It matches
// OrganizationInvitationWithToken except that it lacks TokenBase64, so of the calls declared below
// only CreateOrganizationInvitation hands back the token. Status is text here, unlike the integer
// Status of Organization.
struct OrganizationInvitation {
  std::string ID{};
  std::string OrganizationID{};
  // The recipient, inviter and claimer are each optional and may be null in an answer.
  std::optional<std::string> RecipientEmail{};
  std::optional<std::string> InvitedByMemberID{};
  std::optional<std::string> ClaimedByMemberID{};
  std::string Status{};
  std::string ExpiresAt{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  static const json::Fields& jsonFields();
};

// The invitation as created, with its token.
struct OrganizationInvitationWithToken {
  std::string ID{};
  std::string OrganizationID{};
  std::optional<std::string> RecipientEmail{};
  std::optional<std::string> InvitedByMemberID{};
  std::optional<std::string> ClaimedByMemberID{};
  std::string Status{};
  std::string ExpiresAt{};
  // The token as Base64 text, kept as a string rather than decoded into bytes.
  std::string TokenBase64{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  static const json::Fields& jsonFields();
};

// Among the calls below, only ListOrganizationDomains returns this type, and none of them adds or
// verifies a domain. DNSTxtToken is held beside the Verified flag.
struct OrganizationDomain {
  std::string ID{};
  std::string OrganizationID{};
  std::string Domain{};
  bool Verified = false;
  std::string DNSTxtToken{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  static const json::Fields& jsonFields();
};

// Every descriptive member is optional, so a record may carry none of them. WebsiteDomain has no
// counterpart in the params, so callers can read it but cannot set it through these calls.
struct OrganizationOnboardingDetails {
  std::string ID{};
  std::string OrganizationID{};
  std::optional<std::string> WebsiteURL{};
  std::optional<std::string> WebsiteDomain{};
  std::optional<std::int64_t> SizeMin{};
  std::optional<std::int64_t> SizeMax{};
  std::optional<std::string> HqCountryCode{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  static const json::Fields& jsonFields();
};

// ---- members, jobs, accounts -------------------------------------------------

struct ListMembersParams {
  // Qualified with api:: for the same name clash as Organization::BillingSubscription. Unlike the
  // ListOnlyParams aliases, this request wraps the shared list options in a member and adds three
  // include flags beside them.
  api::ListParams ListParams{};
  bool IncludeDisabled = false;
  bool IncludeJobs = false;
  bool IncludeOrganizationUnit = false;
  static const json::Fields& jsonFields();
};

// Fetches one member by MemberID, with the same include flags as ListMembersParams except
// IncludeDisabled.
struct GetMemberParams {
  std::string MemberID{};
  bool IncludeJobs = false;
  bool IncludeOrganizationUnit = false;
  static const json::Fields& jsonFields();
};

// Looks a member up by account rather than by member ID. The organization comes from the call's
// organizationID argument, so the same AccountID can resolve to a different Member in each
// organization.
struct GetMemberByAccountIDForOrgParams {
  std::string AccountID{};
  static const json::Fields& jsonFields();
};

// Names the manager whose reporting line to list. Recurse defaults to false, and the call answers
// with a list of Members.
struct AllMembersForReportingLineParams {
  std::string ManagerMemberID{};
  bool Recurse = false;
  static const json::Fields& jsonFields();
};

// The string members are plain strings, so an unset date, identifier or manager is the empty
// string. Roles is a plain vector here, unlike the optional Roles of UpdateMemberRolesParams.
struct CreateMemberParams {
  std::string AccountID{};
  std::int64_t Status = 0;  // always sent: 0 is "active"
  std::string EmployeeIdentifier{};
  std::string JoinDate{};
  std::string LeaveDate{};
  std::string ManagerMemberID{};
  std::vector<std::string> Roles{};
  static const json::Fields& jsonFields();
};

// HrisSyncSuppressed travels together with the status change.
// UpdateMemberHrisSyncSuppressionParams changes suppression on its own.
struct UpdateMemberStatusParams {
  std::string MemberID{};
  std::int64_t Status = 0;
  bool HrisSyncSuppressed = false;
  static const json::Fields& jsonFields();
};

struct UpdateMemberRolesParams {
  std::string MemberID{};
  // Always sent: an empty list as [], a list never set as null.
  std::optional<std::vector<std::string>> Roles{};
  static const json::Fields& jsonFields();
};

// Like the other single-purpose member updates, this names the member and the one value to change.
// The call answers with the whole Member.
struct UpdateMemberManagerParams {
  std::string MemberID{};
  std::string ManagerMemberID{};
  static const json::Fields& jsonFields();
};

struct UpdateMemberOrganizationalUnitParams {
  std::string MemberID{};
  std::string OrganizationUnitID{};
  static const json::Fields& jsonFields();
};

// JoinDate and LeaveDate are text, and a date that is not set holds the empty string here.
struct UpdateMemberEmploymentDetailsParams {
  std::string MemberID{};
  std::string EmployeeIdentifier{};
  std::string JoinDate{};
  std::string LeaveDate{};
  static const json::Fields& jsonFields();
};

// Has no MemberJobID because the job does not exist yet. The update and remove requests need one
// to pick their job.
struct AddMemberJobParams {
  std::string MemberID{};
  std::string StartDate{};
  std::string Title{};
  std::string EmploymentType{};
  std::string JobProfileID{};
  static const json::Fields& jsonFields();
};

// The job is addressed by both MemberID and MemberJobID together.
struct UpdateMemberJobParams {
  std::string MemberID{};
  std::string MemberJobID{};
  std::string EmploymentType{};
  std::string JobProfileID{};
  std::string StartDate{};
  std::string Title{};
  static const json::Fields& jsonFields();
};

struct RemoveMemberJobParams {
  std::string MemberID{};
  std::string MemberJobID{};
  static const json::Fields& jsonFields();
};

// A request naming one member: also the HRIS sync state request.
struct GetAccountManagementForMemberParams {
  std::string MemberID{};
  static const json::Fields& jsonFields();
};

// Carries no account ID: the account is the accountID argument of UpdateAccountName. The call
// answers with the Account.
struct UpdateAccountNameParams {
  std::string FullName{};
  std::string PreferredName{};
  std::string Pronouns{};
  static const json::Fields& jsonFields();
};

// Email and FullName are always strings. PreferredName, Pronouns, ConfirmedAt and AvatarURL may be
// null.
struct Account {
  std::string ID{};
  std::string Email{};
  std::string FullName{};
  std::optional<std::string> PreferredName{};
  std::optional<std::string> Pronouns{};
  std::optional<std::string> ConfirmedAt{};
  std::optional<std::string> AvatarURL{};
  std::int64_t Kind = 0;  // 0 real, 1 sandbox
  std::string InsertedAt{};
  std::string UpdatedAt{};
  static const json::Fields& jsonFields();
};

// Every member of this job profile is a string, including Level and Grade.
struct JobProfile {
  std::string ID{};
  std::string JobGroup{};
  std::string Family{};
  std::string Role{};
  std::string Level{};  // a text, not a number
  std::string LevelName{};
  std::string Grade{};
  std::string OrganizationID{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  static const json::Fields& jsonFields();
};

// Title and StartDate are always present, while Description and EmploymentType may be null.
// JobProfile is an optional nested object, qualified with api:: for the same name clash as above.
struct MemberJob {
  std::string ID{};
  std::string OrganizationID{};
  std::string MemberID{};
  std::string Title{};
  std::optional<std::string> Description{};
  std::optional<std::string> EmploymentType{};
  std::string StartDate{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  std::optional<api::JobProfile> JobProfile{};
  static const json::Fields& jsonFields();
};

// The membership of an account in an organization.
struct Member {
  std::string ID{};
  std::int64_t Status = 0;  // 0 active, 1 disabled
  std::optional<std::string> EmployeeIdentifier{};
  std::optional<std::string> ManagerMemberID{};
  // Roles is optional, so a member may come back with no roles list at all, which is distinct from
  // an empty list.
  std::optional<std::vector<std::string>> Roles{};
  std::string AccountID{};
  std::string OrganizationID{};
  std::optional<std::string> OrganizationUnitID{};
  std::optional<std::string> JoinDate{};
  std::optional<std::string> LeaveDate{};
  // Held as a timestamp, while the requests that touch suppression send a boolean.
  std::optional<std::string> HrisSyncSuppressedAt{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  std::optional<api::Account> Account{};
  std::optional<OrganizationalUnit> OrganizationUnit{};
  // Jobs is a plain vector, not an optional, so a member without jobs has an empty list. The
  // nested Account, OrganizationUnit and Organization may each be absent.
  std::vector<MemberJob> Jobs{};
  std::optional<api::Organization> Organization{};
  static const json::Fields& jsonFields();
};

// Reports whether a member's account is managed and whether its name may be changed.
// ManagingOrganization is an optional nested Organization.
struct MemberAccountManagement {
  std::string MemberID{};
  bool IsManaged = false;
  bool CanUpdateAccountName = false;
  std::optional<api::Organization> ManagingOrganization{};
  static const json::Fields& jsonFields();
};

// ---- HRIS sync and member CSV imports ---------------------------------------

struct ListHrisSyncRunsParams {
  // Embeds the shared list options the same way ListMembersParams does, plus a flag that asks for
  // audit metrics.
  api::ListParams ListParams{};
  bool IncludeAuditMetrics = false;
  static const json::Fields& jsonFields();
};

// IncludeAudit and IncludeAuditMetrics are separate flags, matching the separate AuditLog and
// Summary optionals of HrisSyncRun.
struct GetHrisSyncRunParams {
  std::string SyncRunID{};
  bool IncludeAudit = false;
  bool IncludeAuditMetrics = false;
  static const json::Fields& jsonFields();
};

// The changes of one run are chosen with a filter on "sync_run_id".
using ListHrisSyncChangesParams = ListOnlyParams;
using ListMembersCSVImportsParams = ListOnlyParams;
using GetMemberHrisSyncStateParams = GetAccountManagementForMemberParams;

// The call answers with the whole Member.
struct UpdateMemberHrisSyncSuppressionParams {
  std::string MemberID{};
  bool Suppressed = false;  // always sent, false included
  static const json::Fields& jsonFields();
};

// Subdomain is the only input. The answer, BambooHROAuthURL, holds a single AuthorizationURL.
struct InitiateBambooHROauthParams {
  std::string Subdomain{};
  static const json::Fields& jsonFields();
};

// CSVContent holds the whole file as one string, with Filename beside it. The call answers with a
// MembersCSVImportResult that holds the import's ID and row count.
struct UploadMembersCSVImportParams {
  std::string CSVContent{};
  std::string Filename{};
  static const json::Fields& jsonFields();
};

struct GetMembersCSVImportParams {
  std::string ImportID{};  // empty asks for the most recent import
  static const json::Fields& jsonFields();
};

// Connected is always present, while the provider, capabilities and connection details may each be
// null.
struct HrisSyncIntegrationStatus {
  std::optional<std::string> Provider{};  // "bamboo_hr" or "csv"
  std::optional<std::vector<std::string>> Capabilities{};
  bool Connected = false;
  std::optional<std::string> ConnectedAt{};
  std::optional<std::string> ConnectionStatus{};
  std::optional<std::string> ConnectionErrorCode{};
  static const json::Fields& jsonFields();
};

// Sync status codes: 10 queued, 20 running, 30 completed, 40 aborted, 50 failed.
struct HrisSyncStarted {
  std::int64_t Status = 0;
  static const json::Fields& jsonFields();
};

// Change counts for one run, one per kind of change, each zero by default. A run carries them in
// its optional Summary.
struct HrisSyncAuditMetrics {
  std::int64_t AccountsCreated = 0;
  std::int64_t AccountNamesUpdated = 0;
  std::int64_t MembersCreated = 0;
  std::int64_t MemberStatusesUpdated = 0;
  std::int64_t MemberEmploymentDetailsUpdated = 0;
  std::int64_t MemberOrganizationalUnitsUpdated = 0;
  std::int64_t OrganizationalUnitsCreated = 0;
  std::int64_t OrganizationalUnitsUpdated = 0;
  std::int64_t MemberJobsAdded = 0;
  std::int64_t MemberJobsUpdated = 0;
  std::int64_t MemberJobsRemoved = 0;
  std::int64_t ReportingLineUpdates = 0;
  std::int64_t OrganizationalUnitParentUpdates = 0;
  static const json::Fields& jsonFields();
};

// Detail is kept as a generic json::Object rather than as a typed struct. Code and MemberName may
// be null.
struct HrisSyncRunNotice {
  std::string StageName{};
  std::string Severity{};
  std::optional<std::string> Code{};
  std::optional<std::string> MemberName{};
  std::optional<json::Object> Detail{};
  static const json::Fields& jsonFields();
};

// One attempt to reconcile the members against the source.
struct HrisSyncRun {
  std::string ID{};
  std::string OrganizationID{};
  std::string SourceType{};
  std::int64_t Status = 0;
  std::optional<std::string> StartedAt{};
  std::optional<std::string> CompletedAt{};
  std::optional<std::string> ErrorCode{};
  std::optional<std::vector<json::Object>> AuditLog{};  // one object per stage
  std::string InsertedAt{};
  // WarningCount and ErrorCount are plain integers beside Notices, and nothing in this type ties
  // them to the length of that list.
  std::int64_t WarningCount = 0;
  std::int64_t ErrorCount = 0;
  std::optional<HrisSyncAuditMetrics> Summary{};
  std::vector<HrisSyncRunNotice> Notices{};
  static const json::Fields& jsonFields();
};

// One row from ListHrisSyncChanges. Its Action and Status are text, unlike the integer Status of a
// run.
struct HrisSyncChange {
  std::string ID{};
  std::string SyncRunID{};
  std::string StageName{};
  std::string Action{};
  std::string Status{};
  std::string InsertedAt{};
  static const json::Fields& jsonFields();
};

// SyncEnabled is always present, and every other member may be null. Member is qualified with
// api:: for the same name clash as above.
struct HrisMemberSyncState {
  std::string MemberID{};
  bool SyncEnabled = false;
  std::optional<std::string> Provider{};
  std::optional<std::vector<std::string>> SyncedCapabilities{};
  std::optional<std::string> LinkedSince{};
  std::optional<std::string> LastRunAt{};
  std::optional<std::int64_t> LastRunStatus{};
  std::optional<api::Member> Member{};
  static const json::Fields& jsonFields();
};

struct BambooHROAuthURL {
  std::string AuthorizationURL{};
  static const json::Fields& jsonFields();
};

// Connected and APIReachable are always present. The three counts and Error may be null.
struct BambooHRConnectionTest {
  bool Connected = false;
  bool APIReachable = false;
  std::optional<std::int64_t> EmployeeCount{};
  std::optional<std::int64_t> JobInfoCount{};
  std::optional<std::int64_t> EmploymentStatusCount{};
  std::optional<std::string> Error{};
  static const json::Fields& jsonFields();
};

// Status is text, unlike the integer status codes of sync runs, and RowCount may be null here.
struct MembersCSVImport {
  std::string ID{};
  std::string OrganizationID{};
  std::string Status{};
  std::optional<std::string> Filename{};
  std::optional<std::string> UploadedByAccountID{};
  std::optional<std::int64_t> RowCount{};
  std::optional<std::string> FetchedAt{};
  std::string InsertedAt{};
  static const json::Fields& jsonFields();
};

// RowCount is always present in this answer, unlike in MembersCSVImport. Warnings may be null.
struct MembersCSVImportResult {
  std::string ImportID{};
  std::int64_t RowCount = 0;
  std::optional<std::vector<std::string>> Warnings{};
  static const json::Fields& jsonFields();
};

// ---- operations ----------------------------------------------------------------

class OrganizationsOperations {
 public:
  // The two creations take no organization ID, since the organization is being made. Every other
  // call here except UpdateAccountName takes one as its first argument.
  Result<APIResponse<Organization>> CreateOrganization(
      const CreateOrganizationParams& params) const;
  Result<APIResponse<Organization>> CreateSandboxOrganization(
      const CreateSandboxOrganizationParams& params) const;
  Result<APIResponse<Organization>> GetOrganization(std::string_view organizationID,
                                                    const GetOrganizationParams& params) const;
  Result<APIResponse<OrganizationalUnit>> CreateOrganizationalUnit(
      std::string_view organizationID, const CreateOrganizationalUnitParams& params) const;
  Result<APIResponse<OrganizationalUnit>> GetOrganizationalUnit(
      std::string_view organizationID, const GetOrganizationalUnitParams& params) const;
  Result<APIListResponse<OrganizationalUnit>> ListOrganizationalUnits(
      std::string_view organizationID, const ListOrganizationalUnitsParams& params) const;
  Result<APIResponse<OrganizationInvitationWithToken>> CreateOrganizationInvitation(
      std::string_view organizationID, const CreateOrganizationInvitationParams& params) const;
  Result<APIResponse<OrganizationInvitation>> DeleteOrganizationInvitation(
      std::string_view organizationID, const DeleteOrganizationInvitationParams& params) const;
  Result<APIListResponse<OrganizationInvitation>> ListOrganizationInvitations(
      std::string_view organizationID, const ListOrganizationInvitationsParams& params) const;
  Result<APIListResponse<OrganizationDomain>> ListOrganizationDomains(
      std::string_view organizationID, const ListOrganizationDomainsParams& params) const;
  Result<APIResponse<OrganizationOnboardingDetails>> CreateOrganizationOnboardingDetails(
      std::string_view organizationID,
      const CreateOrganizationOnboardingDetailsParams& params) const;
  // Get and delete of onboarding details take only the organization ID, with no params struct.
  Result<APIResponse<OrganizationOnboardingDetails>> GetOrganizationOnboardingDetails(
      std::string_view organizationID) const;
  Result<APIResponse<OrganizationOnboardingDetails>> UpdateOrganizationOnboardingDetails(
      std::string_view organizationID,
      const UpdateOrganizationOnboardingDetailsParams& params) const;
  Result<APIResponse<OrganizationOnboardingDetails>> DeleteOrganizationOnboardingDetails(
      std::string_view organizationID) const;

  // Among the member calls, ListMembers and AllMembersForReportingLine answer with a list of
  // Members. The rest answer with one Member, except GetAccountManagementForMember and
  // UpdateAccountName, which answer with their own types.
  Result<APIListResponse<Member>> ListMembers(std::string_view organizationID,
                                              const ListMembersParams& params) const;
  Result<APIResponse<Member>> GetMember(std::string_view organizationID,
                                        const GetMemberParams& params) const;
  Result<APIResponse<Member>> GetMemberByAccountIDForOrg(
      std::string_view organizationID, const GetMemberByAccountIDForOrgParams& params) const;
  Result<APIListResponse<Member>> AllMembersForReportingLine(
      std::string_view organizationID, const AllMembersForReportingLineParams& params) const;
  Result<APIResponse<Member>> CreateMember(std::string_view organizationID,
                                           const CreateMemberParams& params) const;
  Result<APIResponse<Member>> UpdateMemberStatus(std::string_view organizationID,
                                                 const UpdateMemberStatusParams& params) const;
  Result<APIResponse<Member>> UpdateMemberRoles(std::string_view organizationID,
                                                const UpdateMemberRolesParams& params) const;
  Result<APIResponse<Member>> UpdateMemberManager(std::string_view organizationID,
                                                  const UpdateMemberManagerParams& params) const;
  Result<APIResponse<Member>> UpdateMemberOrganizationalUnit(
      std::string_view organizationID, const UpdateMemberOrganizationalUnitParams& params) const;
  Result<APIResponse<Member>> UpdateMemberEmploymentDetails(
      std::string_view organizationID, const UpdateMemberEmploymentDetailsParams& params) const;
  Result<APIResponse<Member>> AddMemberJob(std::string_view organizationID,
                                           const AddMemberJobParams& params) const;
  Result<APIResponse<Member>> UpdateMemberJob(std::string_view organizationID,
                                              const UpdateMemberJobParams& params) const;
  Result<APIResponse<Member>> RemoveMemberJob(std::string_view organizationID,
                                              const RemoveMemberJobParams& params) const;
  Result<APIResponse<MemberAccountManagement>> GetAccountManagementForMember(
      std::string_view organizationID, const GetAccountManagementForMemberParams& params) const;
  // The one operation addressed by the account's ID rather than the organization's.
  Result<APIResponse<Account>> UpdateAccountName(std::string_view accountID,
                                                 const UpdateAccountNameParams& params) const;

  // This call, StartHrisSync and TestBambooHRConnection each need only the organization ID and
  // take no params.
  Result<APIResponse<HrisSyncIntegrationStatus>> GetHrisSyncIntegrationStatus(
      std::string_view organizationID) const;
  // The answer holds only a status code, with no run ID.
  Result<APIResponse<HrisSyncStarted>> StartHrisSync(std::string_view organizationID) const;
  Result<APIListResponse<HrisSyncRun>> ListHrisSyncRuns(std::string_view organizationID,
                                                        const ListHrisSyncRunsParams& params) const;
  Result<APIResponse<HrisSyncRun>> GetHrisSyncRun(std::string_view organizationID,
                                                  const GetHrisSyncRunParams& params) const;
  Result<APIListResponse<HrisSyncChange>> ListHrisSyncChanges(
      std::string_view organizationID, const ListHrisSyncChangesParams& params) const;
  Result<APIResponse<HrisMemberSyncState>> GetMemberHrisSyncState(
      std::string_view organizationID, const GetMemberHrisSyncStateParams& params) const;
  Result<APIResponse<Member>> UpdateMemberHrisSyncSuppression(
      std::string_view organizationID, const UpdateMemberHrisSyncSuppressionParams& params) const;
  Result<APIResponse<BambooHROAuthURL>> InitiateBambooHROauth(
      std::string_view organizationID, const InitiateBambooHROauthParams& params) const;
  Result<APIResponse<BambooHRConnectionTest>> TestBambooHRConnection(
      std::string_view organizationID) const;
  // Upload answers with a MembersCSVImportResult, while the list and get calls answer with
  // MembersCSVImport records.
  Result<APIResponse<MembersCSVImportResult>> UploadMembersCSVImport(
      std::string_view organizationID, const UploadMembersCSVImportParams& params) const;
  Result<APIListResponse<MembersCSVImport>> ListMembersCSVImports(
      std::string_view organizationID, const ListMembersCSVImportsParams& params) const;
  Result<APIResponse<MembersCSVImport>> GetMembersCSVImport(
      std::string_view organizationID, const GetMembersCSVImportParams& params) const;
  // The answer's data is kept as raw JSON text; nothing interprets it.
  Result<APIResponse<json::Raw>> DeleteMembersCSVSource(std::string_view organizationID) const;
};

}  // namespace kt::api
