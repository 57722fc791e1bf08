#pragma once
// How a review command finds the cycle it works on: --cycle, else the first
// argument handed over, else the organization's most relevant cycle.
#include <string>
#include <vector>

#include "cmd/kit/subcommand.h"
#include "core/result.h"
#include "identity/display.h"

namespace kt::cmd::reviews {

// The rank of a cycle status when the default cycle is sought: Active 4,
// Sharing 3, Paused 2, Draft 1; 0 for a status never chosen (Completed,
// Cancelled, unknown codes).
int cyclePriority(std::int64_t status);

// The most relevant of the cycles in the order received: the highest rank,
// then the greatest inserted_at compared byte-wise, the earlier cycle on a tie;
// nullptr when no cycle has a rank.
const identity::ReviewCycleSummary* pickDefaultCycle(
    const std::vector<identity::ReviewCycleSummary>& cycles);

// The cycle ID: --cycle when not empty (no lookup, no note); else the first of
// args when there is one and it is not empty; else the default cycle, announced
// with the muted note "Using cycle <id> (<type>, <status>)". Fails with
// "auto-detecting cycle: ...", "parsing cycle summaries: ..." or "no active
// review cycle found — use --cycle to specify one".
Result<std::string> requireCycleID(const RunContext& r, const std::vector<std::string>& args);

}  // namespace kt::cmd::reviews
