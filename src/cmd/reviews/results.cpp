// kt reviews show-cycle-reviewees and show-cycle-results: the reviewees of a
// cycle with the state of their reviews, and the nine-box grid of the
// manager ratings with each reviewee's results.
#include <fmt/format.h>

#include <map>
#include <utility>

#include "api/client.h"
#include "cmd/kit/shapes.h"
#include "cmd/kit/show_view.h"
#include "cmd/reviews/default_cycle.h"
#include "cmd/reviews/lookups.h"
#include "cmd/reviews/subcommands.h"
#include "cmd/reviews/views.h"
#include "identity/display.h"
#include "identity/labels.h"
#include "output/print.h"
#include "output/table.h"

namespace kt::cmd::reviews {
namespace {

constexpr std::string_view kShowCycleRevieweesLong =
    R"(Show every reviewee of a review cycle with a summary of the state of their
reviews: the self review, how many peer and upward reviews are done, and the
manager review. The cycle defaults to the latest active one; choose another
with --cycle or the argument.

EXAMPLES
       The reviewees of the current cycle:

          kt reviews show-cycle-reviewees

       The reviewees of one cycle:

          kt reviews show-cycle-reviewees rc_8f2k)";

constexpr std::string_view kShowCycleResultsLong =
    R"(Show the nine-box results grid of a review cycle, then each reviewee's
manager ratings. The grid maps the manager's delivery ratings against the
behaviour ratings, with a count and a category name in every cell. The cycle
defaults to the latest active one; choose another with --cycle or the
argument.

EXAMPLES
       The results of the current cycle:

          kt reviews show-cycle-results

       The results of one cycle:

          kt reviews show-cycle-results rc_8f2k)";

// Review type codes compared with each review's ReviewType by lastStatus and doneOf for the SELF,
// PEER, UPWARD and MANAGER columns.
constexpr std::int64_t kSelf = 10, kPeer = 20, kUpward = 30, kManager = 40;

// The banner subtitle of a cycle view: the cycle's type and period, or the
// cycle ID when the cycle could not be read.
std::string cycleSubtitle(const identity::ReviewCycle& cycle, std::string_view cycleID) {
  // An empty ID marks a cycle that fetchCycleQuietly could not read; the banner then shows the raw
  // cycle ID.
  if (cycle.ID.empty()) return std::string(cycleID);
  return fmt::format("{}  |  {}", cycle.TypeLabel(), reviewPeriod(cycle));
}

// ---- reviewees ----------------------------------------------------------------

bool isDone(std::int64_t status) {
  // Same status set as isComplete in personal.cpp, so done here means complete there.
  return status == 30 || status == 50 || status == 60;
}

// The short status of the last review of the type, "-" without one.
std::string lastStatus(const identity::Reviewee& reviewee, std::int64_t type) {
  const identity::Review* last = nullptr;
  for (const auto& review : reviewee.Reviews) {
    // Keeps the last match in list order: with two self reviews, the second one's status is shown.
    if (review.ReviewType == type) last = &review;
  }
  return last != nullptr ? identity::ReviewStatusShort(last->Status) : "-";
}

// "<done>/<all> done" of the reviews of the type, "-" without one.
std::string doneOf(const identity::Reviewee& reviewee, std::int64_t type) {
  int all = 0, done = 0;
  for (const auto& review : reviewee.Reviews) {
    if (review.ReviewType != type) continue;
    ++all;
    if (isDone(review.Status)) ++done;
  }
  // For example, three peer reviews with two done give "2/3 done"; no review of the type gives
  // "-".
  return all == 0 ? "-" : fmt::format("{}/{} done", done, all);
}

// The member's unit name when the map holds the member and the name is not "-".
std::string memberOrgUnit(const std::optional<MemberMap>& members, const std::string& memberID) {
  // No map or no entry gives "-"; a found member gives whatever OrgUnitName returns.
  if (!members) return "-";
  auto it = members->find(memberID);
  return it == members->end() ? "-" : it->second.OrgUnitName();
}

Status runRevShowCycleReviewees(RunContext& r) {
  auto cycleID = requireCycleID(r, r.args);
  if (!cycleID) return std::move(cycleID).error();
  const identity::ReviewCycle cycle = fetchCycleQuietly(r, *cycleID);

  api::ListRevieweesParams request;
  request.ReviewCycleID = *cycleID;
  request.IncludeReviews = true;
  // Empty until the lookup hook fills it; the row lambda reads it by reference, so rows built
  // before that hook runs show IDs and "-".
  std::optional<MemberMap> members;
  // listRecords is given the texts, headers and hooks it uses to fetch, report an empty list and
  // print the table and count.
  return listRecords(
      r, request, inOrg(r, &api::Client::ListReviewees),
      ListView<identity::Reviewee>{
          .fetching = "fetching reviewees",
          .parsing = "parsing reviewees",
          .empty = "No reviewees found.",
          .headers = {"NAME", "DEPT", "SELF", "PEER", "UPWARD", "MANAGER"},
          .row =
              [&members](const identity::Reviewee& reviewee) {
                return std::vector<std::string>{memberName(members, reviewee.MemberID),
                                                memberOrgUnit(members, reviewee.MemberID),
                                                lastStatus(reviewee, kSelf),
                                                doneOf(reviewee, kPeer),
                                                doneOf(reviewee, kUpward),
                                                lastStatus(reviewee, kManager)};
              },
          .count = "{} reviewee(s)",
          .match = false,
          .lookup = [&](const std::vector<identity::Reviewee>&) { members = memberLookup(r); },
          .heading =
              [&] {
                r.io().writeOut("\n");
                output::Banner(r.io(), "Cycle Reviewees", cycleSubtitle(cycle, *cycleID));
                r.io().writeOut("\n");
              },
      });
}

