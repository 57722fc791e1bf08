// kt hris status, runs, run and changes: the synchronization itself.
#include <string>
#include <vector>

#include "api/client.h"
#include "cmd/hris/flags.h"
#include "cmd/hris/hris.h"
#include "cmd/hris/subcommands.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/shapes.h"
#include "identity/labels.h"
#include "output/print.h"
#include "output/style.h"

namespace kt::cmd::hris {
namespace {

constexpr std::string_view kStatusLong =
    R"(Show whether the active organization has an HRIS source connected: the
provider (bamboo_hr or csv), whether the connection is live, when it was
established and the last connection error. This is the place to start when a
member's data looks stale or wrong.

EXAMPLES
       Show the integration status:

          kt hris status

       Print it as JSON:

          kt hris status --output json)";

// The --metrics option described here is the flag that runsCommand declares with a default of
// false.
constexpr std::string_view kRunsLong =
    R"(List the HRIS sync runs, newest first. Each run is one attempt to reconcile
the members against the connected source; a Failed or Aborted run with a recent
timestamp usually explains member data that stopped updating.

OPTIONS
       --metrics (boolean)
          Include per-run audit metrics (created, updated and skipped counts).

EXAMPLES
       List the sync runs:

          kt hris runs

       Only the failed runs:

          kt hris runs --filter status=50

       With audit metrics, as JSON:

          kt hris runs --metrics --output json)";

// The defaults of true stated here must match the flag defaults declared in runCommand.
constexpr std::string_view kRunLong =
    R"(Show one sync run with its audit trail: each stage the run went through and
what it did. This is the most direct way to answer why a member did not sync.

OPTIONS
       --audit (boolean)
          Include the stage-by-stage audit log. Default: true.

       --metrics (boolean)
          Include the audit metrics summary. Default: true.

EXAMPLES
       Show a run with its audit log:

          kt hris run <sync-run-id>

       Without the audit log:

          kt hris run <sync-run-id> --audit=false)";

constexpr std::string_view kChangesLong =
    R"(List the individual changes recorded across sync runs. Each change is one
action a stage took (create, update or skip) and whether it succeeded. Filter
by sync_run_id to scope the list to one run.

EXAMPLES
       List every recorded change:

          kt hris changes

       The changes of one run:

          kt hris changes --filter sync_run_id=<sync-run-id>

       The changes that failed:

          kt hris changes --filter status=failed)";

// Fetches the status for r.org and passes it to showAnswer, which wraps a failure in "fetching
// HRIS status" and, under --output json, writes the record itself; the lines below are only for
// human output.
Status runHrisStatus(RunContext& r) {
  return showAnswer(r, r.api().GetHrisSyncIntegrationStatus(r.org), "fetching HRIS status",
                    [&](const api::HrisSyncIntegrationStatus& s) {
                      const auto& io = r.io();
                      output::Section(io, "HRIS Integration");
                      output::KeyValue(io, "Provider", orDash(s.Provider));
                      output::KeyValue(io, "Connected", yesNo(s.Connected));
                      output::KeyValue(io, "Connected At", orDash(s.ConnectedAt));
                      output::KeyValue(io, "Connection Status", orDash(s.ConnectionStatus));
                      // The error code is optional: a missing or empty code prints no line at all
                      // rather than a dash, unlike the fields above.
                      if (s.ConnectionErrorCode && !s.ConnectionErrorCode->empty()) {
                        output::KeyValue(io, "Error Code", *s.ConnectionErrorCode);
                      }
                      io.writeOut("\n");
                      // A disconnected integration adds a muted hint after the blank line that
                      // closes the section.
                      if (!s.Connected) {
                        output::Muted(
                            io, "No HRIS source is connected \u2014 members are managed manually.");
                        io.writeOut("\n");
                      }
                    });
}

// Builds the request from the shared list parameters plus --metrics; listRecords then fetches
// through ListHrisSyncRuns bound to the organization and renders each run with view.row.
Status runHrisRuns(RunContext& r) {
  api::ListHrisSyncRunsParams request;
  request.ListParams = listParams(r);
  request.IncludeAuditMetrics = r.value(kMetrics);
  const ListView<api::HrisSyncRun> view{
      .fetching = "fetching HRIS sync runs",
      .parsing = "parsing HRIS sync runs",
      .empty = "No HRIS sync runs found.",
      .headers = {"ID", "SOURCE", "STATUS", "STARTED", "COMPLETED", "ERROR"},
      .row =
          [](const api::HrisSyncRun& run) {
            // The status goes through SyncStatusLabel; the optional timestamps and error code fall
            // back to a dash, while ID and SourceType print as received.
            return std::vector<std::string>{run.ID,
                                            run.SourceType,
                                            identity::SyncStatusLabel(run.Status),
                                            orDash(run.StartedAt),
                                            orDash(run.CompletedAt),
                                            orDash(run.ErrorCode)};
          },
      .count = "{} sync run(s)",
  };
  return listRecords(r, request, inOrg(r, &api::Client::ListHrisSyncRuns), view);
}

