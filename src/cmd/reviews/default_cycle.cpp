/*
 * Chooses the review cycle a command works on. cyclePriority ranks statuses, and pickDefaultCycle
 * takes the best-ranked, newest summary. requireCycleID falls back to that pick only after --cycle
 * and the first argument, and first fetches every page of summaries.
 */
#include "cmd/reviews/default_cycle.h"

#include <fmt/format.h>

#include "api/client.h"
#include "cmd/kit/shapes.h"
#include "cmd/reviews/flags.h"
#include "identity/labels.h"
#include "output/print.h"

namespace kt::cmd::reviews {

int cyclePriority(std::int64_t status) {
  switch (status) {
    case 20:
      return 4;
    case 30:
      return 3;
    case 40:
      return 2;
    case 10:
      return 1;
    default:
      return 0;
  }
}

const identity::ReviewCycleSummary* pickDefaultCycle(
    const std::vector<identity::ReviewCycleSummary>& cycles) {
  const identity::ReviewCycleSummary* best = nullptr;
  // Every ranked cycle is at least 1 and best starts null, so the first ranked cycle always
  // becomes best.
  int bestRank = 0;
  for (const auto& c : cycles) {
    const int rank = cyclePriority(c.ReviewCycle.Status);
    if (rank == 0) continue;
    if (best == nullptr || rank > bestRank ||
        (rank == bestRank && c.ReviewCycle.InsertedAt > best->ReviewCycle.InsertedAt)) {
      best = &c;
      bestRank = rank;
    }
  }
  return best;
}

Result<std::string> requireCycleID(const RunContext& r, const std::vector<std::string>& args) {
  if (const auto& flag = r.value(kCycle); !flag.empty()) return flag;
  if (!args.empty() && !args.front().empty()) return args.front();

  // Every cycle of the organization, whatever --sort and --filter say.
  const api::ListReviewCycleSummariesParams request;
  auto cycles = collectAll<identity::ReviewCycleSummary>(
      pagesOf(request, inOrg(r, &api::Client::ListReviewCycleSummaries)), request.ListParams,
      "auto-detecting cycle", "parsing cycle summaries");
  if (!cycles) return std::move(cycles).error();
  const identity::ReviewCycleSummary* chosen = pickDefaultCycle(*cycles);
  if (chosen == nullptr) {
    return Error("no active review cycle found \u2014 use --cycle to specify one");
  }
  const identity::ReviewCycle& cycle = chosen->ReviewCycle;
  output::Muted(r.io(), fmt::format("Using cycle {} ({}, {})", cycle.ID,
                                    identity::CycleTypeLabel(cycle.ReviewCycleType),
                                    identity::CycleStatusShort(cycle.Status)));
  return cycle.ID;
}

}  // namespace kt::cmd::reviews
