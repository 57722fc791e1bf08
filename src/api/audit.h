#pragma once
// The organization audit log: notices and raw events.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/common.h"

namespace kt::api {

// Every narrowing travels as a filter and every ordering as order_by.
using ListAuditEventsForOrganizationParams = ListOnlyParams;
using ListAuditNoticesForOrganizationParams = ListOnlyParams;

// One raw audit event; entity and action are the stored payloads, kept as
// they came (integers exactly) and written as null when absent.
struct AuditEntry {
  std::string ID{};
  std::string EventID{};
  std::string AccountID{};
  std::string OrganizationID{};
  std::string EventName{};
  std::string EventContext{};
  std::int64_t EventVersion = 0;
  std::string EventTimestamp{};
  std::string EntityType{};
  std::string EntityID{};
  std::optional<json::Object> Entity{};
  std::optional<json::Object> Action{};
  static const json::Fields& jsonFields();
};

// One line of the audit log.
struct AuditNotice {
  std::string ID{};
  std::string OccurredAt{};
  std::string AccountID{};
  std::string Message{};
  static const json::Fields& jsonFields();
};

class AuditOperations {
 public:
  Result<APIListResponse<AuditEntry>> ListAuditEventsForOrganization(
      std::string_view organizationID, const ListAuditEventsForOrganizationParams& params) const;
  Result<APIListResponse<AuditNotice>> ListAuditNoticesForOrganization(
      std::string_view organizationID, const ListAuditNoticesForOrganizationParams& params) const;
};

}  // namespace kt::api
