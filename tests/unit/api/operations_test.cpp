// Every platform operation, walked against the fake platform over real HTTP:
// the path it posts to, the body it sends and the answer it decodes.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "api/client.h"
#include "support/test_platform.h"

namespace kt::api {
namespace {

using kt::testing::Reply;
using kt::testing::TestPlatform;

// The organization (and account) ID of every call: a "/" and a blank that must
// arrive escaped inside one path segment.
constexpr std::string_view kID = "o/1 x";
// The prefix that every organization-scoped path must arrive with. It is kID with "/" escaped as
// %2F and the blank as %20, so "o/1 x" becomes "o%2F1%20x" and stays a single segment between "o/"
// and the area name. A client that skips escaping would post to extra segments, and no route
// registered in the second test would match.
const std::string kO = "/api/v1/o/o%2F1%20x/";

// The page request shared by most list rows. Those rows expect the body to open with
// {"page":2,"page_size":50}, and the ListParams fields left unset (filters, order_by,
// order_directions) must not appear in the body at all.
const api::ListParams kPage{.Page = 2, .PageSize = 50};

// What a call decoded: its data written as JSON again, and its pagination.
struct Decoded {
  // The decoded Data, encoded back to JSON. The test parses this text and checks it with covers
  // rather than comparing strings, so key order and fields the answer never mentioned do not
  // matter.
  std::string data;
  // Filled only when the envelope carries pagination. The second test requires it for list rows
  // and requires its absence for every other row.
  std::optional<Pagination> pagination;
};

// True only for APIListResponse envelopes. op and bodiless use it to set Operation::list from the
// method's return type, so a row's list flag cannot disagree with what the method actually
// returns.
template <class T>
constexpr bool kIsList = false;
template <class T>
constexpr bool kIsList<APIListResponse<T>> = true;

// Unwraps Result<E> to E. Only the partial specialization is defined, so a method that returns
// anything other than a Result fails to compile when its row is built.
template <class R>
struct EnvelopeOf;
template <class E>
struct EnvelopeOf<Result<E>> {
  using type = E;
};

// Converts any envelope into the same Decoded shape so that every row's call has a single
// std::function type. Both a failed call and a failed re-encoding come back as the error of the
// Result<Decoded>.
template <class Env>
Result<Decoded> decoded(Result<Env> r) {
  // Moves the call's error into the returned Result<Decoded>. Data is not touched on this path.
  if (!r) return std::move(r).error();
  // The test expects list data to encode as a JSON array: it wraps a list row's answer in brackets
  // before comparing.
  auto data = json::encode(r->Data);
  if (!data) return std::move(data).error();
  return Decoded{*data, r->Pagination};
}

// One row of the table. It holds what to call, and what the platform must see and answer for that
// call. The table stores rows by value, so each row owns its request record and its strings.
struct Operation {
  // Must be unique across the table. It also labels every failure in the second test through
  // SCOPED_TRACE.
  std::string name;
  // Takes the client as an argument, so operations() can build the table before any client or
  // platform exists.
  std::function<Result<Decoded>(const Client&)> call;
  // Chooses the envelope shape the platform answers with, and whether pagination is checked or
  // must be absent.
  bool list = false;
  // It is also the route registered on the platform, so no two rows may share it. The first test
  // checks this.
  std::string path;                 // as it must arrive
  // op always fills this, even with "{}" for an empty record. bodiless always leaves it empty.
  std::optional<std::string> body;  // nullopt: an empty body without Content-Type
  // One JSON object. For a list row it becomes the single element of the data array, and the
  // decoded list must then hold exactly one item.
  std::string answer;               // the data of a representative answer
};

// An operation with a request record; the path parameter, when the operation
// has one, is kID.
template <class M, class P>
Operation op(std::string name, M method, P params, std::string path, std::string body,
             std::string answer) {
  // Tells apart methods that take the path parameter before the record from methods that take only
  // the record, by checking whether the member pointer is invocable that way. The conditional
  // picks the std::invoke_result type itself, not its ::type. Only the chosen signature's ::type
  // is ever named, and naming the other one would not compile because it has no such member.
  constexpr bool withID = std::is_invocable_v<M, const Client&, std::string_view, const P&>;
  using R =
      std::conditional_t<withID, std::invoke_result<M, const Client&, std::string_view, const P&>,
                         std::invoke_result<M, const Client&, const P&>>;
  using Env = typename EnvelopeOf<typename R::type>::type;
  // Captures the member pointer and the record by value, so the lambda stays valid after op
  // returns and can be called once per test run.
  auto call = [method, params](const Client& c) {
    // if constexpr discards the branch with the wrong argument list. Without it, both calls would
    // have to compile for every method.
    if constexpr (withID) {
      // kID fills the path parameter, which is why these rows expect kO's escaped segment in their
      // path.
      return decoded((c.*method)(kID, params));
    } else {
      return decoded((c.*method)(params));
    }
  };
  // The aggregate order here must follow Operation's field order: name, call, list, path, body,
  // answer.
  return {std::move(name), call, kIsList<Env>, std::move(path), std::move(body), std::move(answer)};
}

// An operation without a request record.
template <class M>
Operation bodiless(std::string name, M method, std::string path, std::string answer) {
  using Env = typename EnvelopeOf<std::invoke_result_t<M, const Client&, std::string_view>>::type;
  // Bodiless methods take only the path parameter, so kID is the sole argument.
  auto call = [method](const Client& c) { return decoded((c.*method)(kID)); };
  // A nullopt body makes the second test require an empty body and no Content-Type header.
  return {std::move(name), call, kIsList<Env>, std::move(path), std::nullopt, std::move(answer)};
}

// Expands to the row name and the member pointer from a single token, so the two cannot drift
// apart. OP(GetTask) becomes "GetTask", &Client::GetTask. The first test's name uniqueness check
// therefore also shows that no method appears twice.
#define OP(name) #name, &Client::name

// Builds a fresh table on each call. Both tests rely on its row order: the second test matches the
// nth recorded request to the nth row.
std::vector<Operation> operations() {
  // Path prefixes per area, each a directory under kO. The audit rows append their own segment to
  // kO, and the support, admin support and account-name rows use paths that do not start with kO
  // at all.
  const std::string R = kO + "reviews/";
  const std::string K = kO + "okrs/";
  const std::string T = kO + "tasks/";
  const std::string E = kO + "engagement/";
  const std::string A = kO + "accomplishments/";
  const std::string O = kO + "organizations/";
  // Filter values are json::Value, so the expected body shows them as JSON strings inside the
  // filters array.
  const json::Value pending("pending");
  const json::Value run1("run-1");
  // Several expected bodies pin down how unset and empty fields encode. An empty vector becomes []
  // (UpdateMemberRoles, GetEntryCountByDayOfWeek). An unset one becomes null
  // (RemoveOKRCollaborators, GetEntryCountByQualityForDateRange). CreateReviewCycle sends its
  // unset strings as "" and its unset flags as false. GetReviewCycleSummary sends "" for its id.
  // An empty GetMembersCSVImport record sends "{}". Changing any of these encodings breaks exactly
  // those rows.
  return {
      // organizations, units, invitations, domains, onboarding
      op(OP(CreateOrganization), CreateOrganizationParams{.Name = "Acme"},
         "/api/v1/organizations/create-organization", R"({"name":"Acme"})",
         R"({"id":"org-1","name":"Acme","purpose":0,"settings":{"id":"s-1","automatic_registration":true}})"),
      op(OP(CreateSandboxOrganization), CreateSandboxOrganizationParams{.SeedContent = true},
         "/api/v1/organizations/create-sandbox-organization", R"({"seed_content":true})",
         R"({"id":"org-2","purpose":1})"),
      op(OP(GetOrganization), GetOrganizationParams{.IncludeBilling = true}, O + "get-organization",
         R"({"include_billing":true})",
         R"({"id":"org-1","billing_subscription":{"id":"b-1","status":2,"trial_ends_at":null}})"),
      op(OP(CreateOrganizationalUnit),
         CreateOrganizationalUnitParams{.Name = "Eng", .ParentID = "u-0"},
         O + "create-organizational-unit", R"({"name":"Eng","parent_id":"u-0"})",
         R"({"id":"u-1","name":"Eng","parent_id":"u-0"})"),
      op(OP(GetOrganizationalUnit), GetOrganizationalUnitParams{.UnitID = "u-1"},
         O + "get-organizational-unit", R"({"unit_id":"u-1"})", R"({"id":"u-1","parent_id":null})"),
      op(OP(ListOrganizationalUnits), ListOrganizationalUnitsParams{.ListParams = kPage},
         O + "list-organizational-units", R"({"page":2,"page_size":50})",
         R"({"id":"u-1","name":"Eng"})"),
      op(OP(CreateOrganizationInvitation),
         CreateOrganizationInvitationParams{.RecipientEmail = "a@example.com",
                                            .Roles = {"manager"}},
         O + "create-organization-invitation",
         R"({"recipient_email":"a@example.com","roles":["manager"]})",
         R"({"id":"inv-1","status":"pending","token_base64":"dG9r"})"),
      op(OP(DeleteOrganizationInvitation),
         DeleteOrganizationInvitationParams{.InvitationID = "inv-1"},
         O + "delete-organization-invitation", R"({"invitation_id":"inv-1"})",
         R"({"id":"inv-1","claimed_by_member_id":null,"status":"revoked"})"),
      op(OP(ListOrganizationInvitations),
         ListOrganizationInvitationsParams{
             .ListParams = {.Filters = {{.Field = "status", .Op = "eq", .Value = pending}},
                            .OrderBy = {"inserted_at"},
                            .OrderDirections = {"desc"}}},
         O + "list-organization-invitations",
         R"({"filters":[{"field":"status","op":"eq","value":"pending"}],"order_by":["inserted_at"],"order_directions":["desc"]})",
         R"({"id":"inv-1","recipient_email":"a@example.com"})"),
      op(OP(ListOrganizationDomains), ListOrganizationDomainsParams{.ListParams = kPage},
         O + "list-organization-domains", R"({"page":2,"page_size":50})",
         R"({"id":"d-1","domain":"example.com","verified":true,"dns_txt_token":"kt-1"})"),
      op(OP(CreateOrganizationOnboardingDetails),
         CreateOrganizationOnboardingDetailsParams{
             .HqCountryCode = "DE", .SizeMax = 50, .SizeMin = 10},
         O + "create-organization-onboarding-details",
         R"({"hq_country_code":"DE","size_max":50,"size_min":10})",
         R"({"id":"ob-1","size_min":10,"size_max":50,"website_url":null})"),
      bodiless(OP(GetOrganizationOnboardingDetails), O + "get-organization-onboarding-details",
               R"({"id":"ob-1","hq_country_code":"DE"})"),
      op(OP(UpdateOrganizationOnboardingDetails),
         UpdateOrganizationOnboardingDetailsParams{.WebsiteURL = "https://example.com"},
         O + "update-organization-onboarding-details", R"({"website_url":"https://example.com"})",
         R"({"id":"ob-1","website_url":"https://example.com","website_domain":"example.com"})"),
      bodiless(OP(DeleteOrganizationOnboardingDetails),
               O + "delete-organization-onboarding-details", R"({"id":"ob-1"})"),

      // members, jobs, accounts
      op(OP(ListMembers), ListMembersParams{.ListParams = kPage, .IncludeJobs = true},
         O + "list-members", R"({"page":2,"page_size":50,"include_jobs":true})",
         R"({"id":"m-1","roles":["member"],"jobs":[{"id":"j-1","title":"Engineer","job_profile":{"level":"3"}}]})"),
      op(OP(GetMember), GetMemberParams{.MemberID = "m-1", .IncludeOrganizationUnit = true},
         O + "get-member", R"({"member_id":"m-1","include_organization_unit":true})",
         R"({"id":"m-1","organization_unit":{"id":"u-1","name":"Eng"},"account":{"id":"a-1","email":"a@example.com","kind":0}})"),
      op(OP(GetMemberByAccountIDForOrg), GetMemberByAccountIDForOrgParams{.AccountID = "a-1"},
         O + "get-member-by-account-id", R"({"account_id":"a-1"})",
         R"({"id":"m-1","account_id":"a-1"})"),
      op(OP(AllMembersForReportingLine),
         AllMembersForReportingLineParams{.ManagerMemberID = "m-0", .Recurse = true},
         O + "all-members-for-reporting-line", R"({"manager_member_id":"m-0","recurse":true})",
         R"({"id":"m-1","manager_member_id":"m-0"})"),
      op(OP(CreateMember), CreateMemberParams{.AccountID = "a-1", .Roles = {"member"}},
         O + "create-member", R"({"account_id":"a-1","status":0,"roles":["member"]})",
         R"({"id":"m-1","status":0,"organization":{"id":"org-1","name":"Acme"}})"),
      op(OP(UpdateMemberStatus), UpdateMemberStatusParams{.MemberID = "m-1", .Status = 1},
         O + "update-member-status", R"({"member_id":"m-1","status":1})",
         R"({"id":"m-1","status":1})"),
      op(OP(UpdateMemberRoles),
         UpdateMemberRolesParams{.MemberID = "m-1", .Roles = std::vector<std::string>{}},
         O + "update-member-roles", R"({"member_id":"m-1","roles":[]})",
         R"({"id":"m-1","roles":[]})"),
      op(OP(UpdateMemberManager), UpdateMemberManagerParams{.MemberID = "m-1"},
         O + "update-member-manager", R"({"member_id":"m-1"})",
         R"({"id":"m-1","manager_member_id":null})"),
      op(OP(UpdateMemberOrganizationalUnit),
         UpdateMemberOrganizationalUnitParams{.MemberID = "m-1", .OrganizationUnitID = "u-2"},
         O + "update-member-organizational-unit",
         R"({"member_id":"m-1","organization_unit_id":"u-2"})",
         R"({"id":"m-1","organization_unit_id":"u-2"})"),
      op(OP(UpdateMemberEmploymentDetails),
         UpdateMemberEmploymentDetailsParams{
             .MemberID = "m-1", .EmployeeIdentifier = "E7", .JoinDate = "2024-01-02"},
         O + "update-member-employment-details",
         R"({"member_id":"m-1","employee_identifier":"E7","join_date":"2024-01-02"})",
         R"({"id":"m-1","employee_identifier":"E7","join_date":"2024-01-02"})"),
      op(OP(AddMemberJob),
         AddMemberJobParams{.MemberID = "m-1", .StartDate = "2024-01-02", .Title = "Engineer"},
         O + "add-member-job",
         R"({"member_id":"m-1","start_date":"2024-01-02","title":"Engineer"})",
         R"({"id":"m-1","jobs":[{"id":"j-1","title":"Engineer","start_date":"2024-01-02"}]})"),
      op(OP(UpdateMemberJob),
         UpdateMemberJobParams{.MemberID = "m-1", .MemberJobID = "j-1", .Title = "Lead"},
         O + "update-member-job", R"({"member_id":"m-1","member_job_id":"j-1","title":"Lead"})",
         R"({"id":"m-1","jobs":[{"id":"j-1","title":"Lead"}]})"),
      op(OP(RemoveMemberJob), RemoveMemberJobParams{.MemberID = "m-1", .MemberJobID = "j-1"},
         O + "remove-member-job", R"({"member_id":"m-1","member_job_id":"j-1"})",
         R"({"id":"m-1"})"),
      op(OP(GetAccountManagementForMember), GetAccountManagementForMemberParams{.MemberID = "m-1"},
         O + "get-account-management-for-member", R"({"member_id":"m-1"})",
         R"({"member_id":"m-1","is_managed":true,"can_update_account_name":false,"managing_organization":{"id":"org-1"}})"),
      op(OP(UpdateAccountName),
         UpdateAccountNameParams{.FullName = "Ada Lovelace", .Pronouns = "she/her"},
         "/api/v1/a/o%2F1%20x/organizations/update-account-name",
         R"({"full_name":"Ada Lovelace","pronouns":"she/her"})",
         R"({"id":"a-1","full_name":"Ada Lovelace","preferred_name":null})"),

      // HRIS sync and member CSV imports
      bodiless(OP(GetHrisSyncIntegrationStatus), O + "get-hris-sync-integration-status",
               R"({"provider":"bamboo_hr","capabilities":["members"],"connected":true})"),
      bodiless(OP(StartHrisSync), O + "start-hris-sync", R"({"status":10})"),
      op(OP(ListHrisSyncRuns),
         ListHrisSyncRunsParams{.ListParams = kPage, .IncludeAuditMetrics = true},
         O + "list-hris-sync-runs", R"({"page":2,"page_size":50,"include_audit_metrics":true})",
         R"({"id":"run-1","status":30,"summary":{"members_created":2}})"),
      op(OP(GetHrisSyncRun), GetHrisSyncRunParams{.SyncRunID = "run-1", .IncludeAudit = true},
         O + "get-hris-sync-run", R"({"sync_run_id":"run-1","include_audit":true})",
         R"({"id":"run-1","audit_log":[{"rows":12,"stage":"fetch"}],"notices":[{"stage_name":"fetch","severity":"warning","detail":{"row":3}}]})"),
      op(OP(ListHrisSyncChanges),
         ListHrisSyncChangesParams{
             .ListParams = {.Filters = {{.Field = "sync_run_id", .Op = "eq", .Value = run1}}}},
         O + "list-hris-sync-changes",
         R"({"filters":[{"field":"sync_run_id","op":"eq","value":"run-1"}]})",
         R"({"id":"c-1","sync_run_id":"run-1","action":"create","status":"ok"})"),
      op(OP(GetMemberHrisSyncState), GetMemberHrisSyncStateParams{.MemberID = "m-1"},
         O + "get-member-hris-sync-state", R"({"member_id":"m-1"})",
         R"({"member_id":"m-1","sync_enabled":true,"last_run_status":30,"member":{"id":"m-1"}})"),
      op(OP(UpdateMemberHrisSyncSuppression),
         UpdateMemberHrisSyncSuppressionParams{.MemberID = "m-1"},
         O + "update-member-hris-sync-suppression", R"({"member_id":"m-1","suppressed":false})",
         R"({"id":"m-1","hris_sync_suppressed_at":null})"),
      op(OP(InitiateBambooHROauth), InitiateBambooHROauthParams{.Subdomain = "acme"},
         O + "initiate-bamboo-hr-oauth", R"({"subdomain":"acme"})",
         R"({"authorization_url":"https://acme.bamboohr.com/authorize?a=1&b=2"})"),
      bodiless(OP(TestBambooHRConnection), O + "test-bamboo-hr-connection",
               R"({"connected":true,"api_reachable":true,"employee_count":42,"error":null})"),
      op(OP(UploadMembersCSVImport),
         UploadMembersCSVImportParams{.CSVContent = "email\na@example.com\n",
                                      .Filename = "people.csv"},
         O + "upload-members-csv-import",
         R"({"csv_content":"email\na@example.com\n","filename":"people.csv"})",
         R"({"import_id":"imp-1","row_count":1,"warnings":["row 2: no name"]})"),
      op(OP(ListMembersCSVImports), ListMembersCSVImportsParams{.ListParams = kPage},
         O + "list-members-csv-imports", R"({"page":2,"page_size":50})",
         R"({"id":"imp-1","status":"staged","row_count":1})"),
      op(OP(GetMembersCSVImport), GetMembersCSVImportParams{}, O + "get-members-csv-import", "{}",
         R"({"id":"imp-1","filename":"people.csv"})"),
      bodiless(OP(DeleteMembersCSVSource), O + "delete-members-csv-source", R"({"deleted":true})"),

      // audit
      op(OP(ListAuditEventsForOrganization),
         ListAuditEventsForOrganizationParams{.ListParams = kPage},
         kO + "audit/list-audit-events-for-organization", R"({"page":2,"page_size":50})",
         R"({"id":"ae-1","event_name":"review_created","event_version":1,"entity":{"id":"r-1"},"action":{"kind":"create"}})"),
      op(OP(ListAuditNoticesForOrganization),
         ListAuditNoticesForOrganizationParams{.ListParams = kPage},
         kO + "audit/list-audit-notices-for-organization", R"({"page":2,"page_size":50})",
         R"({"id":"an-1","message":"Ada created a review."})"),

      // support desk: no organization in the path
      op(OP(ListTicketSummariesForAllTenants),
         ListTicketSummariesForAllTenantsParams{.ListParams = kPage},
         "/api/v1/support/list-ticket-summaries-for-all-tenants", R"({"page":2,"page_size":50})",
         R"({"support_ticket_id":"t-1","organization_purpose":1,"is_waiting_on_support_staff":true,"metadata":{"id":"md-1","sentry_replay_id":null}})"),
      op(OP(GetTicketForAllTenants), GetTicketForAllTenantsParams{.TicketID = "t-1"},
         "/api/v1/support/get-ticket-for-all-tenants", R"({"ticket_id":"t-1"})",
         R"({"id":"t-1","messages":[{"id":"msg-1","message":"Hello"}]})"),
      op(OP(AddTicketStaffReply), AddTicketStaffReplyParams{.Message = "On it", .TicketID = "t-1"},
         "/api/v1/support/add-ticket-staff-reply", R"({"message":"On it","ticket_id":"t-1"})",
         R"({"id":"t-1","status":10})"),
      op(OP(UpdateTicketStatus), UpdateTicketStatusParams{.Status = 20, .TicketID = "t-1"},
         "/api/v1/support/update-ticket-status", R"({"status":20,"ticket_id":"t-1"})",
         R"({"id":"t-1","status":20,"resolved_at":"2024-05-01T10:00:00Z"})"),
      op(OP(ListSupportStaff), ListSupportStaffParams{.ListParams = kPage},
         "/api/v1/admin/support/list-support-staff", R"({"page":2,"page_size":50})",
         R"({"id":"ss-1","account_id":"a-9","account":{"id":"a-9","email":"s@example.com"}})"),
      op(OP(AddSupportStaff), AddSupportStaffParams{.AccountID = "a-9"},
         "/api/v1/admin/support/add-support-staff", R"({"account_id":"a-9"})",
         R"({"id":"ss-1","archived_at":null})"),
      op(OP(RemoveSupportStaff), RemoveSupportStaffParams{.AccountID = "a-9"},
         "/api/v1/admin/support/remove-support-staff", R"({"account_id":"a-9"})",
         R"({"id":"ss-1","archived_at":"2024-05-01T10:00:00Z"})"),

      // reviews
      op(OP(CreateReviewCycle),
         CreateReviewCycleParams{.DueDateLaunch = "2024-06-01", .ReviewCycleType = 10},
         R + "create-review-cycle",
         R"({"add_peer_reviews_same_manager":false,"add_upward_reviews":false,"due_date_individual_reviews":"","due_date_launch":"2024-06-01","due_date_manager_reviews":"","due_date_sharing":"","due_date_signing":"","review_cycle_type":10,"review_period_end_date":"","review_period_start_date":""})",
         R"({"id":"rc-1","status":10,"due_date_calibration":null})"),
      op(OP(GetReviewCycle), GetReviewCycleParams{.ReviewCycleID = "rc-1"}, R + "get-review-cycle",
         R"({"review_cycle_id":"rc-1"})",
         R"({"id":"rc-1","reviewees":[{"id":"re-1","member_id":"m-1"}]})"),
      op(OP(PublishReviewCycle), PublishReviewCycleParams{.ReviewCycleID = "rc-1"},
         R + "publish-review-cycle", R"({"review_cycle_id":"rc-1"})",
         R"({"id":"rc-1","status":20})"),
      op(OP(PauseReviewCycle), PauseReviewCycleParams{.ReviewCycleID = "rc-1"},
         R + "pause-review-cycle", R"({"review_cycle_id":"rc-1"})", R"({"id":"rc-1","status":40})"),
      op(OP(ResumeReviewCycle), ResumeReviewCycleParams{.ReviewCycleID = "rc-1"},
         R + "resume-review-cycle", R"({"review_cycle_id":"rc-1"})",
         R"({"id":"rc-1","status":20})"),
      op(OP(OpenReviewCycleSharing), OpenReviewCycleSharingParams{.ReviewCycleID = "rc-1"},
         R + "open-review-cycle-sharing", R"({"review_cycle_id":"rc-1"})",
         R"({"id":"rc-1","status":30})"),
      op(OP(CompleteReviewCycle), CompleteReviewCycleParams{.ReviewCycleID = "rc-1"},
         R + "complete-review-cycle", R"({"review_cycle_id":"rc-1"})",
         R"({"id":"rc-1","status":50})"),
      op(OP(CancelReviewCycle), CancelReviewCycleParams{.ReviewCycleID = "rc-1"},
         R + "cancel-review-cycle", R"({"review_cycle_id":"rc-1"})",
         R"({"id":"rc-1","status":60})"),
      op(OP(ListReviewsForReviewCycle),
         ListReviewsForReviewCycleParams{
             .ListParams = kPage, .ReviewCycleID = "rc-1", .IncludeAnswers = true},
         R + "list-reviews-for-review-cycle",
         R"({"page":2,"page_size":50,"review_cycle_id":"rc-1","include_answers":true})",
         R"({"id":"rv-1","review_type":40,"answer":{"id":"ans-1","performance_rating":4}})"),
      op(OP(ListReviewsForReviewer),
         ListReviewsForReviewerParams{
             .ListParams = kPage, .ReviewCycleID = "rc-1", .ReviewerMemberID = "m-2"},
         R + "list-reviews-for-reviewer",
         R"({"page":2,"page_size":50,"review_cycle_id":"rc-1","reviewer_member_id":"m-2"})",
         R"({"id":"rv-1","reviewer_member_id":"m-2"})"),
      op(OP(ListManagerReviewsForMember), ListManagerReviewsForMemberParams{.MemberID = "m-1"},
         R + "list-manager-reviews-for-member", R"({"member_id":"m-1"})",
         R"({"id":"rv-2","review_type":40,"reviewee":{"id":"re-1","member_id":"m-1"}})"),
      op(OP(GetReview), GetReviewParams{.ReviewID = "rv-1", .IncludeAnswer = true},
         R + "get-review", R"({"review_id":"rv-1","include_answer":true})",
         R"({"id":"rv-1","sharing_preference":null,"answer":{"id":"ans-1","strength_competencies":[{"id":"sc-1","competency":{"id":"c-1","name":"Ownership"}}]}})"),
      op(OP(UpdateReviewAnswer),
         UpdateReviewAnswerParams{
             .ReviewID = "rv-1", .DeliveryRating = 3, .Strengths = "Clear writing"},
         R + "update-review-answer",
         R"({"review_id":"rv-1","delivery_rating":3,"strengths":"Clear writing"})",
         R"({"id":"rv-1","answer":{"id":"ans-1","delivery_rating":3,"strengths":"Clear writing"}})"),
      op(OP(MarkReviewReady), MarkReviewReadyParams{.ReviewID = "rv-1"}, R + "mark-review-ready",
         R"({"review_id":"rv-1"})", R"({"id":"rv-1","status":30})"),
      op(OP(ShareReview), ShareReviewParams{.ReviewID = "rv-1"}, R + "share-review",
         R"({"review_id":"rv-1"})", R"({"id":"rv-1","status":50})"),
      op(OP(SignReview), SignReviewParams{.ReviewID = "rv-1"}, R + "sign-review",
         R"({"review_id":"rv-1"})", R"({"id":"rv-1","status":60})"),
      op(OP(DeclineReview), DeclineReviewParams{.ReviewID = "rv-1"}, R + "decline-review",
         R"({"review_id":"rv-1"})", R"({"id":"rv-1","status":80})"),
      op(OP(ListReviewees),
         ListRevieweesParams{.ListParams = kPage, .ReviewCycleID = "rc-1", .IncludeReviews = true},
         R + "list-reviewees",
         R"({"page":2,"page_size":50,"review_cycle_id":"rc-1","include_reviews":true})",
         R"({"id":"re-1","review_cycle":{"id":"rc-1"},"reviews":[{"id":"rv-1","answer":{"id":"ans-1"}}]})"),
      op(OP(ListReviewTasks), ListReviewTasksParams{.ListParams = kPage, .ReviewCycleID = "rc-1"},
         R + "list-review-tasks", R"({"page":2,"page_size":50,"review_cycle_id":"rc-1"})",
         R"({"id":"rt-1","task_type":10,"blocked_reason":null,"is_overdue":true})"),
      op(OP(ListReviewTasksForMember),
         ListReviewTasksForMemberParams{
             .ListParams = kPage, .MemberID = "m-1", .ReviewCycleID = "rc-1"},
         R + "list-review-tasks-for-member",
         R"({"page":2,"page_size":50,"member_id":"m-1","review_cycle_id":"rc-1"})",
         R"({"id":"rt-1","owner_member_id":"m-1"})"),
      op(OP(ListReviewTasksForReportingLine),
         ListReviewTasksForReportingLineParams{.ListParams = kPage,
                                               .ManagerMemberID = "m-0",
                                               .ReviewCycleID = "rc-1",
                                               .Recurse = true},
         R + "list-review-tasks-for-reporting-line",
         R"({"page":2,"page_size":50,"manager_member_id":"m-0","review_cycle_id":"rc-1","recurse":true})",
         R"({"id":"rt-2","reviewer_member_id":"m-0"})"),
      op(OP(ListCompetencies), ListCompetenciesParams{.ListParams = kPage}, R + "list-competencies",
         R"({"page":2,"page_size":50})", R"({"id":"c-1","name":"Ownership"})"),
      op(OP(GetReviewCycleSummary), GetReviewCycleSummaryParams{}, R + "get-review-cycle-summary",
         R"({"review_cycle_summary_id":""})",
         R"({"id":"rc-1","reviewee_count":12,"avg_performance_rating":3.5,"performance_rating_3_count":4})"),
      op(OP(ListReviewCycleSummaries), ListReviewCycleSummariesParams{.ListParams = kPage},
         R + "list-review-cycle-summaries", R"({"page":2,"page_size":50})",
         R"({"id":"rc-1","avg_delivery_rating":null})"),
      op(OP(ListRevieweeResultsSummaries),
         ListRevieweeResultsSummariesParams{.ListParams = kPage, .ReviewCycleID = "rc-1"},
         R + "list-reviewee-results-summaries",
         R"({"page":2,"page_size":50,"review_cycle_id":"rc-1"})",
         R"({"reviewee_id":"re-1","manager_review_delivery_rating_9box":2,"peer_review_count":3,"peer_review_delivery_rating_avg":2.5})"),

      // OKRs
      op(OP(ListCycles), ListCyclesParams{.ListParams = kPage, .IncludeArchived = true},
         K + "list-cycles", R"({"page":2,"page_size":50,"include_archived":true})",
         R"({"id":"cy-1","start_date":"2024-01-01","archived_at":null})"),
      op(OP(GetCycle), GetCycleParams{.CycleID = "cy-1"}, K + "get-cycle", R"({"cycle_id":"cy-1"})",
         R"({"id":"cy-1","end_date":"2024-03-31"})"),
      op(OP(CreateCycle), CreateCycleParams{.EndDate = "2024-03-31", .StartDate = "2024-01-01"},
         K + "create-cycle", R"({"end_date":"2024-03-31","start_date":"2024-01-01"})",
         R"({"id":"cy-1"})"),
      op(OP(UpdateCycle), UpdateCycleParams{.CycleID = "cy-1", .EndDate = "2024-04-30"},
         K + "update-cycle", R"({"cycle_id":"cy-1","end_date":"2024-04-30"})",
         R"({"id":"cy-1","end_date":"2024-04-30"})"),
      op(OP(ArchiveCycle), ArchiveCycleParams{.CycleID = "cy-1"}, K + "archive-cycle",
         R"({"cycle_id":"cy-1"})", R"({"id":"cy-1","archived_at":"2024-05-01T00:00:00Z"})"),
      op(OP(UnarchiveCycle), UnarchiveCycleParams{.CycleID = "cy-1"}, K + "unarchive-cycle",
         R"({"cycle_id":"cy-1"})", R"({"id":"cy-1","archived_at":null})"),
      op(OP(ListThemesForCycle), ListThemesForCycleParams{.ListParams = kPage, .CycleID = "cy-1"},
         K + "list-themes-for-cycle", R"({"page":2,"page_size":50,"cycle_id":"cy-1"})",
         R"({"id":"th-1","position":0,"cycle":{"id":"cy-1"}})"),
      op(OP(GetTheme), GetThemeParams{.ThemeID = "th-1"}, K + "get-theme", R"({"theme_id":"th-1"})",
         R"({"id":"th-1","title":"Growth"})"),
      op(OP(CreateTheme), CreateThemeParams{.CycleID = "cy-1", .Title = "Growth", .Position = 0},
         K + "create-theme", R"({"cycle_id":"cy-1","title":"Growth","position":0})",
         R"({"id":"th-1","position":0})"),
      op(OP(UpdateTheme), UpdateThemeParams{.ThemeID = "th-1", .Description = "Grow revenue"},
         K + "update-theme", R"({"theme_id":"th-1","description":"Grow revenue"})",
         R"({"id":"th-1","description":"Grow revenue"})"),
      op(OP(ArchiveTheme), ArchiveThemeParams{.Strategy = "cascade", .ThemeID = "th-1"},
         K + "archive-theme", R"({"strategy":"cascade","theme_id":"th-1"})",
         R"({"id":"th-1","archived_at":"2024-05-01T00:00:00Z"})"),
      op(OP(UnarchiveTheme), UnarchiveThemeParams{.ThemeID = "th-1"}, K + "unarchive-theme",
         R"({"theme_id":"th-1"})", R"({"id":"th-1","archived_at":null})"),
      op(OP(ListOkrsForCycle),
         ListOkrsForCycleParams{.ListParams = kPage, .CycleID = "cy-1", .IncludeArchived = true},
         K + "list-okrs-for-cycle",
         R"({"page":2,"page_size":50,"cycle_id":"cy-1","include_archived":true})",
         R"({"id":"okr-1","statement":"Grow","key_results":[{"id":"kr-1","target_value":100}]})"),
      op(OP(GetOKR), GetOKRParams{.OKRID = "okr-1"}, K + "get-okr", R"({"okr_id":"okr-1"})",
         R"({"id":"okr-1","theme":{"id":"th-1"},"collaborators":[{"id":"col-1","member_id":"m-2"}],"check_ins":[{"id":"ci-1","confidence":70}]})"),
      op(OP(CreateOKR), CreateOKRParams{.CycleID = "cy-1", .Statement = "Grow", .ThemeID = "th-1"},
         K + "create-okr", R"({"cycle_id":"cy-1","statement":"Grow","theme_id":"th-1"})",
         R"({"id":"okr-1","theme_id":"th-1"})"),
      op(OP(UpdateOKR), UpdateOKRParams{.OKRID = "okr-1", .Position = 2}, K + "update-okr",
         R"({"okr_id":"okr-1","position":2})", R"({"id":"okr-1","position":2})"),
      op(OP(ArchiveOKR), ArchiveOKRParams{.OKRID = "okr-1"}, K + "archive-okr",
         R"({"okr_id":"okr-1"})", R"({"id":"okr-1","archived_at":"2024-05-01T00:00:00Z"})"),
      op(OP(UnarchiveOKR), UnarchiveOKRParams{.OKRID = "okr-1"}, K + "unarchive-okr",
         R"({"okr_id":"okr-1"})", R"({"id":"okr-1","archived_at":null})"),
      op(OP(DeleteOKR), DeleteOKRParams{.OKRID = "okr-1"}, K + "delete-okr",
         R"({"okr_id":"okr-1"})", R"({"id":"okr-1"})"),
      op(OP(AddKeyResult),
         AddKeyResultParams{
             .OKRID = "okr-1", .TargetValue = 0, .Title = "Ship", .Type = 20, .StartValue = 0},
         K + "add-key-result",
         R"({"okr_id":"okr-1","target_value":0,"title":"Ship","type":20,"start_value":0})",
         R"({"id":"okr-1","key_results":[{"id":"kr-1","type":20,"start_value":0,"target_value":0}]})"),
      op(OP(UpdateKeyResult),
         UpdateKeyResultParams{.KeyResultID = "kr-1", .OKRID = "okr-1", .TargetValue = 0},
         K + "update-key-result", R"({"key_result_id":"kr-1","okr_id":"okr-1","target_value":0})",
         R"({"id":"okr-1","key_results":[{"id":"kr-1","current_value":5,"okr":{"id":"okr-1"}}]})"),
      op(OP(DeleteKeyResult), DeleteKeyResultParams{.KeyResultID = "kr-1", .OKRID = "okr-1"},
         K + "delete-key-result", R"({"key_result_id":"kr-1","okr_id":"okr-1"})",
         R"({"id":"okr-1"})"),
      op(OP(AddOKRCollaborators),
         AddOKRCollaboratorsParams{.MemberIds = std::vector<std::string>{"m-2", "m-3"},
                                   .OKRID = "okr-1"},
         K + "add-okr-collaborators", R"({"member_ids":["m-2","m-3"],"okr_id":"okr-1"})",
         R"({"id":"okr-1","collaborators":[{"member_id":"m-2"},{"member_id":"m-3"}]})"),
      op(OP(RemoveOKRCollaborators), RemoveOKRCollaboratorsParams{.OKRID = "okr-1"},
         K + "remove-okr-collaborators", R"({"member_ids":null,"okr_id":"okr-1"})",
         R"({"id":"okr-1"})"),
      op(OP(ListCheckInsForOKR), ListCheckInsForOKRParams{.ListParams = kPage, .OKRID = "okr-1"},
         K + "list-check-ins-for-okr", R"({"page":2,"page_size":50,"okr_id":"okr-1"})",
         R"({"id":"ci-1","key_result_updates":{"kr-1":40}})"),
      op(OP(GetCheckIn), GetCheckInParams{.CheckInID = "ci-1"}, K + "get-check-in",
         R"({"check_in_id":"ci-1"})", R"({"id":"ci-1","note":null,"okr":{"id":"okr-1"}})"),
      op(OP(CreateCheckIn),
         CreateCheckInParams{.Confidence = 70, .OKRID = "okr-1", .Note = "On track"},
         K + "create-check-in",
         R"({"confidence":70,"key_result_updates":null,"okr_id":"okr-1","note":"On track"})",
         R"({"id":"ci-1","confidence":70,"note":"On track"})"),
      op(OP(ArchiveCheckIn), ArchiveCheckInParams{.CheckInID = "ci-1", .OKRID = "okr-1"},
         K + "archive-check-in", R"({"check_in_id":"ci-1","okr_id":"okr-1"})",
         R"({"id":"ci-1","archived_at":"2024-05-01T00:00:00Z"})"),

      // tasks
      op(OP(ListBoardsForMember), ListBoardsForMemberParams{.ListParams = kPage, .MemberID = "m-1"},
         T + "list-boards-for-member", R"({"page":2,"page_size":50,"member_id":"m-1"})",
         R"({"id":"bd-1","title":"Sprint","members":[{"id":"bm-1","member_id":"m-1"}]})"),
      op(OP(CreateBoard), CreateBoardParams{.Title = "Sprint"}, T + "create-board",
         R"({"title":"Sprint"})", R"({"id":"bd-1","title":"Sprint"})"),
      op(OP(ListTasksForBoard), ListTasksForBoardParams{.ListParams = kPage, .BoardID = "bd-1"},
         T + "list-tasks-for-board", R"({"page":2,"page_size":50,"board_id":"bd-1"})",
         R"({"id":"tk-1","status":0,"scheduled_priority":10,"assigned_member_id":null})"),
      op(OP(GetTask), GetTaskParams{.TaskID = "tk-1"}, T + "get-task", R"({"task_id":"tk-1"})",
         R"({"id":"tk-1","due_date":"2024-06-01"})"),
      op(OP(CreateTask), CreateTaskParams{.BoardID = "bd-1", .Title = "Write", .Status = 0},
         T + "create-task",
         R"({"board_id":"bd-1","scheduled_priority":0,"title":"Write","status":0})",
         R"({"id":"tk-1","status":0})"),
      op(OP(UpdateTask), UpdateTaskParams{.TaskID = "tk-1", .ScheduledPriority = 0, .Status = 2},
         T + "update-task", R"({"task_id":"tk-1","scheduled_priority":0,"status":2})",
         R"({"id":"tk-1","status":2,"scheduled_priority":0})"),
      op(OP(DeleteTask), DeleteTaskParams{.TaskID = "tk-1"}, T + "delete-task",
         R"({"task_id":"tk-1"})", R"({"id":"tk-1"})"),

      // engagement
      op(OP(ListSurveys), ListSurveysParams{.ListParams = kPage}, E + "list-surveys",
         R"({"page":2,"page_size":50})",
         R"({"id":"sv-1","is_open":true,"questions":[{"id":"q-1","order":1,"description":null}]})"),
      op(OP(GetSurvey), GetSurveyParams{.SurveyID = "sv-1", .IncludeResponses = true},
         E + "get-survey", R"({"survey_id":"sv-1","include_responses":true})",
         R"({"id":"sv-1","responses":[{"id":"sr-1","is_submitted":true,"answers":[{"id":"sa-1","answer":4,"survey_question":{"id":"q-1"}}]}]})"),
      op(OP(LaunchSurvey), LaunchSurveyParams{.OpenDurationDays = 7}, E + "launch-survey",
         R"({"open_duration_days":7})", R"({"id":"sv-2","close_date":"2024-06-08"})"),
      bodiless(
          OP(GetUpcomingSurveyStatus), E + "get-upcoming-survey-status",
          R"({"is_enabled":true,"next_launch_date":null,"period_months":3,"open_duration_days":7})"),

      // accomplishments
      op(OP(ListEntriesForMember),
         ListEntriesForMemberParams{.ListParams = kPage, .MemberID = "m-1"},
         A + "list-entries-for-member", R"({"page":2,"page_size":50,"member_id":"m-1"})",
         R"({"id":"en-1","title":"Shipped","meta":{"id":"me-1","entry_quality":4,"matched_activities":[]}})"),
      op(OP(GetEntry), GetEntryParams{.EntryID = "en-1"}, A + "get-entry", R"({"entry_id":"en-1"})",
         R"({"id":"en-1","category":"delivery"})"),
      op(OP(CreateEntry),
         CreateEntryParams{.Content = "Did it",
                           .EntryDate = "2024-05-01",
                           .MemberID = "m-1",
                           .SkipEnrichment = true},
         A + "create-entry",
         R"({"content":"Did it","entry_date":"2024-05-01","member_id":"m-1","skip_enrichment":true})",
         R"({"id":"en-1","content":"Did it"})"),
      op(OP(UpdateEntry), UpdateEntryParams{.EntryID = "en-1", .Title = "Shipped v2"},
         A + "update-entry", R"({"entry_id":"en-1","title":"Shipped v2"})",
         R"({"id":"en-1","title":"Shipped v2"})"),
      op(OP(DeleteEntry), DeleteEntryParams{.EntryID = "en-1"}, A + "delete-entry",
         R"({"entry_id":"en-1"})", R"({"id":"en-1"})"),
      op(OP(EnrichEntry), EnrichEntryParams{.EntryID = "en-1"}, A + "enrich-entry",
         R"({"entry_id":"en-1"})",
         R"({"id":"en-1","meta":{"enrichment_status":1,"enriched_at":null}})"),
      op(OP(GetEntryCountByCategoryForDateRange),
         GetEntryCountByCategoryForDateRangeParams{.EndDate = "2024-06-30",
                                                   .MemberIds = std::vector<std::string>{"m-1"},
                                                   .StartDate = "2024-01-01"},
         A + "get-entry-count-by-category-for-date-range",
         R"({"end_date":"2024-06-30","member_ids":["m-1"],"start_date":"2024-01-01"})",
         R"({"labels":["delivery"],"series":{"count":[3]}})"),
      op(OP(GetEntryCountByQualityForDateRange),
         GetEntryCountByQualityForDateRangeParams{.EndDate = "2024-06-30",
                                                  .StartDate = "2024-01-01"},
         A + "get-entry-count-by-quality-for-date-range",
         R"({"end_date":"2024-06-30","member_ids":null,"start_date":"2024-01-01"})",
         R"({"labels":["Good"],"series":{"count":[2]}})"),
      op(OP(GetEntryCountByDayOfWeek),
         GetEntryCountByDayOfWeekParams{.EndDate = "2024-06-30",
                                        .MemberIds = std::vector<std::string>{},
                                        .StartDate = "2024-01-01"},
         A + "get-entry-count-by-day-of-week",
         R"({"end_date":"2024-06-30","member_ids":[],"start_date":"2024-01-01"})",
         R"({"labels":["Mon","Tue"],"series":{"entries":[1,0]}})"),
  };
}

#undef OP

// Every member of want (recursively, lists element by element) is in got with
// an equal value.
::testing::AssertionResult covers(const json::Value& got, const json::Value& want,
                                  const std::string& where) {
  // For an object, each key of want must be present in got with a value that covers want's value.
  // Keys that only got has are ignored, so decoded data may carry more fields than the answer
  // named.
  if (want.isObject()) {
    if (!got.isObject()) return ::testing::AssertionFailure() << where << " is not an object";
    for (const auto& [key, value] : want.asObject()) {
      // A key that is absent fails here, even when want's value is null. Null fields in an answer
      // must therefore come back as an explicit null after re-encoding, not be left out.
      const json::Value* g = got.get(key);
      if (g == nullptr)
        return ::testing::AssertionFailure() << where << "." << key << " is missing";
      // The location grows with each step, so a deep mismatch names its place, for example
      // data[0].jobs[0].title.
      if (auto r = covers(*g, value, where + "." + key); !r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  // Arrays must have exactly the same length and are compared by index. Inside each element the
  // object rule still allows extra keys.
  if (want.isArray()) {
    if (!got.isArray() || got.asArray().size() != want.asArray().size()) {
      return ::testing::AssertionFailure() << where << " is not a list of the same length";
    }
    for (std::size_t i = 0; i < want.asArray().size(); ++i) {
      if (auto r =
              covers(got.asArray()[i], want.asArray()[i], where + "[" + std::to_string(i) + "]");
          !r) {
        // Stops at the first mismatch, so only one failing location is reported per row.
        return r;
      }
    }
    return ::testing::AssertionSuccess();
  }
  // Anything that is neither an object nor an array (string, number, bool, null) must equal the
  // expected value exactly.
  if (got == want) return ::testing::AssertionSuccess();
  // Both values are written out as JSON, so the message shows the actual text on each side.
  return ::testing::AssertionFailure()
         << where << " differs: " << *json::write(got) << " vs " << *json::write(want);
}

// The pagination every list answer carries. The second test checks each decoded field against
// these numbers: page 2, size 50, page count 3, next page 3, item count 120.
constexpr std::string_view kPagination =
    R"({"page":2,"page_size":50,"page_count":3,"page_next":3,"item_count":120})";

// Guards the table itself. Adding or removing a client operation should change these counts
// deliberately.
TEST(Operations, TableHoldsEveryOperationOnce) {
  const auto ops = operations();
  // The total row count. It must be raised together with any new row.
  EXPECT_EQ(ops.size(), 124u);
  std::size_t lists = 0;
  std::set<std::string> names, paths;
  for (const auto& o : ops) {
    // The list flags come from return types, so the count of 30 confirms which methods return list
    // envelopes.
    lists += o.list ? 1 : 0;
    names.insert(o.name);
    paths.insert(o.path);
  }
  EXPECT_EQ(lists, 30u);
  // Unique names mean each method appears once. Unique paths mean each route is registered only
  // once in the second test, so no row can be answered by another row's reply.
  EXPECT_EQ(names.size(), ops.size());
  EXPECT_EQ(paths.size(), ops.size());

  // Every list row sends list parameters, which stand first in the body, except
  // the two list operations that take none.
  std::set<std::string> withoutListKeys;
  for (const auto& o : ops) {
    // Rows with list parameters open their body with page or, when only filters are set, with
    // filters. ListHrisSyncChanges opens with {"filters". AllMembersForReportingLine opens with
    // {"manager_member_id", so it lands in the set.
    if (o.list && !o.body->starts_with(R"({"page")") && !o.body->starts_with(R"({"filters")")) {
      withoutListKeys.insert(o.name);
    }
  }
  // Exactly these two list operations send no list parameters. If either gains them, or another
  // list row loses them, this set must change.
  EXPECT_EQ(withoutListKeys,
            (std::set<std::string>{"AllMembersForReportingLine", "ListManagerReviewsForMember"}));
}

// Runs every row against one platform over real HTTP, checking the request that went out and the
// data that came back.
TEST(Operations, EachPostsItsRecordToItsPathAndDecodesTheAnswer) {
  TestPlatform platform;
  const auto ops = operations();
  for (const auto& o : ops) {
    // A list row gets {"data":[answer],"pagination":{...}}. Any other row gets {"data":answer}.
    // For GetTask that is {"data":{"id":"tk-1","due_date":"2024-06-01"}}.
    const std::string envelope =
        o.list ? R"({"data":[)" + o.answer + R"(],"pagination":)" + std::string(kPagination) + "}"
               : R"({"data":)" + o.answer + "}";
    // All routes are registered before the client is made. Each route answers its fixed envelope
    // whatever body arrives, so body mismatches are caught by the checks below, not by the
    // platform.
    platform.on("POST", o.path, Reply::json(envelope));
  }
  // The client is built from the platform's base URL, so every path in the table must be absolute
  // under it.
  auto client = NewClient(platform.baseURL());

  // Uses indices because the platform keeps every request so far. After row i there must be
  // exactly i + 1 requests, which shows that each call sends exactly one request.
  for (std::size_t i = 0; i < ops.size(); ++i) {
    const Operation& o = ops[i];
    // Labels every failure inside this iteration with the row's name.
    SCOPED_TRACE(o.name);
    auto got = o.call(*client);
    const auto requests = platform.requests();
    // Fatal here, because with a wrong count the last request would belong to another row and
    // every later check would mislead.
    ASSERT_EQ(requests.size(), i + 1);
    const auto& req = requests.back();
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.path, o.path);
    // All parameters travel in the body, so the query string must always be empty, even for
    // bodiless rows.
    EXPECT_EQ(req.query, "");
    EXPECT_EQ(req.header("Accept"), "application/json");
    // The body is compared byte for byte. Key order, spacing, and which optional fields appear are
    // all fixed by the table.
    if (o.body) {
      EXPECT_EQ(req.body, *o.body);
      EXPECT_EQ(req.header("Content-Type"), "application/json");
    } else {
      EXPECT_EQ(req.body, "");
      EXPECT_FALSE(req.hasHeader("Content-Type"));
    }

    // A failed call is recorded, and the loop moves on to the next row. The request count still
    // advanced, so later rows stay aligned.
    if (!got) {
      ADD_FAILURE() << got.error().message();
      continue;
    }
    // A re-encoded Data that is not valid JSON is fatal. Its text is printed for inspection.
    auto data = json::parse(got->data);
    ASSERT_TRUE(data) << got->data;
    // List answers are wrapped in brackets to match the one-element array that the decoded list
    // encodes to.
    auto want = json::parse(o.list ? "[" + o.answer + "]" : o.answer);
    ASSERT_TRUE(want) << o.answer;
    // covers rather than equality, so data may carry extra fields. Every field and value the
    // answer named must still come back.
    EXPECT_TRUE(covers(*data, *want, "data")) << got->data;
    // Each pagination field is checked separately against kPagination, so a field mapped to the
    // wrong JSON key fails.
    if (o.list) {
      ASSERT_TRUE(got->pagination);
      EXPECT_EQ(got->pagination->Page, 2);
      EXPECT_EQ(got->pagination->PageSize, 50);
      EXPECT_EQ(got->pagination->PageCount, 3);
      EXPECT_EQ(got->pagination->PageNext, 3);
      EXPECT_EQ(got->pagination->ItemCount, 120);
    } else {
      // Single-object envelopes carry no pagination, and decoding must not invent one.
      EXPECT_FALSE(got->pagination);
    }
  }
  // Checked once after all rows, so a request that matched no registered route fails the test,
  // whichever row sent it.
  EXPECT_TRUE(platform.unexpected().empty());
}

}  // namespace
}  // namespace kt::api
