// The words the support views show for tickets, messages and staff records.
#include "cmd/kit/detail.h"
#include "cmd/support/support.h"
#include "core/text.h"

namespace kt::cmd {

// A code outside 10, 20 and 30 gives "Unknown" rather than an error, so a row can still be printed
// for any category.
std::string supportTicketCategoryLabel(std::int64_t category) {
  switch (category) {
    case 10:
      return "Question";
    case 20:
      return "Bug";
    case 30:
      return "Feedback";
    default:
      return "Unknown";
  }
}

std::string supportTicketStatusLabel(std::int64_t status) {
  switch (status) {
    case 10:
      return "Open";
    case 20:
      return "Resolved";
    default:
      return "Unknown";
  }
}

// Only status 10 (Open) has someone to wait on. A resolved or unrecognised status shows "-"
// whatever IsWaitingOnSupportStaff holds.
std::string supportTicketWaitingOn(const api::SupportTicketSummary& ticket) {
  if (ticket.Status != 10) return "-";
  return ticket.IsWaitingOnSupportStaff ? "Staff" : "Customer";
}

// A subject of only white space counts as none, so "   " with category 20 gives "Bug". A subject
// that is kept is returned untrimmed.
std::string supportTicketSubject(const std::optional<std::string>& subject, std::int64_t category) {
  if (subject && !core::trimSpace(*subject).empty()) return *subject;
  return supportTicketCategoryLabel(category);
}

// A message that has any staff ID is a staff message even when it has no name; it then reads
// "staff: -".
std::string supportTicketAuthor(const api::SupportTicketMessage& message) {
  if (!message.AuthorSupportStaffID) return "reporter";
  return "staff: " + orDash(message.AuthorSupportStaffName);
}

std::string supportTicketSentryReplayID(const api::SupportTicket& ticket) {
  return ticket.Metadata ? orDash(ticket.Metadata->SentryReplayID) : "-";
}

// Only a missing Account gives "-". An Account with an empty name or e-mail shows an empty cell.
std::string supportStaffAccountName(const api::SupportStaff& staff) {
  return staff.Account ? staff.Account->FullName : "-";
}

std::string supportStaffAccountEmail(const api::SupportStaff& staff) {
  return staff.Account ? staff.Account->Email : "-";
}

}  // namespace kt::cmd
