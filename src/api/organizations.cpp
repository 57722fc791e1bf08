/*
 * Maps each request and response type of the organizations API to its JSON keys, and sends each
 * organizations operation as a POST through the client. Every jsonFields method builds a
 * function-local static json::Fields table on its first call, pairing member pointers with wire
 * keys, and returns a reference to that same table on every later call. Request parameter types
 * tag optional keys with json::omitEmpty, while most response types list plain keys and tag only
 * their nested objects or lists. Each OrganizationsOperations method passes a route, the name of
 * that route's placeholder, the ID to fill it and the parameters, using postRaw with std::nullopt
 * when an operation takes no body parameters. The two organization-create routes have no
 * placeholder and pass empty strings instead, and results come back as Result wrapping APIResponse
 * or APIListResponse of the typed model.
 */
#include "api/organizations.h"

#include "api/client.h"

namespace kt::api {

// The table is a function-local static, so C++ builds it once on the first call even if threads
// race, and the returned reference stays valid for the rest of the program. Only name is listed,
// with no omitEmpty flag, unlike the sandbox variant below where name is flagged.
const json::Fields& CreateOrganizationParams::jsonFields() {
  using R = CreateOrganizationParams;
  // json::field takes the member pointer as a template argument, so a misspelled or removed member
  // makes &R::Name fail to compile here instead of failing at run time.
  static const json::Fields f = json::fields(json::field<&R::Name>("name"));
  return f;
}

// Both keys are flagged omitEmpty, unlike CreateOrganizationParams where name carries no flag, so
// a sandbox request can leave either member at its empty value.
const json::Fields& CreateSandboxOrganizationParams::jsonFields() {
  using R = CreateSandboxOrganizationParams;
  static const json::Fields f =
      json::fields(json::field<&R::Name>("name", json::omitEmpty),
                   json::field<&R::SeedContent>("seed_content", json::omitEmpty));
  return f;
}

// The single include_billing key is flagged omitEmpty; the organization ID is not a key here,
// because GetOrganization passes it separately as the route value.
const json::Fields& GetOrganizationParams::jsonFields() {
  using R = GetOrganizationParams;
  static const json::Fields f =
      json::fields(json::field<&R::IncludeBilling>("include_billing", json::omitEmpty));
  return f;
}

// name is the only unflagged key; parent_id and unit_type are flagged omitEmpty, while the
// response type OrganizationalUnit lists parent_id without a flag.
const json::Fields& CreateOrganizationalUnitParams::jsonFields() {
  using R = CreateOrganizationalUnitParams;
  static const json::Fields f = json::fields(
      json::field<&R::Name>("name"), json::field<&R::ParentID>("parent_id", json::omitEmpty),
      json::field<&R::UnitType>("unit_type", json::omitEmpty));
  return f;
}

// unit_id is the one key; the organization scope comes from the route value passed to
// GetOrganizationalUnit, not from this table.
const json::Fields& GetOrganizationalUnitParams::jsonFields() {
  using R = GetOrganizationalUnitParams;
  static const json::Fields f = json::fields(json::field<&R::UnitID>("unit_id"));
  return f;
}

// Every key of an invitation request is flagged omitEmpty, recipient_email and roles included, so
// this table marks no member as needing a value.
const json::Fields& CreateOrganizationInvitationParams::jsonFields() {
  using R = CreateOrganizationInvitationParams;
  static const json::Fields f =
      json::fields(json::field<&R::ExpiresAt>("expires_at", json::omitEmpty),
                   json::field<&R::InvitedByMemberID>("invited_by_member_id", json::omitEmpty),
                   json::field<&R::RecipientEmail>("recipient_email", json::omitEmpty),
                   json::field<&R::Roles>("roles", json::omitEmpty));
  return f;
}

// invitation_id has no flag; DeleteOrganizationInvitation posts it in the body while the
// organization ID goes into the route.
const json::Fields& DeleteOrganizationInvitationParams::jsonFields() {
  using R = DeleteOrganizationInvitationParams;
  static const json::Fields f = json::fields(json::field<&R::InvitationID>("invitation_id"));
  return f;
}

// All four onboarding keys are flagged omitEmpty. SizeMin and SizeMax bind to size_min and
// size_max by member pointer, so their order in this list does not change which member each key
// fills.
const json::Fields& CreateOrganizationOnboardingDetailsParams::jsonFields() {
  using R = CreateOrganizationOnboardingDetailsParams;
  static const json::Fields f =
      json::fields(json::field<&R::HqCountryCode>("hq_country_code", json::omitEmpty),
                   json::field<&R::SizeMax>("size_max", json::omitEmpty),
                   json::field<&R::SizeMin>("size_min", json::omitEmpty),
                   json::field<&R::WebsiteURL>("website_url", json::omitEmpty));
  return f;
}

// Response-side settings with three plain keys; Organization nests this type under the settings
// key.
const json::Fields& OrganizationSettings::jsonFields() {
  using R = OrganizationSettings;
  static const json::Fields f =
      json::fields(json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
                   json::field<&R::AutomaticRegistration>("automatic_registration"));
  return f;
}

// Eight plain keys with no omitEmpty flag; Organization nests this type under
// billing_subscription.
const json::Fields& BillingSubscription::jsonFields() {
  using R = BillingSubscription;
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::Status>("status"),
      json::field<&R::HasStripeSubscription>("has_stripe_subscription"),
      json::field<&R::TrialEndsAt>("trial_ends_at"), json::field<&R::CancelAt>("cancel_at"),
      json::field<&R::InsertedAt>("inserted_at"), json::field<&R::UpdatedAt>("updated_at"));
  return f;
}

// The six scalar keys are plain, while settings and billing_subscription, which bind to the
// OrganizationSettings and BillingSubscription members, are flagged omitEmpty.
const json::Fields& Organization::jsonFields() {
  using R = Organization;
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::Name>("name"), json::field<&R::Status>("status"),
      json::field<&R::Purpose>("purpose"), json::field<&R::InsertedAt>("inserted_at"),
      json::field<&R::UpdatedAt>("updated_at"),
      json::field<&R::Settings>("settings", json::omitEmpty),
      json::field<&R::BillingSubscription>("billing_subscription", json::omitEmpty));
  return f;
}

