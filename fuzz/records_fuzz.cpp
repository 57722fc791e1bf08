// Reading answers into records: every record that kt reads from the platform
// and every display record, from any bytes. The first byte chooses the record
// type (modulo the number of types); the rest is read as that record alone,
// as the single-record envelope and as the list envelope, and whatever was
// read is written back. A failure is an error value, never a crash.
//
// The seeds in fuzz/corpus/records_fuzz start with the index of their type in
// kReaders: add new types at the end, so that the seeds keep their meaning.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "api/accomplishments.h"
#include "api/audit.h"
#include "api/common.h"
#include "api/engagement.h"
#include "api/okrs.h"
#include "api/organizations.h"
#include "api/reviews.h"
#include "api/support.h"
#include "api/tasks.h"
#include "core/json_record.h"
#include "http/session.h"
#include "identity/display.h"
#include "identity/identity.h"

namespace json = kt::core::json;
namespace api = kt::api;
namespace identity = kt::identity;

namespace {

template <class T>
void readAndWrite(std::string_view text) {
  T record{};
  if (!json::decode(text, record, api::kAnswerReading)) return;
  (void)json::encode(record);
}

// The record alone and in both envelopes of the API client.
template <class T>
void readRecord(std::string_view text) {
  readAndWrite<T>(text);
  readAndWrite<api::APIResponse<T>>(text);
  readAndWrite<api::APIListResponse<T>>(text);
}

// The session client's envelope, which keeps its data undecoded until a
// member of it is asked for.
void readSessionEnvelope(std::string_view text) {
  kt::http::APIResponse envelope;
  if (!json::decode(text, envelope, kt::http::kAnswerReading)) return;
  (void)envelope.DataField("account");
  (void)envelope.DataField("members");
  (void)json::encode(envelope);
}

using Reader = void (*)(std::string_view);

constexpr Reader kReaders[] = {
    // 0-3: the identity records of the session client and its envelope.
    readSessionEnvelope,
    readRecord<identity::MeResponse>,
    readRecord<identity::Member>,
    readRecord<identity::Account>,
    // 4-8: the API client core.
    readRecord<api::Filter>,
    readRecord<api::Pagination>,
    readRecord<json::Raw>,
    readRecord<identity::Organization>,
    readRecord<identity::ImpersonationState>,
    // 9-32: organizations, members, accounts, HRIS and CSV imports.
    readRecord<api::OrganizationSettings>,
    readRecord<api::BillingSubscription>,
    readRecord<api::Organization>,
    readRecord<api::OrganizationalUnit>,
    readRecord<api::OrganizationInvitation>,
    readRecord<api::OrganizationInvitationWithToken>,
    readRecord<api::OrganizationDomain>,
    readRecord<api::OrganizationOnboardingDetails>,
    readRecord<api::Account>,
    readRecord<api::JobProfile>,
    readRecord<api::MemberJob>,
    readRecord<api::Member>,
    readRecord<api::MemberAccountManagement>,
    readRecord<api::HrisSyncIntegrationStatus>,
    readRecord<api::HrisSyncStarted>,
    readRecord<api::HrisSyncAuditMetrics>,
    readRecord<api::HrisSyncRunNotice>,
    readRecord<api::HrisSyncRun>,
    readRecord<api::HrisSyncChange>,
    readRecord<api::HrisMemberSyncState>,
    readRecord<api::BambooHROAuthURL>,
    readRecord<api::BambooHRConnectionTest>,
    readRecord<api::MembersCSVImport>,
    readRecord<api::MembersCSVImportResult>,
    // 33-37: accomplishments and audit.
    readRecord<api::EntryMeta>,
    readRecord<api::Entry>,
    readRecord<api::CategoryBreakdown>,
    readRecord<api::AuditEntry>,
    readRecord<api::AuditNotice>,
    // 38-42: engagement.
    readRecord<api::SurveyQuestion>,
    readRecord<api::SurveyResponseAnswer>,
    readRecord<api::SurveyResponse>,
    readRecord<api::Survey>,
    readRecord<api::UpcomingSurveyStatus>,
    // 43-48: OKRs.
    readRecord<api::Cycle>,
    readRecord<api::Theme>,
    readRecord<api::OKRCollaborator>,
    readRecord<api::OKR>,
    readRecord<api::KeyResult>,
    readRecord<api::CheckIn>,
    // 49-57: reviews.
    readRecord<api::Competency>,
    readRecord<api::ReviewAnswerStrengthCompetency>,
    readRecord<api::ReviewAnswer>,
    readRecord<api::ReviewCycle>,
    readRecord<api::Reviewee>,
    readRecord<api::Review>,
    readRecord<api::ReviewTask>,
    readRecord<api::ReviewCycleSummary>,
    readRecord<api::RevieweeResultsSummary>,
    // 58-65: support and tasks.
    readRecord<api::SupportTicketMetadata>,
    readRecord<api::SupportTicketSummary>,
    readRecord<api::SupportTicketMessage>,
    readRecord<api::SupportTicket>,
    readRecord<api::SupportStaff>,
    readRecord<api::BoardMember>,
    readRecord<api::Board>,
    readRecord<api::Task>,
    // 66-70: the rest of the identity records.
    readRecord<identity::OrgUnit>,
    readRecord<identity::JobProfile>,
    readRecord<identity::MemberJob>,
    readRecord<identity::Domain>,
    readRecord<identity::Invitation>,
    // 71-90: the display records.
    readRecord<identity::Competency>,
    readRecord<identity::AnswerCompetency>,
    readRecord<identity::ReviewAnswer>,
    readRecord<identity::Review>,
    readRecord<identity::Reviewee>,
    readRecord<identity::ReviewCycle>,
    readRecord<identity::ReviewCycleSummary>,
    readRecord<identity::RevieweeResultsSummary>,
    readRecord<identity::OKRCycle>,
    readRecord<identity::OKRTheme>,
    readRecord<identity::KeyResult>,
    readRecord<identity::OKR>,
    readRecord<identity::KeyResultUpdate>,
    readRecord<identity::TaskBoard>,
    readRecord<identity::Task>,
    readRecord<identity::EntryMeta>,
    readRecord<identity::AccomplishmentEntry>,
    readRecord<identity::InsightsChartData>,
    readRecord<identity::InsightsAIAnalysis>,
    readRecord<identity::EngagementSurvey>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  kReaders[data[0] % std::size(kReaders)](text);
  return 0;
}
