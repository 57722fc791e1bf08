// kt support tickets list, get, reply and update-status.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "api/client.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/shapes.h"
#include "cmd/support/flags.h"
#include "cmd/support/subcommands.h"
#include "cmd/support/support.h"
#include "core/text.h"
#include "output/print.h"
#include "output/style.h"

namespace kt::cmd::support {

// Declared extern in subcommands.h and used as the tickets subgroup's long help in support.cpp.
const std::string_view kTicketsLong =
    R"(Read and answer support tickets across all tenants. Kestrine staff only.

Members raise tickets from the Support page in the Kestrine app; a staff reply
is shown to the reporter there and e-mailed to them.)";

namespace {

constexpr std::string_view kListLong =
    R"(List the support tickets of every organization, newest activity first.
Kestrine staff only.

FILTERS
       status=10                          open tickets
       status=20                          resolved tickets
       is_waiting_on_support_staff=true   open, and the reporter spoke last
       organization_name:ilike=acme       organization name contains a text
       category=20                        bug reports

       --sort -updated_at is the newest activity first, the server's default.

EXAMPLES
       List every ticket:

          kt support tickets list

       The tickets waiting on staff:

          kt support tickets list --filter is_waiting_on_support_staff=true

       The bug reports of one organization:

          kt support tickets list --filter organization_name:ilike=acme --filter category=20)";

constexpr std::string_view kGetLong =
    R"(Read one support ticket: its reporter, its organization and every message.
Kestrine staff only.

EXAMPLES
       Read a ticket:

          kt support tickets get <ticket-id>

       Print it as JSON:

          kt support tickets get <ticket-id> --output json)";

constexpr std::string_view kReplyLong =
    R"(Reply to a support ticket as Kestrine staff. The reply is shown to the
reporter in the app and e-mailed to them; the ticket's status is left
unchanged. Kestrine staff only.

OPTIONS
       --message <text> (string, required)
          The reply to send.

EXAMPLES
       Reply to a ticket:

          kt support tickets reply <ticket-id> --message 'Thanks, this is fixed now.')";

constexpr std::string_view kUpdateStatusLong =
    R"(Set a support ticket's status. The reporter is not notified. Kestrine staff
only.

OPTIONS
       --status <code> (integer, required)
          10 (open) or 20 (resolved).

EXAMPLES
       Close a ticket:

          kt support tickets update-status <ticket-id> --status 20

       Reopen it:

          kt support tickets update-status <ticket-id> --status 10)";

// The whole queue of every organization is fetched through withoutOrg. The list parameters, such
// as the --filter and --sort shown in kListLong, come from listParams.
Status runSupportTicketsList(RunContext& r) {
  api::ListTicketSummariesForAllTenantsParams request;
  request.ListParams = listParams(r);
  return listRecords(r, request, withoutOrg(r, &api::Client::ListTicketSummariesForAllTenants),
                     ListView<api::SupportTicketSummary>{
                         .fetching = "fetching support tickets",
                         .parsing = "parsing support tickets",
                         .empty = "No support tickets found.",
                         .headers = {"ID", "SUBJECT", "CATEGORY", "STATUS", "WAITING ON", "ORG",
                                     "REPORTER", "UPDATED"},
                         .row =
                             [](const api::SupportTicketSummary& t) {
                               // Cells follow the header order. A blank subject falls back to the
                               // category label, so SUBJECT and CATEGORY can show the same word.
                               // REPORTER is "-" when the member has no name.
                               return std::vector<std::string>{
                                   t.SupportTicketID,
                                   supportTicketSubject(t.Subject, t.Category),
                                   supportTicketCategoryLabel(t.Category),
                                   supportTicketStatusLabel(t.Status),
                                   supportTicketWaitingOn(t),
                                   t.OrganizationName,
                                   orDash(t.MemberFullName),
                                   t.UpdatedAt};
                             },
                         .count = "{} ticket(s)",
                         // The whole queue is listed: --match is not applied here.
                         .match = false,
                     });
}