// parent_id is listed without a flag in this response type, whereas CreateOrganizationalUnitParams
// flags it omitEmpty.
const json::Fields& OrganizationalUnit::jsonFields() {
  using R = OrganizationalUnit;
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::Name>("name"),
      json::field<&R::ParentID>("parent_id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::InsertedAt>("inserted_at"), json::field<&R::UpdatedAt>("updated_at"));
  return f;
}

// Lists every invitation key except a token. OrganizationInvitationWithToken below repeats these
// nine keys and adds token_base64, so a key added here must also be added there to keep the two
// shapes matching.
const json::Fields& OrganizationInvitation::jsonFields() {
  using R = OrganizationInvitation;
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::RecipientEmail>("recipient_email"),
      json::field<&R::InvitedByMemberID>("invited_by_member_id"),
      json::field<&R::ClaimedByMemberID>("claimed_by_member_id"), json::field<&R::Status>("status"),
      json::field<&R::ExpiresAt>("expires_at"), json::field<&R::InsertedAt>("inserted_at"),
      json::field<&R::UpdatedAt>("updated_at"));
  return f;
}

// Only CreateOrganizationInvitation returns this type; DeleteOrganizationInvitation and
// ListOrganizationInvitations return OrganizationInvitation, which has no token_base64 key.
const json::Fields& OrganizationInvitationWithToken::jsonFields() {
  using R = OrganizationInvitationWithToken;
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::RecipientEmail>("recipient_email"),
      json::field<&R::InvitedByMemberID>("invited_by_member_id"),
      json::field<&R::ClaimedByMemberID>("claimed_by_member_id"), json::field<&R::Status>("status"),
      json::field<&R::ExpiresAt>("expires_at"), json::field<&R::TokenBase64>("token_base64"),
      json::field<&R::InsertedAt>("inserted_at"), json::field<&R::UpdatedAt>("updated_at"));
  return f;
}

// domain, verified and dns_txt_token are the keys beyond the shared id, organization_id and
// timestamps; ListOrganizationDomains returns this type as list items.
const json::Fields& OrganizationDomain::jsonFields() {
  using R = OrganizationDomain;
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::Domain>("domain"), json::field<&R::Verified>("verified"),
      json::field<&R::DNSTxtToken>("dns_txt_token"), json::field<&R::InsertedAt>("inserted_at"),
      json::field<&R::UpdatedAt>("updated_at"));
  return f;
}

// The create, get, update and delete onboarding-details operations all return this type.
// website_domain appears here but has no counterpart in CreateOrganizationOnboardingDetailsParams.
const json::Fields& OrganizationOnboardingDetails::jsonFields() {
  using R = OrganizationOnboardingDetails;
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::WebsiteURL>("website_url"), json::field<&R::WebsiteDomain>("website_domain"),
      json::field<&R::SizeMin>("size_min"), json::field<&R::SizeMax>("size_max"),
      json::field<&R::HqCountryCode>("hq_country_code"), json::field<&R::InsertedAt>("inserted_at"),
      json::field<&R::UpdatedAt>("updated_at"));
  return f;
}

// json::embed binds the ListParams member with no key string, unlike every json::field entry; the
// three include_ keys follow, each flagged omitEmpty.
const json::Fields& ListMembersParams::jsonFields() {
  using R = ListMembersParams;
  static const json::Fields f = json::fields(
      json::embed<&R::ListParams>(),
      json::field<&R::IncludeDisabled>("include_disabled", json::omitEmpty),
      json::field<&R::IncludeJobs>("include_jobs", json::omitEmpty),
      json::field<&R::IncludeOrganizationUnit>("include_organization_unit", json::omitEmpty));
  return f;
}

// member_id is the one unflagged key; include_jobs and include_organization_unit carry the same
// keys and flags as in ListMembersParams, which has no member_id because it lists.
const json::Fields& GetMemberParams::jsonFields() {
  using R = GetMemberParams;
  static const json::Fields f = json::fields(
      json::field<&R::MemberID>("member_id"),
      json::field<&R::IncludeJobs>("include_jobs", json::omitEmpty),
      json::field<&R::IncludeOrganizationUnit>("include_organization_unit", json::omitEmpty));
  return f;
}

// account_id is the single key; GetMemberByAccountIDForOrg posts it to the
// get-member-by-account-id route, with the organization ID in the route.
const json::Fields& GetMemberByAccountIDForOrgParams::jsonFields() {
  using R = GetMemberByAccountIDForOrgParams;
  static const json::Fields f = json::fields(json::field<&R::AccountID>("account_id"));
  return f;
}

// manager_member_id is unflagged and recurse is flagged omitEmpty; the matching operation returns
// APIListResponse<Member> rather than a single member.
const json::Fields& AllMembersForReportingLineParams::jsonFields() {
  using R = AllMembersForReportingLineParams;
  static const json::Fields f = json::fields(json::field<&R::ManagerMemberID>("manager_member_id"),
                                             json::field<&R::Recurse>("recurse", json::omitEmpty));
  return f;
}

// account_id and status are the unflagged keys; employment details, manager and roles are flagged
// omitEmpty. The employee_identifier, join_date and leave_date keys reappear in
// UpdateMemberEmploymentDetailsParams.
const json::Fields& CreateMemberParams::jsonFields() {
  using R = CreateMemberParams;
  static const json::Fields f =
      json::fields(json::field<&R::AccountID>("account_id"), json::field<&R::Status>("status"),
                   json::field<&R::EmployeeIdentifier>("employee_identifier", json::omitEmpty),
                   json::field<&R::JoinDate>("join_date", json::omitEmpty),
                   json::field<&R::LeaveDate>("leave_date", json::omitEmpty),
                   json::field<&R::ManagerMemberID>("manager_member_id", json::omitEmpty),
                   json::field<&R::Roles>("roles", json::omitEmpty));
  return f;
}

