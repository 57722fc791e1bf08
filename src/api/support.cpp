/*
 * Maps each support-desk request and record type to its JSON keys, and sends the seven support
 * calls. Each jsonFields builds its key table once, in a function-local static, and returns a
 * reference to it, so every later call reuses the same table. The operations hold no state: each
 * is a single post call on self(*this), with a fixed path, a response type and the caller's
 * params. Every call goes out as a post, including the reads and the lists.
 */
#include "api/support.h"

#include "api/client.h"

namespace kt::api {

const json::Fields& GetTicketForAllTenantsParams::jsonFields() {
  using R = GetTicketForAllTenantsParams;
  // The table is built on the first call. C++ guarantees that a function-local static is
  // initialized only once, even when the first callers run concurrently, and the returned
  // reference stays valid for the rest of the program.
  static const json::Fields f = json::fields(json::field<&R::TicketID>("ticket_id"));
  return f;
}

const json::Fields& AddTicketStaffReplyParams::jsonFields() {
  using R = AddTicketStaffReplyParams;
  static const json::Fields f =
      json::fields(json::field<&R::Message>("message"), json::field<&R::TicketID>("ticket_id"));
  return f;
}

const json::Fields& UpdateTicketStatusParams::jsonFields() {
  using R = UpdateTicketStatusParams;
  static const json::Fields f =
      json::fields(json::field<&R::Status>("status"), json::field<&R::TicketID>("ticket_id"));
  return f;
}

const json::Fields& AddSupportStaffParams::jsonFields() {
  using R = AddSupportStaffParams;
  static const json::Fields f = json::fields(json::field<&R::AccountID>("account_id"));
  return f;
}

const json::Fields& SupportTicketMetadata::jsonFields() {
  using R = SupportTicketMetadata;
  // The three ids map plain strings, while sentry_replay_id maps an optional string.
  static const json::Fields f =
      json::fields(json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
                   json::field<&R::SupportTicketID>("support_ticket_id"),
                   json::field<&R::SentryReplayID>("sentry_replay_id"));
  return f;
}

const json::Fields& SupportTicketSummary::jsonFields() {
  using R = SupportTicketSummary;
  // Every summary key is listed without options except metadata. It maps an optional nested record
  // and is the only key marked json::omitEmpty.
  static const json::Fields f = json::fields(
      json::field<&R::SupportTicketID>("support_ticket_id"),
      json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::OrganizationName>("organization_name"),
      json::field<&R::OrganizationPurpose>("organization_purpose"),
      json::field<&R::MemberID>("member_id"), json::field<&R::MemberFullName>("member_full_name"),
      json::field<&R::Category>("category"), json::field<&R::Subject>("subject"),
      json::field<&R::Status>("status"), json::field<&R::ResolvedAt>("resolved_at"),
      json::field<&R::MessageCount>("message_count"),
      json::field<&R::LastMemberResponseAt>("last_member_response_at"),
      json::field<&R::LastSupportStaffResponseAt>("last_support_staff_response_at"),
      json::field<&R::LastSupportStaffResponseName>("last_support_staff_response_name"),
      json::field<&R::IsWaitingOnSupportStaff>("is_waiting_on_support_staff"),
      json::field<&R::InsertedAt>("inserted_at"), json::field<&R::UpdatedAt>("updated_at"),
      json::field<&R::Metadata>("metadata", json::omitEmpty));
  return f;
}

const json::Fields& SupportTicketMessage::jsonFields() {
  using R = SupportTicketMessage;
  static const json::Fields f =
      json::fields(json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
                   json::field<&R::SupportTicketID>("support_ticket_id"),
                   json::field<&R::AuthorMemberID>("author_member_id"),
                   json::field<&R::AuthorSupportStaffID>("author_support_staff_id"),
                   json::field<&R::AuthorSupportStaffName>("author_support_staff_name"),
                   json::field<&R::Message>("message"), json::field<&R::InsertedAt>("inserted_at"));
  return f;
}

const json::Fields& SupportTicket::jsonFields() {
  using R = SupportTicket;
  // The nested messages vector and the metadata record are the only keys marked json::omitEmpty.
  // The scalar fields take no options, even optional ones such as resolved_at.
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::MemberID>("member_id"), json::field<&R::Category>("category"),
      json::field<&R::Subject>("subject"), json::field<&R::Status>("status"),
      json::field<&R::ResolvedAt>("resolved_at"), json::field<&R::InsertedAt>("inserted_at"),
      json::field<&R::UpdatedAt>("updated_at"),
      json::field<&R::Messages>("messages", json::omitEmpty),
      json::field<&R::Metadata>("metadata", json::omitEmpty));
  return f;
}

