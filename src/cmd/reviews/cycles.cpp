// kt reviews list-cycles and get-cycle.
#include <fmt/format.h>

#include "api/client.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/shapes.h"
#include "cmd/reviews/subcommands.h"
#include "cmd/reviews/views.h"
#include "identity/display.h"
#include "identity/labels.h"

namespace kt::cmd::reviews {
namespace {

// Long help for list-cycles; the command declares no flags of its own, so --filter, --sort and
// --output in the examples come from the shared list handling.
constexpr std::string_view kListCyclesLong =
    R"(List the review cycles of the active organization as summaries: type,
status, review period, the number of reviewees, the reviews by status and the
overall progress (the share of reviews that are ready, shared or signed).

EXAMPLES
       List all cycles:

          kt reviews list-cycles

       Only the active cycles:

          kt reviews list-cycles --filter status=20

       The newest review period first:

          kt reviews list-cycles --sort -review_period_start_date

       Print the cycles as JSON:

          kt reviews list-cycles --output json)";

constexpr std::string_view kGetCycleLong =
    R"(Show one review cycle: its type, current status, review period, the due
date of every phase and whether peer and upward reviews are part of it.

EXAMPLES
       Show a cycle:

          kt reviews get-cycle rc_8f2k

       Print the cycle as JSON:

          kt reviews get-cycle rc_8f2k --output json)";

Status runRevCycles(RunContext& r) {
  api::ListReviewCycleSummariesParams request;
  request.ListParams = listParams(r);
  // Each row takes ID, type, status and period from the summary's ReviewCycle and the counts from
  // the summary itself; the seven cells follow the seven headers in order.
  const ListView<identity::ReviewCycleSummary> view{
      .fetching = "fetching review cycles",
      .parsing = "parsing cycles",
      .empty = "No review cycles found.",
      .headers = {"ID", "TYPE", "STATUS", "PERIOD", "REVIEWEES", "PROGRESS", "REVIEWS"},
      .row =
          [](const identity::ReviewCycleSummary& s) {
            const auto& c = s.ReviewCycle;
            // PROGRESS adds a "%" sign to ProgressPercent, and REVIEWS puts four counts in one
            // cell, e.g. "12 total (3 ready, 2 shared, 1 signed)".
            return std::vector<std::string>{
                c.ID,
                c.TypeLabel(),
                identity::CycleStatusShort(c.Status),
                reviewPeriod(c),
                fmt::format("{}", s.RevieweeCount),
                fmt::format("{}%", s.ProgressPercent()),
                fmt::format("{} total ({} ready, {} shared, {} signed)", s.TotalReviews,
                            s.ReviewsReady, s.ReviewsShared, s.ReviewsSigned)};
          },
      .count = "{} cycle(s)",
  };
  // inOrg binds ListReviewCycleSummaries to the active organization; listRecords sends the request
  // and renders the records through the view.
  return listRecords(r, request, inOrg(r, &api::Client::ListReviewCycleSummaries), view);
}

// Prints three blank-separated blocks: identity and period, the phase due dates, then the review
// options and creation time. Calibration is the only due date left out when empty; the others
// print even when empty.
void printCycle(const output::IO& io, const identity::ReviewCycle& c) {
  const entryKV kv = newEntryKV();
  io.writeOut("\n");
  kv.print(io, "id", c.ID);
  kv.print(io, "type", c.TypeLabel());
  kv.print(io, "status", c.StatusLabel());
  kv.print(io, "review_period", reviewPeriod(c));
  io.writeOut("\n");
  kv.print(io, "due_date.launch", c.DueDateLaunch);
  kv.print(io, "due_date.individual_reviews", c.DueDateIndividualReviews);
  kv.print(io, "due_date.manager_reviews", c.DueDateManagerReviews);
  if (!c.DueDateCalibration.empty()) kv.print(io, "due_date.calibration", c.DueDateCalibration);
  kv.print(io, "due_date.sharing", c.DueDateSharing);
  kv.print(io, "due_date.signing", c.DueDateSigning);
  io.writeOut("\n");
  kv.print(io, "peer_reviews", c.AddPeerReviewsSameManager ? "true" : "false");
  kv.print(io, "upward_reviews", c.AddUpwardReviews ? "true" : "false");
  // An empty creation time shows as "-", and the two booleans are spelled "true" and "false".
  kv.print(io, "created", c.InsertedAt.empty() ? "-" : c.InsertedAt);
  io.writeOut("\n");
}

// The cycle ID is the single argument, which exactly(1) in getCycleCommand enforces; showRecord
// gets GetReviewCycle's response for r.org, with the two step texts for fetch and parse failures,
// and prints a decoded cycle with printCycle.
Status runRevCycle(RunContext& r) {
  api::GetReviewCycleParams request;
  request.ReviewCycleID = r.arg();
  return showRecord<identity::ReviewCycle>(
      r, r.api().GetReviewCycle(r.org, request), "fetching cycle", "parsing cycle",
      JSONForm::Display, [&](const identity::ReviewCycle& c) { printCycle(r.io(), c); });
}

}  // namespace

Subcommand listCyclesCommand() {
  return {.use = "list-cycles",
          .shortText = "List review cycles",
          .longText = kListCyclesLong,
          .run = runRevCycles};
}

Subcommand getCycleCommand() {
  return {.use = "get-cycle <cycle-id>",
          .shortText = "Get a review cycle",
          .longText = kGetCycleLong,
          .args = exactly(1),
          .run = runRevCycle};
}

}  // namespace kt::cmd::reviews