// hris_sync_suppressed is flagged omitEmpty here; UpdateMemberHrisSyncSuppressionParams sends a
// separate suppressed key with no flag.
const json::Fields& UpdateMemberStatusParams::jsonFields() {
  using R = UpdateMemberStatusParams;
  static const json::Fields f =
      json::fields(json::field<&R::MemberID>("member_id"), json::field<&R::Status>("status"),
                   json::field<&R::HrisSyncSuppressed>("hris_sync_suppressed", json::omitEmpty));
  return f;
}

// roles has no omitEmpty flag here, unlike in CreateMemberParams and
// CreateOrganizationInvitationParams, so both keys of this table are unflagged.
const json::Fields& UpdateMemberRolesParams::jsonFields() {
  using R = UpdateMemberRolesParams;
  static const json::Fields f =
      json::fields(json::field<&R::MemberID>("member_id"), json::field<&R::Roles>("roles"));
  return f;
}

// manager_member_id is flagged omitEmpty while member_id is not.
const json::Fields& UpdateMemberManagerParams::jsonFields() {
  using R = UpdateMemberManagerParams;
  static const json::Fields f =
      json::fields(json::field<&R::MemberID>("member_id"),
                   json::field<&R::ManagerMemberID>("manager_member_id", json::omitEmpty));
  return f;
}

// The key is organization_unit_id and the member is OrganizationUnitID, matching the names used in
// Member, though the operation route says update-member-organizational-unit.
const json::Fields& UpdateMemberOrganizationalUnitParams::jsonFields() {
  using R = UpdateMemberOrganizationalUnitParams;
  static const json::Fields f =
      json::fields(json::field<&R::MemberID>("member_id"),
                   json::field<&R::OrganizationUnitID>("organization_unit_id", json::omitEmpty));
  return f;
}

// Only member_id is unflagged; the three detail keys match those in CreateMemberParams and are
// flagged the same way.
const json::Fields& UpdateMemberEmploymentDetailsParams::jsonFields() {
  using R = UpdateMemberEmploymentDetailsParams;
  static const json::Fields f =
      json::fields(json::field<&R::MemberID>("member_id"),
                   json::field<&R::EmployeeIdentifier>("employee_identifier", json::omitEmpty),
                   json::field<&R::JoinDate>("join_date", json::omitEmpty),
                   json::field<&R::LeaveDate>("leave_date", json::omitEmpty));
  return f;
}

// member_id, start_date and title are unflagged when adding a job, while UpdateMemberJobParams
// flags start_date and title omitEmpty; employment_type and job_profile_id are flagged in both.
const json::Fields& AddMemberJobParams::jsonFields() {
  using R = AddMemberJobParams;
  static const json::Fields f =
      json::fields(json::field<&R::MemberID>("member_id"), json::field<&R::StartDate>("start_date"),
                   json::field<&R::Title>("title"),
                   json::field<&R::EmploymentType>("employment_type", json::omitEmpty),
                   json::field<&R::JobProfileID>("job_profile_id", json::omitEmpty));
  return f;
}

// member_id and member_job_id are the unflagged pair, the same pair RemoveMemberJobParams sends;
// the four job fields after them are all flagged omitEmpty.
const json::Fields& UpdateMemberJobParams::jsonFields() {
  using R = UpdateMemberJobParams;
  static const json::Fields f = json::fields(
      json::field<&R::MemberID>("member_id"), json::field<&R::MemberJobID>("member_job_id"),
      json::field<&R::EmploymentType>("employment_type", json::omitEmpty),
      json::field<&R::JobProfileID>("job_profile_id", json::omitEmpty),
      json::field<&R::StartDate>("start_date", json::omitEmpty),
      json::field<&R::Title>("title", json::omitEmpty));
  return f;
}

// Both keys are unflagged; RemoveMemberJob returns APIResponse<Member>, as AddMemberJob and
// UpdateMemberJob do.
const json::Fields& RemoveMemberJobParams::jsonFields() {
  using R = RemoveMemberJobParams;
  static const json::Fields f = json::fields(json::field<&R::MemberID>("member_id"),
                                             json::field<&R::MemberJobID>("member_job_id"));
  return f;
}

// member_id is the single key, posted in the body to get-account-management-for-member.
const json::Fields& GetAccountManagementForMemberParams::jsonFields() {
  using R = GetAccountManagementForMemberParams;
  static const json::Fields f = json::fields(json::field<&R::MemberID>("member_id"));
  return f;
}

// full_name is unflagged; preferred_name and pronouns are flagged omitEmpty, while the response
// type Account lists those same two keys without a flag.
const json::Fields& UpdateAccountNameParams::jsonFields() {
  using R = UpdateAccountNameParams;
  static const json::Fields f =
      json::fields(json::field<&R::FullName>("full_name"),
                   json::field<&R::PreferredName>("preferred_name", json::omitEmpty),
                   json::field<&R::Pronouns>("pronouns", json::omitEmpty));
  return f;
}

// Ten plain keys, none flagged; Member nests this type under the account key.
const json::Fields& Account::jsonFields() {
  using R = Account;
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::Email>("email"),
      json::field<&R::FullName>("full_name"), json::field<&R::PreferredName>("preferred_name"),
      json::field<&R::Pronouns>("pronouns"), json::field<&R::ConfirmedAt>("confirmed_at"),
      json::field<&R::AvatarURL>("avatar_url"), json::field<&R::Kind>("kind"),
      json::field<&R::InsertedAt>("inserted_at"), json::field<&R::UpdatedAt>("updated_at"));
  return f;
}

// Ten plain keys; MemberJob nests this type under job_profile, which that table flags omitEmpty.
const json::Fields& JobProfile::jsonFields() {
  using R = JobProfile;
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::JobGroup>("job_group"),
      json::field<&R::Family>("family"), json::field<&R::Role>("role"),
      json::field<&R::Level>("level"), json::field<&R::LevelName>("level_name"),
      json::field<&R::Grade>("grade"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::InsertedAt>("inserted_at"), json::field<&R::UpdatedAt>("updated_at"));
  return f;
}

