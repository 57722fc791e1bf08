/*
 * Declares the support-desk request bodies, the ticket and staff records that come back, and
 * SupportOperations, whose methods each send one params type and return one record or list type.
 * Every struct pairs plain fields with a static jsonFields that gives their JSON keys, and
 * optional fields are std::optional. Two list calls and the staff removal reuse other params types
 * through aliases.
 */
#pragma once
// The staff support desk: tickets across all organizations and the accounts
// allowed to work the support queue. No operation has a path parameter.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/common.h"
#include "api/organizations.h"

namespace kt::api {

using ListTicketSummariesForAllTenantsParams = ListOnlyParams;
using ListSupportStaffParams = ListOnlyParams;

struct GetTicketForAllTenantsParams {
  std::string TicketID{};
  static const json::Fields& jsonFields();
};

struct AddTicketStaffReplyParams {
  std::string Message{};
  std::string TicketID{};
  static const json::Fields& jsonFields();
};

// Ticket status codes: 10 open, 20 resolved; always sent.
struct UpdateTicketStatusParams {
  // Callers must set Status before sending, because the default 0 matches neither listed code.
  std::int64_t Status = 0;
  std::string TicketID{};
  static const json::Fields& jsonFields();
};

struct AddSupportStaffParams {
  std::string AccountID{};
  static const json::Fields& jsonFields();
};
using RemoveSupportStaffParams = AddSupportStaffParams;

// ---- records ------------------------------------------------------------------
// Ticket category codes: 10 question, 20 bug, 30 feedback.

struct SupportTicketMetadata {
  std::string ID{};
  std::string OrganizationID{};
  std::string SupportTicketID{};
  std::optional<std::string> SentryReplayID{};
  static const json::Fields& jsonFields();
};

struct SupportTicketSummary {
  std::string SupportTicketID{};
  std::string OrganizationID{};
  std::string OrganizationName{};
  // Carried as a raw integer; no codes for it are given here.
  std::int64_t OrganizationPurpose = 0;
  std::string MemberID{};
  std::optional<std::string> MemberFullName{};
  // Holds one of the category codes listed above the records.
  std::int64_t Category = 0;
  std::optional<std::string> Subject{};
  // Uses the status codes given at UpdateTicketStatusParams.
  std::int64_t Status = 0;
  std::optional<std::string> ResolvedAt{};
  std::int64_t MessageCount = 0;
  std::optional<std::string> LastMemberResponseAt{};
  std::optional<std::string> LastSupportStaffResponseAt{};
  std::optional<std::string> LastSupportStaffResponseName{};
  bool IsWaitingOnSupportStaff = false;
  std::string InsertedAt{};
  std::string UpdatedAt{};
  // This is the only summary field marked omitEmpty in the field table.
  std::optional<SupportTicketMetadata> Metadata{};
  static const json::Fields& jsonFields();
};

struct SupportTicketMessage {
  std::string ID{};
  std::string OrganizationID{};
  std::string SupportTicketID{};
  // Each author id is optional, and the struct does not enforce which of them is set.
  std::optional<std::string> AuthorMemberID{};
  std::optional<std::string> AuthorSupportStaffID{};
  std::optional<std::string> AuthorSupportStaffName{};
  std::string Message{};
  std::string InsertedAt{};
  static const json::Fields& jsonFields();
};

struct SupportTicket {
  std::string ID{};
  std::string OrganizationID{};
  std::string MemberID{};
  std::int64_t Category = 0;
  std::optional<std::string> Subject{};
  std::int64_t Status = 0;
  std::optional<std::string> ResolvedAt{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  // Defaults to an empty vector. Its key is marked omitEmpty in the field table.
  std::vector<SupportTicketMessage> Messages{};
  std::optional<SupportTicketMetadata> Metadata{};
  static const json::Fields& jsonFields();
};

struct SupportStaff {
  std::string ID{};
  std::string AccountID{};
  std::optional<std::string> ArchivedAt{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  // Qualified as api::Account because the member shares the type's name. An unqualified Account
  // here would change what the name means inside the struct, which C++ does not allow.
  std::optional<api::Account> Account{};
  static const json::Fields& jsonFields();
};

// Stateless: every method is const and takes only the body params, with no organization id, unlike
// TasksOperations.
class SupportOperations {
 public:
  Result<APIListResponse<SupportTicketSummary>> ListTicketSummariesForAllTenants(
      const ListTicketSummariesForAllTenantsParams& params) const;
  Result<APIResponse<SupportTicket>> GetTicketForAllTenants(
      const GetTicketForAllTenantsParams& params) const;
  Result<APIResponse<SupportTicket>> AddTicketStaffReply(
      const AddTicketStaffReplyParams& params) const;
  Result<APIResponse<SupportTicket>> UpdateTicketStatus(
      const UpdateTicketStatusParams& params) const;
  Result<APIListResponse<SupportStaff>> ListSupportStaff(
      const ListSupportStaffParams& params) const;
  Result<APIResponse<SupportStaff>> AddSupportStaff(const AddSupportStaffParams& params) const;
  Result<APIResponse<SupportStaff>> RemoveSupportStaff(
      const RemoveSupportStaffParams& params) const;
};

}  // namespace kt::api
