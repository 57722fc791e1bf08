#pragma once
// The `accomplishments` command group: a member's accomplishment journal
// (entries listed, shown, created, updated, deleted and sent for AI
// enrichment) and the insights dashboard drawn from it.
#include <memory>
#include <string>
#include <vector>

#include "api/accomplishments.h"
#include "cli/command.h"
#include "cmd/kit/runtime.h"
#include "core/result.h"
#include "http/session.h"
#include "identity/display.h"
#include "output/io.h"
#include "output/style.h"

namespace kt::cmd {

// The group with its subcommands, whose run functions act on rt.
std::unique_ptr<cli::Command> newAccomplishmentsCommand(Runtime& rt);

struct AccMemberIDFilter {
  std::string memberID;                // "" when no --filter names the member
  std::vector<std::string> remaining;  // the --filter entries left for the platform
};
// Takes "member_id=<id>" and "member_id:==<id>" out of the --filter values
// (the ID trimmed), keeping the others in order. Fails on a blank ID and on
// two different IDs.
Result<AccMemberIDFilter> extractMemberIDFilter(const std::vector<std::string>& filters);

// The describe-style view of one entry that `accomplishments get` prints.
void printAccomplishmentEntry(const output::IO& io, const identity::AccomplishmentEntry& entry);

// One chart of the insights dashboard: a horizontal bar per label whose
// total over all series is not 0, or "No data available.".
void renderInsightsBarChart(const output::IO& io, const api::CategoryBreakdown& chart);

// The AI analysis held in the answer's results: a titled block for each of
// its texts that is not empty, or nothing at all.
void renderAIAnalysis(const output::IO& io, const http::APIResponse& answer,
                      const output::Style& headingStyle);

}  // namespace kt::cmd