// Nine plain keys plus job_profile flagged omitEmpty; Member nests this type under jobs.
const json::Fields& MemberJob::jsonFields() {
  using R = MemberJob;
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::MemberID>("member_id"), json::field<&R::Title>("title"),
      json::field<&R::Description>("description"),
      json::field<&R::EmploymentType>("employment_type"), json::field<&R::StartDate>("start_date"),
      json::field<&R::InsertedAt>("inserted_at"), json::field<&R::UpdatedAt>("updated_at"),
      json::field<&R::JobProfile>("job_profile", json::omitEmpty));
  return f;
}

// The thirteen scalar keys are plain, and the four nested keys account, organization_unit, jobs
// and organization are flagged omitEmpty. ListMembersParams and GetMemberParams carry include_jobs
// and include_organization_unit, which share their stems with two of those nested keys.
const json::Fields& Member::jsonFields() {
  using R = Member;
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::Status>("status"),
      json::field<&R::EmployeeIdentifier>("employee_identifier"),
      json::field<&R::ManagerMemberID>("manager_member_id"), json::field<&R::Roles>("roles"),
      json::field<&R::AccountID>("account_id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::OrganizationUnitID>("organization_unit_id"),
      json::field<&R::JoinDate>("join_date"), json::field<&R::LeaveDate>("leave_date"),
      json::field<&R::HrisSyncSuppressedAt>("hris_sync_suppressed_at"),
      json::field<&R::InsertedAt>("inserted_at"), json::field<&R::UpdatedAt>("updated_at"),
      json::field<&R::Account>("account", json::omitEmpty),
      json::field<&R::OrganizationUnit>("organization_unit", json::omitEmpty),
      json::field<&R::Jobs>("jobs", json::omitEmpty),
      json::field<&R::Organization>("organization", json::omitEmpty));
  return f;
}

// member_id, is_managed and can_update_account_name are plain; managing_organization is flagged
// omitEmpty.
const json::Fields& MemberAccountManagement::jsonFields() {
  using R = MemberAccountManagement;
  static const json::Fields f =
      json::fields(json::field<&R::MemberID>("member_id"), json::field<&R::IsManaged>("is_managed"),
                   json::field<&R::CanUpdateAccountName>("can_update_account_name"),
                   json::field<&R::ManagingOrganization>("managing_organization", json::omitEmpty));
  return f;
}

// Embeds ListParams the same way ListMembersParams does, with include_audit_metrics as its one
// extra key.
const json::Fields& ListHrisSyncRunsParams::jsonFields() {
  using R = ListHrisSyncRunsParams;
  static const json::Fields f =
      json::fields(json::embed<&R::ListParams>(),
                   json::field<&R::IncludeAuditMetrics>("include_audit_metrics", json::omitEmpty));
  return f;
}

// sync_run_id is unflagged; include_audit and include_audit_metrics are flagged omitEmpty.
const json::Fields& GetHrisSyncRunParams::jsonFields() {
  using R = GetHrisSyncRunParams;
  static const json::Fields f =
      json::fields(json::field<&R::SyncRunID>("sync_run_id"),
                   json::field<&R::IncludeAudit>("include_audit", json::omitEmpty),
                   json::field<&R::IncludeAuditMetrics>("include_audit_metrics", json::omitEmpty));
  return f;
}

// Neither key is flagged, unlike hris_sync_suppressed in UpdateMemberStatusParams; the matching
// operation returns APIResponse<Member>.
const json::Fields& UpdateMemberHrisSyncSuppressionParams::jsonFields() {
  using R = UpdateMemberHrisSyncSuppressionParams;
  static const json::Fields f = json::fields(json::field<&R::MemberID>("member_id"),
                                             json::field<&R::Suppressed>("suppressed"));
  return f;
}

// subdomain is the only key; InitiateBambooHROauth returns a BambooHROAuthURL whose single key is
// authorization_url.
const json::Fields& InitiateBambooHROauthParams::jsonFields() {
  using R = InitiateBambooHROauthParams;
  static const json::Fields f = json::fields(json::field<&R::Subdomain>("subdomain"));
  return f;
}

// csv_content and filename are both unflagged, so the file body travels as one string value inside
// this JSON object rather than as a separate upload part.
const json::Fields& UploadMembersCSVImportParams::jsonFields() {
  using R = UploadMembersCSVImportParams;
  static const json::Fields f = json::fields(json::field<&R::CSVContent>("csv_content"),
                                             json::field<&R::Filename>("filename"));
  return f;
}

// import_id is the only key and is flagged omitEmpty, unlike the ID keys of the other get
// parameter types in this file.
const json::Fields& GetMembersCSVImportParams::jsonFields() {
  using R = GetMembersCSVImportParams;
  static const json::Fields f =
      json::fields(json::field<&R::ImportID>("import_id", json::omitEmpty));
  return f;
}

// Six plain keys, none flagged; GetHrisSyncIntegrationStatus returns this type from a postRaw call
// that passes std::nullopt.
const json::Fields& HrisSyncIntegrationStatus::jsonFields() {
  using R = HrisSyncIntegrationStatus;
  static const json::Fields f = json::fields(
      json::field<&R::Provider>("provider"), json::field<&R::Capabilities>("capabilities"),
      json::field<&R::Connected>("connected"), json::field<&R::ConnectedAt>("connected_at"),
      json::field<&R::ConnectionStatus>("connection_status"),
      json::field<&R::ConnectionErrorCode>("connection_error_code"));
  return f;
}

// Carries only status; StartHrisSync returns this type.
const json::Fields& HrisSyncStarted::jsonFields() {
  using R = HrisSyncStarted;
  static const json::Fields f = json::fields(json::field<&R::Status>("status"));
  return f;
}

