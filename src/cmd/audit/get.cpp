// kt audit get: one audit event by its event ID, with its payloads in full.
#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "api/client.h"
#include "cmd/audit/log.h"
#include "cmd/audit/subcommands.h"
#include "cmd/kit/shapes.h"
#include "output/print.h"

namespace kt::cmd::audit {
namespace {

constexpr std::string_view kGetLong =
    R"(Show one audit event by its event_id, with its entity and action payloads in
full. The event ID is the domain event's identifier that 'kt audit events
--output json' shows as event_id, not the audit row's own id.

Requires super_admin.

EXAMPLES
       Show one event:

          kt audit get <event-id>

       Print the event as JSON:

          kt audit get <event-id> --output json)";

// Asks for the events whose event_id equals the argument. It then looks in the answer for a row
// whose EventID matches exactly, and prints that row. If no row matches, it returns an error.
Status runAuditGet(RunContext& r) {
  const std::string& eventID = r.arg();
  // Only the event ID narrows the request: no sort, no --filter, no paging.
  api::ListAuditEventsForOrganizationParams request;
  // The event-ID filter is the only thing set on the request; the other list parameters keep their
  // defaults.
  appendFilter(request.ListParams.Filters, "event_id", "==", eventID);
  auto answer = r.api().ListAuditEventsForOrganization(r.org, request);
  // A failed call is returned wrapped in the context "fetching audit event".
  if (!answer) return wrap("fetching audit event", std::move(answer).error());

  // The row printed must be the event asked for, whatever else the answer holds.
  const auto& rows = answer->Data;
  // The first row that matches is the one printed.
  const auto event = std::find_if(rows.begin(), rows.end(),
                                  [&](const api::AuditEntry& e) { return e.EventID == eventID; });
  if (event == rows.end()) {
    return Error(fmt::format("no audit event with event ID {} in this organization", eventID));
  }
  // The JSON path writes the entry as received and returns before auditActorNames, so no name
  // lookup is made for JSON.
  if (r.json()) return output::WriteJSON(r.io(), *event);

  const auto& io = r.io();
  // The names are looked up only for the text view. They are used to turn AccountID into a
  // readable actor in the Who row.
  const auto names = auditActorNames(r);
  output::Section(io, "Audit Event");
  output::KeyValue(io, "Event ID", event->EventID);
  output::KeyValue(io, "Row ID", event->ID);
  output::KeyValue(io, "When", event->EventTimestamp);
  output::KeyValue(io, "Who", auditActor(names, event->AccountID));
  output::KeyValue(io, "Account ID", event->AccountID);
  output::KeyValue(io, "Event", event->EventName);
  output::KeyValue(io, "Context", event->EventContext);
  // EventVersion is formatted to a string with fmt, because KeyValue is given strings everywhere
  // else in this view.
  output::KeyValue(io, "Version", fmt::format("{}", event->EventVersion));
  output::KeyValue(io, "Entity Type", event->EntityType);
  output::KeyValue(io, "Entity ID", event->EntityID);
  // Both payloads are printed through the same helper, the entity first and then the action.
  printAuditPayload(io, "Entity", event->Entity);
  printAuditPayload(io, "Action", event->Action);
  io.writeOut("\n");
  return {};
}

}  // namespace

Subcommand getCommand() {
  return {.use = "get <event-id>",
          .shortText = "Get one audit event with its full payload",
          .longText = kGetLong,
          .args = exactly(1),
          .run = runAuditGet};
}

}  // namespace kt::cmd::audit
