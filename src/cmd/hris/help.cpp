// The hris group's own page, shown by `kt hris` and `kt hris --help`.
#include "cmd/hris/subcommands.h"

namespace kt::cmd::hris {

// Builds the page once, on the first call, as a function-local static. Later calls return a
// reference to that same page. Its parts are the title with intro, VIEW, COMMON FLOWS, ACTIONS and
// a muted footer. VIEW and ACTIONS together list each command that newHrisCommand registers, so a
// command added there needs an entry here.
const HelpPage& helpPage() {
  static const HelpPage kPage = page({
      {blank(), heading("HRIS"),
       text("  HRIS sync keeps members in step with an external source of record \u2014\n"
            "  either BambooHR or an uploaded member CSV. Each reconciliation attempt is a\n"
            "  sync run, and each thing a run did is a change. All commands operate on the\n"
            "  active organization.\n")},
      section("VIEW", 18,
              {{"status", "Whether an HRIS source is connected, and its health."},
               {"runs", "List sync runs, newest first."},
               {"run", "One sync run with its stage-by-stage audit log."},
               {"changes", "Individual create/update/skip actions across runs."},
               {"member", "Whether one member is covered by sync, and when last seen."},
               {"imports list", "Member CSV imports."},
               {"imports get", "One member CSV import (defaults to the latest)."}}),
      section("COMMON FLOWS", 25,
              {{"Member data is stale", "kt hris member <member-id>"},
               {"Why did sync fail", "kt hris runs  \u2192  kt hris run <sync-run-id>"},
               {"What changed in a run", "kt hris changes --filter sync_run_id=<sync-run-id>"},
               {"Is the source reachable", "kt hris status  \u2192  kt hris test-connection"}}),
      section("ACTIONS", 18,
              {{"start", "Queue a sync run."},
               {"test-connection", "Check BambooHR credentials and record counts."},
               {"suppress", "Stop sync changing one member's status."},
               {"unsuppress", "Let sync change that member's status again."},
               {"imports upload", "Upload a member CSV."},
               {"connect-bamboo", "Get a BambooHR OAuth authorization URL."},
               {"disconnect-csv", "Remove the CSV member source."}}),
      {blank(), muted("Actions require the system_administrator or people_operations role."),
       muted("Run 'kt hris <command> -h' for detailed options and data fields."), blank()},
  });
  // The returned reference stays valid for the rest of the program because kPage is static.
  return kPage;
}

}  // namespace kt::cmd::hris