// Thirteen plain keys, none flagged; HrisSyncRun nests this type under summary, which that table
// flags omitEmpty.
const json::Fields& HrisSyncAuditMetrics::jsonFields() {
  using R = HrisSyncAuditMetrics;
  static const json::Fields f = json::fields(
      json::field<&R::AccountsCreated>("accounts_created"),
      json::field<&R::AccountNamesUpdated>("account_names_updated"),
      json::field<&R::MembersCreated>("members_created"),
      json::field<&R::MemberStatusesUpdated>("member_statuses_updated"),
      json::field<&R::MemberEmploymentDetailsUpdated>("member_employment_details_updated"),
      json::field<&R::MemberOrganizationalUnitsUpdated>("member_organizational_units_updated"),
      json::field<&R::OrganizationalUnitsCreated>("organizational_units_created"),
      json::field<&R::OrganizationalUnitsUpdated>("organizational_units_updated"),
      json::field<&R::MemberJobsAdded>("member_jobs_added"),
      json::field<&R::MemberJobsUpdated>("member_jobs_updated"),
      json::field<&R::MemberJobsRemoved>("member_jobs_removed"),
      json::field<&R::ReportingLineUpdates>("reporting_line_updates"),
      json::field<&R::OrganizationalUnitParentUpdates>("organizational_unit_parent_updates"));
  return f;
}

// Five plain keys; HrisSyncRun nests this type under notices.
const json::Fields& HrisSyncRunNotice::jsonFields() {
  using R = HrisSyncRunNotice;
  static const json::Fields f =
      json::fields(json::field<&R::StageName>("stage_name"), json::field<&R::Severity>("severity"),
                   json::field<&R::Code>("code"), json::field<&R::MemberName>("member_name"),
                   json::field<&R::Detail>("detail"));
  return f;
}

// Eleven plain keys, then summary and notices flagged omitEmpty. audit_log is unflagged here,
// while the include_audit and include_audit_metrics keys appear on the request side in
// GetHrisSyncRunParams and ListHrisSyncRunsParams.
const json::Fields& HrisSyncRun::jsonFields() {
  using R = HrisSyncRun;
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::SourceType>("source_type"), json::field<&R::Status>("status"),
      json::field<&R::StartedAt>("started_at"), json::field<&R::CompletedAt>("completed_at"),
      json::field<&R::ErrorCode>("error_code"), json::field<&R::AuditLog>("audit_log"),
      json::field<&R::InsertedAt>("inserted_at"), json::field<&R::WarningCount>("warning_count"),
      json::field<&R::ErrorCount>("error_count"),
      json::field<&R::Summary>("summary", json::omitEmpty),
      json::field<&R::Notices>("notices", json::omitEmpty));
  return f;
}

// Six plain keys; ListHrisSyncChanges returns this type as list items.
const json::Fields& HrisSyncChange::jsonFields() {
  using R = HrisSyncChange;
  static const json::Fields f =
      json::fields(json::field<&R::ID>("id"), json::field<&R::SyncRunID>("sync_run_id"),
                   json::field<&R::StageName>("stage_name"), json::field<&R::Action>("action"),
                   json::field<&R::Status>("status"), json::field<&R::InsertedAt>("inserted_at"));
  return f;
}

// Seven plain keys, and member flagged omitEmpty like the nested objects in the other response
// types.
const json::Fields& HrisMemberSyncState::jsonFields() {
  using R = HrisMemberSyncState;
  static const json::Fields f = json::fields(
      json::field<&R::MemberID>("member_id"), json::field<&R::SyncEnabled>("sync_enabled"),
      json::field<&R::Provider>("provider"),
      json::field<&R::SyncedCapabilities>("synced_capabilities"),
      json::field<&R::LinkedSince>("linked_since"), json::field<&R::LastRunAt>("last_run_at"),
      json::field<&R::LastRunStatus>("last_run_status"),
      json::field<&R::Member>("member", json::omitEmpty));
  return f;
}

// authorization_url is the only key.
const json::Fields& BambooHROAuthURL::jsonFields() {
  using R = BambooHROAuthURL;
  static const json::Fields f =
      json::fields(json::field<&R::AuthorizationURL>("authorization_url"));
  return f;
}

// Six plain keys, including error; TestBambooHRConnection returns this type from a postRaw call
// with no params.
const json::Fields& BambooHRConnectionTest::jsonFields() {
  using R = BambooHRConnectionTest;
  static const json::Fields f = json::fields(
      json::field<&R::Connected>("connected"), json::field<&R::APIReachable>("api_reachable"),
      json::field<&R::EmployeeCount>("employee_count"),
      json::field<&R::JobInfoCount>("job_info_count"),
      json::field<&R::EmploymentStatusCount>("employment_status_count"),
      json::field<&R::Error>("error"));
  return f;
}

// Eight plain keys; ListMembersCSVImports returns this type as list items and GetMembersCSVImport
// returns it singly.
const json::Fields& MembersCSVImport::jsonFields() {
  using R = MembersCSVImport;
  static const json::Fields f =
      json::fields(json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
                   json::field<&R::Status>("status"), json::field<&R::Filename>("filename"),
                   json::field<&R::UploadedByAccountID>("uploaded_by_account_id"),
                   json::field<&R::RowCount>("row_count"), json::field<&R::FetchedAt>("fetched_at"),
                   json::field<&R::InsertedAt>("inserted_at"));
  return f;
}

// import_id, row_count and warnings are plain; UploadMembersCSVImport returns this type, and
// row_count also appears in MembersCSVImport.
const json::Fields& MembersCSVImportResult::jsonFields() {
  using R = MembersCSVImportResult;
  static const json::Fields f =
      json::fields(json::field<&R::ImportID>("import_id"), json::field<&R::RowCount>("row_count"),
                   json::field<&R::Warnings>("warnings"));
  return f;
}

// ---- operations ----------------------------------------------------------------

Result<APIResponse<Organization>> OrganizationsOperations::CreateOrganization(
    const CreateOrganizationParams& params) const {
  // No organization ID exists yet, so the route has no placeholder and both the placeholder name
  // and its value are passed as empty strings; params becomes the body.
  return self(*this).post<APIResponse<Organization>>("v1/organizations/create-organization", "", "",
                                                     params);
}