// Renders one run for human output: InsertedAt prints as received, while the optional fields fall
// back to a dash.
void printSyncRun(const output::IO& io, const api::HrisSyncRun& run) {
  output::Section(io, "Sync Run");
  output::KeyValue(io, "ID", run.ID);
  output::KeyValue(io, "Source", run.SourceType);
  output::KeyValue(io, "Status", identity::SyncStatusLabel(run.Status));
  output::KeyValue(io, "Started At", orDash(run.StartedAt));
  output::KeyValue(io, "Completed At", orDash(run.CompletedAt));
  output::KeyValue(io, "Error Code", orDash(run.ErrorCode));
  output::KeyValue(io, "Created At", run.InsertedAt);
  // The audit section appears only when the log was returned and holds entries, so both
  // --audit=false and an empty log skip it.
  if (run.AuditLog && !run.AuditLog->empty()) {
    io.writeOut("\n");
    output::Section(io, "Audit Log");
    std::string lines;
    for (const auto& entry : *run.AuditLog) {
      // Each entry is formatted and then sanitized so it stays on one indented line; all lines are
      // joined and written in a single call.
      lines += "  " + output::sanitizeLine(formatAuditEntry(entry)) + "\n";
    }
    io.writeOut(lines);
  }
  io.writeOut("\n");
}

// The single positional argument is the run ID; both include flags default to true in runCommand.
Status runHrisRun(RunContext& r) {
  api::GetHrisSyncRunParams request;
  request.SyncRunID = r.arg();
  request.IncludeAudit = r.value(kAudit);
  request.IncludeAuditMetrics = r.value(kMetrics);
  return showAnswer(r, r.api().GetHrisSyncRun(r.org, request), "fetching HRIS sync run",
                    [&](const api::HrisSyncRun& run) { printSyncRun(r.io(), run); });
}

Status runHrisChanges(RunContext& r) {
  api::ListHrisSyncChangesParams request;
  request.ListParams = listParams(r);
  // Every cell exactly as received: an empty value stays an empty cell.
  const ListView<api::HrisSyncChange> view{
      .fetching = "fetching HRIS sync changes",
      .parsing = "parsing HRIS sync changes",
      .empty = "No HRIS sync changes found.",
      .headers = {"ID", "SYNC RUN", "STAGE", "ACTION", "STATUS", "RECORDED"},
      .row =
          [](const api::HrisSyncChange& c) {
            return std::vector<std::string>{c.ID,     c.SyncRunID, c.StageName,
                                            c.Action, c.Status,    c.InsertedAt};
          },
      .count = "{} change(s)",
  };
  // Takes the same listing path as runHrisRuns, through ListHrisSyncChanges, with no flags beyond
  // the list parameters.
  return listRecords(r, request, inOrg(r, &api::Client::ListHrisSyncChanges), view);
}

}  // namespace

// Each declaration pairs the use string, help texts and flags with its run function from the
// unnamed namespace above.
Subcommand statusCommand() {
  return {.use = "status",
          .shortText = "Show the HRIS integration status",
          .longText = kStatusLong,
          .run = runHrisStatus};
}

Subcommand runsCommand() {
  return {.use = "runs",
          .shortText = "List HRIS sync runs",
          .longText = kRunsLong,
          .flags = {flag(kMetrics, "include per-run audit metrics", false)},
          .run = runHrisRuns};
}

Subcommand runCommand() {
  // exactly(1) is the argument rule that gives r.arg() its single value in runHrisRun; kMetrics is
  // the same flag as in runs, but defaults to true here.
  return {.use = "run <sync-run-id>",
          .shortText = "Get one HRIS sync run",
          .longText = kRunLong,
          .args = exactly(1),
          .flags = {flag(kAudit, "include the stage-by-stage audit log", true),
                    flag(kMetrics, "include the audit metrics summary", true)},
          .run = runHrisRun};
}

Subcommand changesCommand() {
  return {.use = "changes",
          .shortText = "List HRIS sync changes",
          .longText = kChangesLong,
          .run = runHrisChanges};
}

}  // namespace kt::cmd::hris
