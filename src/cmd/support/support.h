#pragma once
// The `support` command group: the platform staff's desk for the support
// tickets of every organization and the accounts allowed to work the queue.
// Its commands need the API client but no active organization.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/support.h"
#include "cli/command.h"
#include "cmd/kit/runtime.h"

namespace kt::cmd {

// The group with its subcommands, whose run functions act on rt.
std::unique_ptr<cli::Command> newSupportCommand(Runtime& rt);

// 10 "Question", 20 "Bug", 30 "Feedback", any other "Unknown".
std::string supportTicketCategoryLabel(std::int64_t category);
// 10 "Open", 20 "Resolved", any other "Unknown".
std::string supportTicketStatusLabel(std::int64_t status);
// Whom an open ticket waits on: "Staff" or "Customer"; "-" unless it is open.
std::string supportTicketWaitingOn(const api::SupportTicketSummary& ticket);
// The subject when it holds more than white space, else the category label.
std::string supportTicketSubject(const std::optional<std::string>& subject, std::int64_t category);
// "staff: <name>" ("-" for no name) for a staff message, else "reporter".
std::string supportTicketAuthor(const api::SupportTicketMessage& message);
// The ticket's session replay ID, "-" when it has none.
std::string supportTicketSentryReplayID(const api::SupportTicket& ticket);
// The full name and the e-mail of the staff record's account; "-" without one.
std::string supportStaffAccountName(const api::SupportStaff& staff);
std::string supportStaffAccountEmail(const api::SupportStaff& staff);

}  // namespace kt::cmd