Result<APIResponse<Organization>> OrganizationsOperations::CreateSandboxOrganization(
    const CreateSandboxOrganizationParams& params) const {
  // Same empty placeholder pair as CreateOrganization, on the create-sandbox-organization route.
  return self(*this).post<APIResponse<Organization>>("v1/organizations/create-sandbox-organization",
                                                     "", "", params);
}

Result<APIResponse<Organization>> OrganizationsOperations::GetOrganization(
    std::string_view organizationID, const GetOrganizationParams& params) const {
  // The route names :organization_id, the second argument repeats that placeholder name without
  // the colon, and organizationID is its value; every organization-scoped operation below follows
  // this pattern, so a renamed placeholder must be changed in both strings.
  return self(*this).post<APIResponse<Organization>>(
      "v1/o/:organization_id/organizations/get-organization", "organization_id", organizationID,
      params);
}

Result<APIResponse<OrganizationalUnit>> OrganizationsOperations::CreateOrganizationalUnit(
    std::string_view organizationID, const CreateOrganizationalUnitParams& params) const {
  // Returns a single OrganizationalUnit wrapped in APIResponse; the unit's parent, if any, travels
  // in params as parent_id.
  return self(*this).post<APIResponse<OrganizationalUnit>>(
      "v1/o/:organization_id/organizations/create-organizational-unit", "organization_id",
      organizationID, params);
}

Result<APIResponse<OrganizationalUnit>> OrganizationsOperations::GetOrganizationalUnit(
    std::string_view organizationID, const GetOrganizationalUnitParams& params) const {
  // The unit is chosen by unit_id in the body, while the organization comes from the route value.
  return self(*this).post<APIResponse<OrganizationalUnit>>(
      "v1/o/:organization_id/organizations/get-organizational-unit", "organization_id",
      organizationID, params);
}

Result<APIListResponse<OrganizationalUnit>> OrganizationsOperations::ListOrganizationalUnits(
    std::string_view organizationID, const ListOrganizationalUnitsParams& params) const {
  // The payload type is APIListResponse rather than APIResponse, so the result holds a list of
  // OrganizationalUnit.
  return self(*this).post<APIListResponse<OrganizationalUnit>>(
      "v1/o/:organization_id/organizations/list-organizational-units", "organization_id",
      organizationID, params);
}

Result<APIResponse<OrganizationInvitationWithToken>>
OrganizationsOperations::CreateOrganizationInvitation(
    std::string_view organizationID, const CreateOrganizationInvitationParams& params) const {
  // Returns the WithToken variant, the only invitation operation here whose type includes
  // token_base64.
  return self(*this).post<APIResponse<OrganizationInvitationWithToken>>(
      "v1/o/:organization_id/organizations/create-organization-invitation", "organization_id",
      organizationID, params);
}

Result<APIResponse<OrganizationInvitation>> OrganizationsOperations::DeleteOrganizationInvitation(
    std::string_view organizationID, const DeleteOrganizationInvitationParams& params) const {
  // Posts invitation_id in the body with the organization ID in the route and returns the plain
  // OrganizationInvitation type.
  return self(*this).post<APIResponse<OrganizationInvitation>>(
      "v1/o/:organization_id/organizations/delete-organization-invitation", "organization_id",
      organizationID, params);
}

Result<APIListResponse<OrganizationInvitation>>
OrganizationsOperations::ListOrganizationInvitations(
    std::string_view organizationID, const ListOrganizationInvitationsParams& params) const {
  // List results use OrganizationInvitation, so no token_base64 key is mapped for listed
  // invitations.
  return self(*this).post<APIListResponse<OrganizationInvitation>>(
      "v1/o/:organization_id/organizations/list-organization-invitations", "organization_id",
      organizationID, params);
}

Result<APIListResponse<OrganizationDomain>> OrganizationsOperations::ListOrganizationDomains(
    std::string_view organizationID, const ListOrganizationDomainsParams& params) const {
  // Returns OrganizationDomain items, each carrying domain, verified and dns_txt_token.
  return self(*this).post<APIListResponse<OrganizationDomain>>(
      "v1/o/:organization_id/organizations/list-organization-domains", "organization_id",
      organizationID, params);
}

Result<APIResponse<OrganizationOnboardingDetails>>
OrganizationsOperations::CreateOrganizationOnboardingDetails(
    std::string_view organizationID,
    const CreateOrganizationOnboardingDetailsParams& params) const {
  // The route name is long enough that the placeholder name and value wrap to the next line, but
  // the argument order is the same as in every other operation.
  return self(*this).post<APIResponse<OrganizationOnboardingDetails>>(
      "v1/o/:organization_id/organizations/create-organization-onboarding-details",
      "organization_id", organizationID, params);
}

Result<APIResponse<OrganizationOnboardingDetails>>
OrganizationsOperations::GetOrganizationOnboardingDetails(std::string_view organizationID) const {
  // Uses postRaw with std::nullopt in place of a params object, since this read needs only the
  // route ID; the same form serves the delete onboarding, HRIS status, start sync, BambooHR test
  // and CSV source delete operations.
  return self(*this).postRaw<APIResponse<OrganizationOnboardingDetails>>(
      "v1/o/:organization_id/organizations/get-organization-onboarding-details", "organization_id",
      organizationID, std::nullopt);
}

Result<APIResponse<OrganizationOnboardingDetails>>
OrganizationsOperations::UpdateOrganizationOnboardingDetails(
    std::string_view organizationID,
    const UpdateOrganizationOnboardingDetailsParams& params) const {
  // Update shares the onboarding route family and returns the same OrganizationOnboardingDetails
  // type as create and get.
  return self(*this).post<APIResponse<OrganizationOnboardingDetails>>(
      "v1/o/:organization_id/organizations/update-organization-onboarding-details",
      "organization_id", organizationID, params);
}

Result<APIResponse<OrganizationOnboardingDetails>>
OrganizationsOperations::DeleteOrganizationOnboardingDetails(
    std::string_view organizationID) const {
  // Delete also returns an OrganizationOnboardingDetails payload and sends no params, only the
  // route ID.
  return self(*this).postRaw<APIResponse<OrganizationOnboardingDetails>>(
      "v1/o/:organization_id/organizations/delete-organization-onboarding-details",
      "organization_id", organizationID, std::nullopt);
}

