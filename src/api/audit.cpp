/*
 * Binds the audit records to their JSON keys and implements the two audit list operations, each a
 * POST of a list-only body to a path scoped by organization, sent through the client core's post.
 */
#include "api/audit.h"

#include "api/client.h"

namespace kt::api {

const json::Fields& AuditEntry::jsonFields() {
  using R = AuditEntry;
  // Built once as a function-local static; no key carries omitEmpty, so every key is kept on
  // encoding.
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::EventID>("event_id"),
      json::field<&R::AccountID>("account_id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::EventName>("event_name"), json::field<&R::EventContext>("event_context"),
      json::field<&R::EventVersion>("event_version"),
      json::field<&R::EventTimestamp>("event_timestamp"),
      json::field<&R::EntityType>("entity_type"), json::field<&R::EntityID>("entity_id"),
      json::field<&R::Entity>("entity"), json::field<&R::Action>("action"));
  return f;
}

const json::Fields& AuditNotice::jsonFields() {
  using R = AuditNotice;
  static const json::Fields f =
      json::fields(json::field<&R::ID>("id"), json::field<&R::OccurredAt>("occurred_at"),
                   json::field<&R::AccountID>("account_id"), json::field<&R::Message>("message"));
  return f;
}

// ---- operations ----------------------------------------------------------------

Result<APIListResponse<AuditEntry>> AuditOperations::ListAuditEventsForOrganization(
    std::string_view organizationID, const ListAuditEventsForOrganizationParams& params) const {
  // self(*this) casts this area to the Client it is a base of, and post fills ":organization_id"
  // with the escaped ID before sending.
  return self(*this).post<APIListResponse<AuditEntry>>(
      "v1/o/:organization_id/audit/list-audit-events-for-organization", "organization_id",
      organizationID, params);
}

Result<APIListResponse<AuditNotice>> AuditOperations::ListAuditNoticesForOrganization(
    std::string_view organizationID, const ListAuditNoticesForOrganizationParams& params) const {
  return self(*this).post<APIListResponse<AuditNotice>>(
      "v1/o/:organization_id/audit/list-audit-notices-for-organization", "organization_id",
      organizationID, params);
}

}  // namespace kt::api