// ---- results ------------------------------------------------------------------

constexpr std::size_t kGridColumn = 22;

// The nine-box grid of the rated results, or a warning when none is rated.
void printNineBoxGrid(const output::IO& io,
                      const std::vector<identity::RevieweeResultsSummary>& results) {
  // Counts keyed by the pair (behaviour rating, delivery rating).
  std::map<std::pair<std::int64_t, std::int64_t>, int> cells;
  int rated = 0;
  for (const auto& result : results) {
    // A result counts as rated only with both nine-box ratings; if either is missing, it stays out
    // of the grid and out of rated.
    if (!result.ManagerReviewBehaviourRating9box || !result.ManagerReviewDeliveryRating9box) {
      continue;
    }
    ++rated;
    ++cells[{*result.ManagerReviewBehaviourRating9box, *result.ManagerReviewDeliveryRating9box}];
  }
  if (rated == 0) {
    io.writeOut("\n");
    output::Warn(io, "No manager ratings available for 9-box grid.");
    return;
  }

  viewHeading(io, "  Nine-Box Performance Grid");
  indentedMuted(io, "Behaviour (Y) vs Delivery (X)");
  io.writeOut("\n");
  // A blank cell as wide as the row labels, so the three column headings sit over the grid cells.
  std::string columns = "    " + std::string(kGridColumn, ' ');
  for (const char* label : {"Low Delivery", "Med Delivery", "High Delivery"}) {
    columns += " " + paddedCell(io, output::MutedStyle, label, kGridColumn);
  }
  io.writeOut(columns + "\n");

  // Rows run from high to low behaviour so the grid reads top-down, with delivery rising left to
  // right.
  const std::pair<std::int64_t, std::string_view> rows[] = {
      {3, "High Behaviour"}, {2, "Med Behaviour"}, {1, "Low Behaviour"}};
  for (const auto& [behaviour, label] : rows) {
    std::string line = "    " + paddedCell(io, output::MutedStyle, label, kGridColumn);
    for (std::int64_t delivery = 1; delivery <= 3; ++delivery) {
      // operator[] inserts 0 for an empty cell, which then prints muted with "(0)".
      const int count = cells[{behaviour, delivery}];
      const std::string cell =
          fmt::format("{} ({})", identity::NineBoxTitle(behaviour, delivery), count);
      line +=
          paddedCell(io, count > 0 ? output::BoldStyle : output::MutedStyle, cell, kGridColumn) +
          " ";
    }
    io.writeOut(line + "\n");
  }
  io.writeOut("\n");
  // The total counts every result, rated or not; e.g. "4 of 5" when one reviewee lacks a rating.
  indentedMuted(io, fmt::format("{} of {} reviewees have manager ratings", rated, results.size()));
}

Status runRevShowCycleResults(RunContext& r) {
  auto cycleID = requireCycleID(r, r.args);
  if (!cycleID) return std::move(cycleID).error();
  const identity::ReviewCycle cycle = fetchCycleQuietly(r, *cycleID);

  api::ListRevieweeResultsSummariesParams request;
  request.ReviewCycleID = *cycleID;
  auto results = collectAll<identity::RevieweeResultsSummary>(
      pagesOf(request, inOrg(r, &api::Client::ListRevieweeResultsSummaries)), request.ListParams,
      "fetching results", "parsing results");
  if (!results) return std::move(results).error();
  // Also under --output json: a warning, not an empty list.
  if (results->empty()) {
    output::Warn(r.io(), "No results available.");
    return {};
  }
  // JSON gets the results as fetched, without the grid or table.
  if (r.json()) return output::WriteJSON(r.io(), *results);

  const output::IO& io = r.io();
  io.writeOut("\n");
  output::Banner(io, "Cycle Results \u2014 Nine-Box Grid", cycleSubtitle(cycle, *cycleID));
  printNineBoxGrid(io, *results);

  viewHeading(io, "  Reviewee Results");
  auto table =
      output::NewTable({"NAME", "JOB TITLE", "MGR DELIVERY", "MGR BEHAVIOUR", "MGR PERF", "9-BOX"});
  for (const auto& result : *results) {
    // An empty job title shows as "-".
    table.AddRow(
        {result.DisplayName(), result.CurrentJobTitle.empty() ? "-" : result.CurrentJobTitle,
         identity::RatingLabel(result.ManagerReviewDeliveryRating),
         identity::RatingLabel(result.ManagerReviewBehaviourRating),
         identity::RatingLabel(result.ManagerReviewPerformanceRating), result.NineBoxLabel()});
  }
  // Always the aligned table: the grid above has no card form either.
  table.Print(io);
  // The count covers every result, including those without ratings.
  output::Muted(io, fmt::format("{} reviewee(s)", results->size()));
  io.writeOut("\n");
  return {};
}

}  // namespace

Subcommand showCycleRevieweesCommand() {
  return {.use = "show-cycle-reviewees [cycle-id]",
          .shortText = "List reviewees with review status breakdown",
          .longText = kShowCycleRevieweesLong,
          .args = atMost(1),
          .run = runRevShowCycleReviewees};
}

// The argument, when given, names the cycle, as in show-cycle-reviewees.
Subcommand showCycleResultsCommand() {
  return {.use = "show-cycle-results [cycle-id]",
          .shortText = "Nine-box results grid for a review cycle",
          .longText = kShowCycleResultsLong,
          .args = atMost(1),
          .run = runRevShowCycleResults};
}

}  // namespace kt::cmd::reviews