Result<APIListResponse<Member>> OrganizationsOperations::ListMembers(
    std::string_view organizationID, const ListMembersParams& params) const {
  // ListMembersParams embeds ListParams, so the list fields and the three include_ keys go into
  // one body.
  return self(*this).post<APIListResponse<Member>>(
      "v1/o/:organization_id/organizations/list-members", "organization_id", organizationID,
      params);
}

Result<APIResponse<Member>> OrganizationsOperations::GetMember(
    std::string_view organizationID, const GetMemberParams& params) const {
  // The member is chosen by member_id in the body; include_jobs and include_organization_unit ride
  // along when set.
  return self(*this).post<APIResponse<Member>>("v1/o/:organization_id/organizations/get-member",
                                               "organization_id", organizationID, params);
}

Result<APIResponse<Member>> OrganizationsOperations::GetMemberByAccountIDForOrg(
    std::string_view organizationID, const GetMemberByAccountIDForOrgParams& params) const {
  // Looks up by account_id within the route's organization, returning the same Member shape as
  // GetMember.
  return self(*this).post<APIResponse<Member>>(
      "v1/o/:organization_id/organizations/get-member-by-account-id", "organization_id",
      organizationID, params);
}

Result<APIListResponse<Member>> OrganizationsOperations::AllMembersForReportingLine(
    std::string_view organizationID, const AllMembersForReportingLineParams& params) const {
  // Returns a list of members for the manager_member_id given in params, with recurse passed
  // through as set.
  return self(*this).post<APIListResponse<Member>>(
      "v1/o/:organization_id/organizations/all-members-for-reporting-line", "organization_id",
      organizationID, params);
}

Result<APIResponse<Member>> OrganizationsOperations::CreateMember(
    std::string_view organizationID, const CreateMemberParams& params) const {
  // account_id and status are the unflagged keys in the body this posts.
  return self(*this).post<APIResponse<Member>>("v1/o/:organization_id/organizations/create-member",
                                               "organization_id", organizationID, params);
}

Result<APIResponse<Member>> OrganizationsOperations::UpdateMemberStatus(
    std::string_view organizationID, const UpdateMemberStatusParams& params) const {
  // Returns APIResponse<Member>, as every member update in this file does.
  return self(*this).post<APIResponse<Member>>(
      "v1/o/:organization_id/organizations/update-member-status", "organization_id", organizationID,
      params);
}

Result<APIResponse<Member>> OrganizationsOperations::UpdateMemberRoles(
    std::string_view organizationID, const UpdateMemberRolesParams& params) const {
  // roles is sent under its key with no omitEmpty flag.
  return self(*this).post<APIResponse<Member>>(
      "v1/o/:organization_id/organizations/update-member-roles", "organization_id", organizationID,
      params);
}

Result<APIResponse<Member>> OrganizationsOperations::UpdateMemberManager(
    std::string_view organizationID, const UpdateMemberManagerParams& params) const {
  // manager_member_id is flagged omitEmpty in UpdateMemberManagerParams, so only member_id is
  // unflagged in this body.
  return self(*this).post<APIResponse<Member>>(
      "v1/o/:organization_id/organizations/update-member-manager", "organization_id",
      organizationID, params);
}

Result<APIResponse<Member>> OrganizationsOperations::UpdateMemberOrganizationalUnit(
    std::string_view organizationID, const UpdateMemberOrganizationalUnitParams& params) const {
  // The body key is organization_unit_id, while the route says organizational-unit.
  return self(*this).post<APIResponse<Member>>(
      "v1/o/:organization_id/organizations/update-member-organizational-unit", "organization_id",
      organizationID, params);
}

Result<APIResponse<Member>> OrganizationsOperations::UpdateMemberEmploymentDetails(
    std::string_view organizationID, const UpdateMemberEmploymentDetailsParams& params) const {
  // Only member_id is required by the table; the three employment keys are flagged omitEmpty.
  return self(*this).post<APIResponse<Member>>(
      "v1/o/:organization_id/organizations/update-member-employment-details", "organization_id",
      organizationID, params);
}

Result<APIResponse<Member>> OrganizationsOperations::AddMemberJob(
    std::string_view organizationID, const AddMemberJobParams& params) const {
  // member_id, start_date and title are the unflagged keys for this call.
  return self(*this).post<APIResponse<Member>>("v1/o/:organization_id/organizations/add-member-job",
                                               "organization_id", organizationID, params);
}

Result<APIResponse<Member>> OrganizationsOperations::UpdateMemberJob(
    std::string_view organizationID, const UpdateMemberJobParams& params) const {
  // member_id and member_job_id pick the job; the remaining job fields are flagged omitEmpty.
  return self(*this).post<APIResponse<Member>>(
      "v1/o/:organization_id/organizations/update-member-job", "organization_id", organizationID,
      params);
}

Result<APIResponse<Member>> OrganizationsOperations::RemoveMemberJob(
    std::string_view organizationID, const RemoveMemberJobParams& params) const {
  // The same member_id and member_job_id pair as UpdateMemberJob picks the job to remove.
  return self(*this).post<APIResponse<Member>>(
      "v1/o/:organization_id/organizations/remove-member-job", "organization_id", organizationID,
      params);
}

Result<APIResponse<MemberAccountManagement>> OrganizationsOperations::GetAccountManagementForMember(
    std::string_view organizationID, const GetAccountManagementForMemberParams& params) const {
  // Returns MemberAccountManagement, whose managing_organization key is flagged omitEmpty.
  return self(*this).post<APIResponse<MemberAccountManagement>>(
      "v1/o/:organization_id/organizations/get-account-management-for-member", "organization_id",
      organizationID, params);
}

