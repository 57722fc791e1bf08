// kt audit list and kt audit events: the audit log as notices or as raw
// events, newest first, capped at --limit rows.
#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "api/client.h"
#include "cmd/audit/flags.h"
#include "cmd/audit/log.h"
#include "cmd/audit/subcommands.h"
#include "cmd/kit/shapes.h"
#include "core/text.h"
#include "output/print.h"
#include "output/table.h"

namespace kt::cmd::audit {
namespace {

constexpr std::string_view kListLong =
    R"(List the audit log of the active organization, newest first, one notice per
row: when it happened, the account that acted and one sentence saying what it
did. Notices carry no entity payload: they answer who did something, not to
which record (use 'kt audit events' for that). The notice list only holds the
events that have a customer-facing sentence, so a page can return fewer rows
than its page size.

--account-id keeps the notices of one account. --since and --until bound the
time; a bare date (YYYY-MM-DD) covers the whole day. --limit stops after
roughly that many rows (default 200); --limit 0 fetches everything.

Requires the system_administrator role (or super_admin).

EXAMPLES
       List the latest notices:

          kt audit list

       Everything since a date:

          kt audit list --since 2026-08-04

       What one account did:

          kt audit list --account-id <account-id>

       Find notices mentioning a word:

          kt audit list --match archived

       Print the notices as JSON:

          kt audit list --output json)";

constexpr std::string_view kEventsLong =
    R"(List the raw audit events of the active organization, newest first: when,
who, the event's name and the record it touched, with the stored entity and
action payloads under --payload.

To trace one record's history use --entity-id with the record's own ID (a
review, member or OKR ID, for example). --entity-type keeps one kind of
record, --event-name one kind of event and --event-context one service
context. --account-id keeps the events of one account. --since and --until
bound the time; a bare date (YYYY-MM-DD) covers the whole day. --limit stops
after roughly that many rows (default 200); --limit 0 fetches everything.

Requires super_admin.

EXAMPLES
       Who changed a record:

          kt audit events --entity-id <record-id>

       ...and what they sent:

          kt audit events --entity-id <record-id> --payload

       One kind of event in one day:

          kt audit events --event-name review_created --since 2026-08-04 --until 2026-08-04

       Print the events with their payloads as JSON:

          kt audit events --output json)";

// The view both audit lists share: the rows capped at --limit and written
// under --output json as the platform sent them, the actors named from the
// member list (looked up only for a table), and the count line with the note
// of the cap.
template <class Row>
ListView<Row> auditView(const RunContext& r, AuditActorNames& names, std::string_view fetching,
                        std::string_view empty, std::string_view count) {
  // The limit is read once. It sets the view's row cap and is also captured by value for the count
  // line.
  const std::int64_t limit = r.value(kLimit);
  return {
      .fetching = fetching,
      .empty = empty,
      .lookup = [&r, &names](const std::vector<Row>&) { names = auditActorNames(r); },
      .footer =
          [count, limit](std::size_t rows, bool capped) {
            // count is a runtime string with two placeholders, the row count and the cap note. For
            // example, "{} notice(s){}" with 150 rows gives "150 notice(s)" followed by whatever
            // auditCapNote returns for capped and limit.
            return fmt::format(fmt::runtime(count), rows, auditCapNote(capped, limit));
          },
      .limit = limit,
  };
}

Status runAuditList(RunContext& r) {
  // Notices take no filters beyond the shared narrowing flags, so the extra filter list is empty.
  const api::ListAuditNoticesForOrganizationParams request{.ListParams = auditListParams(r, {})};
  AuditActorNames names;
  auto view = auditView<api::AuditNotice>(r, names, "fetching audit notices",
                                          "No audit notices found.", "{} notice(s){}");
  // The headers and row are set after auditView, because the shared view does not know the row
  // shape.
  view.headers = {"WHEN", "WHO", "WHAT"};
  view.row = [&names](const api::AuditNotice& n) {
    return std::vector<std::string>{n.OccurredAt, auditActor(names, n.AccountID), n.Message};
  };
  return listRecords(r, request, inOrg(r, &api::Client::ListAuditNoticesForOrganization), view);
}