// Prints a blank line, the key-value fields, a Messages section only when the ticket has messages,
// then a closing blank line. All the message text is gathered into one string and written with a
// single call.
void printTicket(const output::IO& io, const api::SupportTicket& t) {
  io.writeOut("\n");
  const entryKV kv = newEntryKV();
  kv.print(io, "subject", supportTicketSubject(t.Subject, t.Category));
  kv.print(io, "id", t.ID);
  kv.print(io, "category", supportTicketCategoryLabel(t.Category));
  kv.print(io, "status", supportTicketStatusLabel(t.Status));
  kv.print(io, "organization_id", t.OrganizationID);
  kv.print(io, "member_id", t.MemberID);
  // "-" both when the ticket has no Metadata and when its Metadata has no replay ID.
  kv.print(io, "sentry_replay_id", supportTicketSentryReplayID(t));
  kv.print(io, "created", t.InsertedAt);
  kv.print(io, "updated", t.UpdatedAt);
  // A ticket without messages gets no Messages heading at all.
  if (!t.Messages.empty()) {
    output::Section(io, "Messages");
    std::string text;
    // Each message adds a heading line, its body lines indented six spaces, and a blank separator
    // line.
    for (const auto& m : t.Messages) {
      // The heading line of a message is one line; the message keeps its own.
      text += fmt::format("  {}  {}\n", output::sanitizeLine(m.InsertedAt),
                          output::sanitizeLine(supportTicketAuthor(m)));
      // The body is split on '\n' and every piece is indented. For example, "a\nb" gives "
      // a\n      b\n". A trailing newline yields a final indented empty line, and an empty message
      // yields one indented empty line.
      std::string_view rest = m.Message;
      for (;;) {
        const std::size_t nl = rest.find('\n');
        text += "      ";
        // substr(0, npos) takes the whole remainder, so the last piece is written before the loop
        // breaks.
        text += rest.substr(0, nl);
        text += "\n";
        if (nl == std::string_view::npos) break;
        // Skips past the newline, so the next piece starts on the following line.
        rest.remove_prefix(nl + 1);
      }
      text += "\n";
    }
    // The gathered block goes through sanitize once. The heading lines already passed through
    // sanitizeLine so they stay single lines.
    io.writeOut(output::sanitize(text));
  }
  io.writeOut("\n");
}

// The client call is made here, before showAnswer runs. showAnswer gets its result, the failure
// label and the printer used for a returned ticket.
Status runSupportTicketsGet(RunContext& r) {
  api::GetTicketForAllTenantsParams request;
  request.TicketID = r.arg();
  return showAnswer(r, r.api().GetTicketForAllTenants(request), "fetching support ticket",
                    [&](const api::SupportTicket& t) { printTicket(r.io(), t); });
}

Status runSupportTicketsReply(RunContext& r) {
  // Sent as typed; only a reply of nothing but white space is refused.
  const std::string& message = r.value(kMessage);
  // The check runs before any request is built, so an omitted flag, which reads as empty, is
  // refused without contacting the server.
  if (core::trimSpace(message).empty()) {
    return Error("--message is required \u2014 say what you want to send");
  }
  api::AddTicketStaffReplyParams request;
  request.Message = message;
  // The one ticket ID argument guaranteed by exactly(1).
  request.TicketID = r.arg();
  return change(r, Result<api::AddTicketStaffReplyParams>(std::move(request)),
                withoutOrg(r, &api::Client::AddTicketStaffReply), "sending reply",
                [](const api::SupportTicket& t) {
                  // The ID in the line is the one from the ticket the server returned, not the
                  // typed argument.
                  return fmt::format("Replied to {} \u2014 the reporter has been emailed", t.ID);
                });
}

Status runSupportTicketsUpdateStatus(RunContext& r) {
  const std::int64_t status = r.value(kStatus);
  // Only 10 and 20 pass. The flag's default of 0 is therefore refused, so leaving out --status
  // prints "--status must be 10 or 20, got 0".
  if (status != 10 && status != 20) {
    return Error(fmt::format("--status must be 10 or 20, got {}", status));
  }
  api::UpdateTicketStatusParams request;
  request.Status = status;
  request.TicketID = r.arg();
  return change(r, Result<api::UpdateTicketStatusParams>(std::move(request)),
                withoutOrg(r, &api::Client::UpdateTicketStatus), "updating ticket status",
                [](const api::SupportTicket& t) {
                  // The label is taken from the status the server returned, for example "<id> is
                  // now Resolved" after --status 20.
                  return fmt::format("{} is now {}", t.ID, supportTicketStatusLabel(t.Status));
                });
}

}  // namespace

Subcommand ticketsListCommand() {
  return {.use = "list",
          .shortText = "List support tickets across all tenants",
          .longText = kListLong,
          .needs = Needs::APIClient,
          .run = runSupportTicketsList};
}

Subcommand ticketsGetCommand() {
  return {.use = "get <ticket-id>",
          .shortText = "Read one support ticket and its messages",
          .longText = kGetLong,
          .args = exactly(1),
          .needs = Needs::APIClient,
          .run = runSupportTicketsGet};
}

// Declares --message with no default; runSupportTicketsReply itself refuses an empty or blank
// value.
Subcommand ticketsReplyCommand() {
  return {.use = "reply <ticket-id>",
          .shortText = "Reply to a support ticket",
          .longText = kReplyLong,
          .args = exactly(1),
          .needs = Needs::APIClient,
          .flags = {flag(kMessage, "the reply to send")},
          .run = runSupportTicketsReply};
}

// The default 0 lies outside the accepted codes, so runSupportTicketsUpdateStatus rejects a call
// that omits --status.
Subcommand ticketsUpdateStatusCommand() {
  return {.use = "update-status <ticket-id>",
          .shortText = "Set a support ticket's status",
          .longText = kUpdateStatusLong,
          .args = exactly(1),
          .needs = Needs::APIClient,
          .flags = {flag(kStatus, "the status to set", std::int64_t{0})},
          .run = runSupportTicketsUpdateStatus};
}

}  // namespace kt::cmd::support