Result<APIResponse<Account>> OrganizationsOperations::UpdateAccountName(
    std::string_view accountID, const UpdateAccountNameParams& params) const {
  // The only operation scoped by an account rather than an organization: its route uses
  // :account_id and the name argument is account_id.
  return self(*this).post<APIResponse<Account>>(
      "v1/a/:account_id/organizations/update-account-name", "account_id", accountID, params);
}

Result<APIResponse<HrisSyncIntegrationStatus>>
OrganizationsOperations::GetHrisSyncIntegrationStatus(std::string_view organizationID) const {
  // Sends no body params; the status comes back with provider, capabilities and connection keys.
  return self(*this).postRaw<APIResponse<HrisSyncIntegrationStatus>>(
      "v1/o/:organization_id/organizations/get-hris-sync-integration-status", "organization_id",
      organizationID, std::nullopt);
}

Result<APIResponse<HrisSyncStarted>> OrganizationsOperations::StartHrisSync(
    std::string_view organizationID) const {
  // Starts a sync with no body params and returns HrisSyncStarted, whose only key is status.
  return self(*this).postRaw<APIResponse<HrisSyncStarted>>(
      "v1/o/:organization_id/organizations/start-hris-sync", "organization_id", organizationID,
      std::nullopt);
}

Result<APIListResponse<HrisSyncRun>> OrganizationsOperations::ListHrisSyncRuns(
    std::string_view organizationID, const ListHrisSyncRunsParams& params) const {
  // ListHrisSyncRunsParams embeds ListParams, so paging fields and include_audit_metrics share one
  // body.
  return self(*this).post<APIListResponse<HrisSyncRun>>(
      "v1/o/:organization_id/organizations/list-hris-sync-runs", "organization_id", organizationID,
      params);
}

Result<APIResponse<HrisSyncRun>> OrganizationsOperations::GetHrisSyncRun(
    std::string_view organizationID, const GetHrisSyncRunParams& params) const {
  // The run is chosen by sync_run_id, with the two include_ flags beside it.
  return self(*this).post<APIResponse<HrisSyncRun>>(
      "v1/o/:organization_id/organizations/get-hris-sync-run", "organization_id", organizationID,
      params);
}

Result<APIListResponse<HrisSyncChange>> OrganizationsOperations::ListHrisSyncChanges(
    std::string_view organizationID, const ListHrisSyncChangesParams& params) const {
  // Returns HrisSyncChange items; each carries a sync_run_id key.
  return self(*this).post<APIListResponse<HrisSyncChange>>(
      "v1/o/:organization_id/organizations/list-hris-sync-changes", "organization_id",
      organizationID, params);
}

Result<APIResponse<HrisMemberSyncState>> OrganizationsOperations::GetMemberHrisSyncState(
    std::string_view organizationID, const GetMemberHrisSyncStateParams& params) const {
  // Returns one HrisMemberSyncState, whose member key is flagged omitEmpty.
  return self(*this).post<APIResponse<HrisMemberSyncState>>(
      "v1/o/:organization_id/organizations/get-member-hris-sync-state", "organization_id",
      organizationID, params);
}

Result<APIResponse<Member>> OrganizationsOperations::UpdateMemberHrisSyncSuppression(
    std::string_view organizationID, const UpdateMemberHrisSyncSuppressionParams& params) const {
  // Returns APIResponse<Member>, like the other member updates.
  return self(*this).post<APIResponse<Member>>(
      "v1/o/:organization_id/organizations/update-member-hris-sync-suppression", "organization_id",
      organizationID, params);
}

Result<APIResponse<BambooHROAuthURL>> OrganizationsOperations::InitiateBambooHROauth(
    std::string_view organizationID, const InitiateBambooHROauthParams& params) const {
  // The subdomain goes in the body and the organization ID in the route.
  return self(*this).post<APIResponse<BambooHROAuthURL>>(
      "v1/o/:organization_id/organizations/initiate-bamboo-hr-oauth", "organization_id",
      organizationID, params);
}

Result<APIResponse<BambooHRConnectionTest>> OrganizationsOperations::TestBambooHRConnection(
    std::string_view organizationID) const {
  // postRaw with no params; the result is a BambooHRConnectionTest with its error key.
  return self(*this).postRaw<APIResponse<BambooHRConnectionTest>>(
      "v1/o/:organization_id/organizations/test-bamboo-hr-connection", "organization_id",
      organizationID, std::nullopt);
}

Result<APIResponse<MembersCSVImportResult>> OrganizationsOperations::UploadMembersCSVImport(
    std::string_view organizationID, const UploadMembersCSVImportParams& params) const {
  // Posts the whole CSV text as csv_content in one request and returns the MembersCSVImportResult.
  return self(*this).post<APIResponse<MembersCSVImportResult>>(
      "v1/o/:organization_id/organizations/upload-members-csv-import", "organization_id",
      organizationID, params);
}

Result<APIListResponse<MembersCSVImport>> OrganizationsOperations::ListMembersCSVImports(
    std::string_view organizationID, const ListMembersCSVImportsParams& params) const {
  // Returns MembersCSVImport items for the route's organization.
  return self(*this).post<APIListResponse<MembersCSVImport>>(
      "v1/o/:organization_id/organizations/list-members-csv-imports", "organization_id",
      organizationID, params);
}

Result<APIResponse<MembersCSVImport>> OrganizationsOperations::GetMembersCSVImport(
    std::string_view organizationID, const GetMembersCSVImportParams& params) const {
  // import_id is flagged omitEmpty in GetMembersCSVImportParams, the only optional ID among this
  // file's get calls.
  return self(*this).post<APIResponse<MembersCSVImport>>(
      "v1/o/:organization_id/organizations/get-members-csv-import", "organization_id",
      organizationID, params);
}

Result<APIResponse<json::Raw>> OrganizationsOperations::DeleteMembersCSVSource(
    std::string_view organizationID) const {
  // The payload type is json::Raw, so this result is not mapped through any jsonFields table in
  // this file.
  return self(*this).postRaw<APIResponse<json::Raw>>(
      "v1/o/:organization_id/organizations/delete-members-csv-source", "organization_id",
      organizationID, std::nullopt);
}

}  // namespace kt::api