const json::Fields& SupportStaff::jsonFields() {
  using R = SupportStaff;
  // account maps the optional Account record from the organizations header. Like the other nested
  // records in this file, it is marked json::omitEmpty.
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::AccountID>("account_id"),
      json::field<&R::ArchivedAt>("archived_at"), json::field<&R::InsertedAt>("inserted_at"),
      json::field<&R::UpdatedAt>("updated_at"),
      json::field<&R::Account>("account", json::omitEmpty));
  return f;
}

// ---- operations ----------------------------------------------------------------

Result<APIListResponse<SupportTicketSummary>> SupportOperations::ListTicketSummariesForAllTenants(
    const ListTicketSummariesForAllTenantsParams& params) const {
  // The second and third arguments pass empty strings because the path has no :placeholder
  // segment, unlike the organization-scoped task calls. The result wraps a list of summaries.
  return self(*this).post<APIListResponse<SupportTicketSummary>>(
      "v1/support/list-ticket-summaries-for-all-tenants", "", "", params);
}

Result<APIResponse<SupportTicket>> SupportOperations::GetTicketForAllTenants(
    const GetTicketForAllTenantsParams& params) const {
  // Although this only reads a ticket, it is still sent as a post, with the ticket id carried in
  // the body.
  return self(*this).post<APIResponse<SupportTicket>>("v1/support/get-ticket-for-all-tenants", "",
                                                      "", params);
}

Result<APIResponse<SupportTicket>> SupportOperations::AddTicketStaffReply(
    const AddTicketStaffReplyParams& params) const {
  // The response is typed as the whole SupportTicket, not just the new message.
  return self(*this).post<APIResponse<SupportTicket>>("v1/support/add-ticket-staff-reply", "", "",
                                                      params);
}

Result<APIResponse<SupportTicket>> SupportOperations::UpdateTicketStatus(
    const UpdateTicketStatusParams& params) const {
  // The response is again a whole SupportTicket. Its Status field can be compared with the value
  // that was sent.
  return self(*this).post<APIResponse<SupportTicket>>("v1/support/update-ticket-status", "", "",
                                                      params);
}

Result<APIListResponse<SupportStaff>> SupportOperations::ListSupportStaff(
    const ListSupportStaffParams& params) const {
  // Staff management sits under v1/admin/support, whereas the four ticket calls above use
  // v1/support.
  return self(*this).post<APIListResponse<SupportStaff>>("v1/admin/support/list-support-staff", "",
                                                         "", params);
}

Result<APIResponse<SupportStaff>> SupportOperations::AddSupportStaff(
    const AddSupportStaffParams& params) const {
  // The response is typed as the SupportStaff record for the given account.
  return self(*this).post<APIResponse<SupportStaff>>("v1/admin/support/add-support-staff", "", "",
                                                     params);
}

Result<APIResponse<SupportStaff>> SupportOperations::RemoveSupportStaff(
    const RemoveSupportStaffParams& params) const {
  // This takes the same params type as AddSupportStaff, so the body is again just account_id; only
  // the path differs.
  return self(*this).post<APIResponse<SupportStaff>>("v1/admin/support/remove-support-staff", "",
                                                     "", params);
}

}  // namespace kt::api
