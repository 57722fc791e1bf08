// The audit group's own page, shown by `kt audit` and `kt audit --help`.
#include "cmd/audit/subcommands.h"

namespace kt::cmd::audit {

// The page is built once on first use. It mixes raw blocks of lines with section(...) tables, each
// given a title, a number and name-description pairs.
const HelpPage& helpPage() {
  static const HelpPage kPage = page({
      {blank(), heading("AUDIT"),
       text("  The audit log records what happened in an organization, when, and which\n"
            "  account did it. There are two views onto the same rows: notices, the sentence\n"
            "  a customer may read, and events, the stored record with its entity payload.\n")},
      section("VIEW", 18,
              {{"list", "Notices — who did what, when. No entity payload."},
               {"events", "Raw events, filterable by the record they touched."},
               {"get", "One event by event ID, with its full payload."}}),
      section("COMMON FLOWS", 25,
              {{"Who changed this record", "kt audit events --entity-id <record-id>"},
               {"...and what they sent", "kt audit events --entity-id <record-id> --payload"},
               {"What did one person do", "kt audit list --account-id <account-id>"},
               {"What happened that day", "kt audit list --since 2026-08-04 --until 2026-08-04"},
               {"One kind of change", "kt audit events --event-name review_created"}}),
      {blank(), heading("FILTERING"), blank(),
       text("  Filter fields: inserted_at, event_name, event_context, entity_type, entity_id,\n"
            "  account_id, event_id, event_timestamp (server-side, through --filter). Sort\n"
            "  fields: inserted_at and event_timestamp. The default order is newest first.\n")},
      {blank(), muted("'list' requires the system_administrator role. 'events' and 'get' expose"),
       muted("stored entity payloads and require super_admin."),
       muted("Rows are capped at --limit (default 200). Pass --limit 0 for everything."),
       muted("Run 'kt audit <command> -h' for detailed options and data fields."), blank()},
  });
  return kPage;
}

}  // namespace kt::cmd::audit