// The filters of the events flags, in this order, each when it is not blank.
std::vector<api::Filter> eventFilters(const RunContext& r) {
  // Builds one equality filter for each events flag whose trimmed value is not blank, in the fixed
  // order of the table. For example, --entity-type " review " with the other flags unset gives the
  // single filter entity_type == review.
  std::vector<api::Filter> filters;
  const std::pair<std::string_view, FlagKey<std::string>> fields[] = {
      {"entity_id", kEntityID},
      {"entity_type", kEntityType},
      {"event_name", kEventName},
      {"event_context", kEventContext},
  };
  for (const auto& [field, key] : fields) {
    if (auto value = core::trimSpace(r.value(key)); !value.empty()) {
      appendFilter(filters, std::string(field), "==", std::string(value));
    }
  }
  return filters;
}

Status runAuditEvents(RunContext& r) {
  const api::ListAuditEventsForOrganizationParams request{.ListParams =
                                                              auditListParams(r, eventFilters(r))};
  AuditActorNames names;
  auto view = auditView<api::AuditEntry>(r, names, "fetching audit events",
                                         "No audit events found.", "{} event(s){}");
  view.headers = {"WHEN", "WHO", "EVENT", "ENTITY TYPE", "ENTITY ID"};
  view.row = [&names](const api::AuditEntry& e) {
    return std::vector<std::string>{e.EventTimestamp, auditActor(names, e.AccountID), e.EventName,
                                    e.EntityType, e.EntityID};
  };
  // The detail callback is set only under --payload. Without it, the view prints just the table
  // rows.
  if (r.value(kPayload)) {
    // io and names are captured by reference. Both outlive the listRecords call that uses this
    // callback.
    view.detail = [&io = r.io(), &names](const api::AuditEntry& e) {
      io.writeOut("\n");
      output::Section(io, fmt::format("{} · {}", e.EventName, e.EventTimestamp));
      output::KeyValue(io, "Event ID", e.EventID);
      output::KeyValue(io, "Who", auditActor(names, e.AccountID));
      printAuditPayload(io, "Entity", e.Entity);
      printAuditPayload(io, "Action", e.Action);
    };
  }
  return listRecords(r, request, inOrg(r, &api::Client::ListAuditEventsForOrganization), view);
}

// The flags list and events share, with the usage texts of the rows they list.
std::vector<FlagDecl> narrowingFlags(std::string_view rows) {
  // rows is put into the usage texts, so list says "notices" and events says "events". --limit
  // defaults to kDefaultLimit.
  return {
      flag(kAccountID, fmt::format("only {} from one account", rows)),
      flag(kSince, fmt::format("only {} at or after this date/timestamp", rows)),
      flag(kUntil, fmt::format("only {} at or before this date/timestamp", rows)),
      flag(kLimit, "stop after roughly this many rows (0 for all)", kDefaultLimit),
  };
}

}  // namespace

Subcommand listCommand() {
  return {.use = "list",
          .shortText = "List audit notices — who did what, when",
          .longText = kListLong,
          .flags = narrowingFlags("notices"),
          .run = runAuditList};
}

Subcommand eventsCommand() {
  // Events starts from the same narrowing flags as list, then adds its four record filters and
  // --payload.
  auto flags = narrowingFlags("events");
  flags.push_back(flag(kEntityID, "only events touching one record"));
  flags.push_back(flag(kEntityType, "only events for one kind of record"));
  flags.push_back(flag(kEventName, "only one kind of event"));
  flags.push_back(flag(kEventContext, "only one service context"));
  flags.push_back(flag(kPayload, "print stored entity and action payloads"));
  return {.use = "events",
          .shortText = "List raw audit events, with entity payloads",
          .longText = kEventsLong,
          .flags = std::move(flags),
          .run = runAuditEvents};
}

}  // namespace kt::cmd::audit
