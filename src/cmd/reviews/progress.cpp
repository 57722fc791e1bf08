// kt reviews show-cycle-progress: the progress dashboard of one cycle.
#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "api/client.h"
#include "cmd/kit/shapes.h"
#include "cmd/kit/show_view.h"
#include "cmd/reviews/bars.h"
#include "cmd/reviews/default_cycle.h"
#include "cmd/reviews/subcommands.h"
#include "cmd/reviews/views.h"
#include "identity/display.h"
#include "identity/labels.h"
#include "output/print.h"
#include "output/table.h"

namespace kt::cmd::reviews {
namespace {

constexpr std::string_view kShowCycleProgressLong =
    R"(Show a progress dashboard for a review cycle: the share of completed reviews
as a bar, the reviews by type, a bar chart of the reviews by status, the due
dates and the average ratings. The cycle defaults to the latest active one;
choose another with --cycle or the argument.

EXAMPLES
       The dashboard of the current cycle:

          kt reviews show-cycle-progress

       The dashboard of one cycle:

          kt reviews show-cycle-progress rc_8f2k)";

// Rows with a count of zero are skipped. Each bar's width is statusBarWidth of its count against
// the largest count, so the largest status sets the scale. When all counts are zero, nothing is
// printed.
void printStatusBars(const output::IO& io, const identity::ReviewCycleSummary& s) {
  const std::pair<std::string_view, std::int64_t> rows[] = {
      {"Not Started", s.ReviewsCreated}, {"Started", s.ReviewsStarted},
      {"Ready", s.ReviewsReady},         {"Shared", s.ReviewsShared},
      {"Signed", s.ReviewsSigned},       {"Declined", s.ReviewsDeclined},
      {"Cancelled", s.ReviewsCancelled},
  };
  std::int64_t max = 0;
  for (const auto& [label, count] : rows) max = std::max(max, count);
  for (const auto& [label, count] : rows) {
    if (count == 0) continue;
    // The label is padded to 14 cells so the bars start in one column.
    io.writeOut("    " + paddedCell(io, output::MutedStyle, label, 14) + " " +
                io.render(BarStyle, repeated("\u2588", statusBarWidth(count, max))) + " " +
                io.render(output::MutedStyle, fmt::format("{}", count)) + "\n");
  }
}

// One decimal, e.g. 3.46 gives "3.5"; a missing average gives "-".
std::string averageOrDash(const std::optional<identity::StringFloat>& average) {
  return average ? fmt::format("{:.1f}", average->value) : "-";
}

void printProgress(const output::IO& io, const identity::ReviewCycleSummary& s) {
  const identity::ReviewCycle& c = s.ReviewCycle;
  io.writeOut("\n");
  output::Banner(io,
                 fmt::format("{} \u2014 {}", c.TypeLabel(), identity::CycleStatusShort(c.Status)),
                 fmt::format("{}  |  {}", reviewPeriod(c), c.ID));

  viewHeading(io, "  Progress");
  // The bar and the printed number both come from the summary's ProgressPercent.
  const std::int64_t percent = s.ProgressPercent();
  io.writeOut("    " + io.render(BarStyle, progressBar(percent)) + " " +
              io.render(output::BoldStyle, fmt::format("{}%", percent)) + "\n");
  // The completed count comes from the summary's CompletedCount, next to its TotalReviews and
  // RevieweeCount fields.
  indentedMuted(io, fmt::format("{} of {} reviews complete ({} reviewees)", s.CompletedCount(),
                                s.TotalReviews, s.RevieweeCount));

  viewHeading(io, "  Reviews by Type");
  auto byType = output::NewTable({"TYPE", "COUNT"});
  byType.AddRow({"Self", fmt::format("{}", s.SelfReviews)});
  byType.AddRow({"Peer", fmt::format("{}", s.PeerReviews)});
  byType.AddRow({"Upward", fmt::format("{}", s.UpwardReviews)});
  byType.AddRow({"Manager", fmt::format("{}", s.ManagerReviews)});
  byType.Print(io);

  viewHeading(io, "  Reviews by Status");
  io.writeOut("\n");
  printStatusBars(io, s);

  viewHeading(io, "  Due Dates");
  output::KeyValue(io, "  Launch", c.DueDateLaunch);
  output::KeyValue(io, "  Individual Reviews", c.DueDateIndividualReviews);
  output::KeyValue(io, "  Manager Reviews", c.DueDateManagerReviews);
  // Calibration is listed only when the cycle has a date for it, placed between the manager and
  // sharing phases.
  if (!c.DueDateCalibration.empty()) output::KeyValue(io, "  Calibration", c.DueDateCalibration);
  output::KeyValue(io, "  Sharing", c.DueDateSharing);
  output::KeyValue(io, "  Signing", c.DueDateSigning);

  // The section appears when at least one average is present; any absent one then shows as "-".
  if (s.AvgDeliveryRating || s.AvgBehaviourRating || s.AvgPerformanceRating) {
    viewHeading(io, "  Rating Averages");
    output::KeyValue(io, "  Delivery", averageOrDash(s.AvgDeliveryRating));
    output::KeyValue(io, "  Behaviour", averageOrDash(s.AvgBehaviourRating));
    output::KeyValue(io, "  Performance", averageOrDash(s.AvgPerformanceRating));
  }
  io.writeOut("\n");
}

Status runRevShowCycleProgress(RunContext& r) {
  // Unlike show-tasks, the argument here may name the cycle.
  auto cycleID = requireCycleID(r, r.args);
  if (!cycleID) return std::move(cycleID).error();
  api::GetReviewCycleSummaryParams request;
  request.ReviewCycleSummaryID = *cycleID;
  // showRecord fetches and converts the summary with the two error contexts and the
  // JSONForm::Display choice; printProgress is the drawing it is given for the converted summary.
  return showRecord<identity::ReviewCycleSummary>(
      r, r.api().GetReviewCycleSummary(r.org, request), "fetching cycle summary", "parsing summary",
      JSONForm::Display, [&](const identity::ReviewCycleSummary& s) { printProgress(r.io(), s); });
}

}  // namespace

Subcommand showCycleProgressCommand() {
  return {.use = "show-cycle-progress [cycle-id]",
          .shortText = "Progress dashboard for a review cycle",
          .longText = kShowCycleProgressLong,
          .args = atMost(1),
          .run = runRevShowCycleProgress};
}

}  // namespace kt::cmd::reviews
