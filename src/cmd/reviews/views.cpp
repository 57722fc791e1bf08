/*
 * Rendering and lookup helpers for the review dashboards. Text for cells and muted lines is
 * flattened with sanitizeLine before it is styled, and the cycle fetch turns any failure into an
 * empty record.
 */
#include "cmd/reviews/views.h"

#include <fmt/format.h>

#include "cmd/kit/lists.h"

namespace kt::cmd::reviews {

std::string paddedCell(const output::IO& io, const output::Style& style, std::string_view text,
                       std::size_t width) {
  // Padding is applied before styling, so escape codes never count toward the width. For example,
  // "ab" at width 5 becomes "ab   " and is then styled. Text longer than the width is not cut.
  return io.render(style, fmt::format("{:<{}}", output::sanitizeLine(text), width));
}

void indentedMuted(const output::IO& io, std::string_view text) {
  io.writeOut("    " + io.render(output::MutedStyle, output::sanitizeLine(text)) + "\n");
}

std::string reviewPeriod(const identity::ReviewCycle& cycle) {
  return fmt::format("{} to {}", cycle.ReviewPeriodStartDate, cycle.ReviewPeriodEndDate);
}

identity::ReviewCycle fetchCycleQuietly(const RunContext& r, std::string_view cycleID) {
  api::GetReviewCycleParams request;
  request.ReviewCycleID = std::string(cycleID);
  auto answer = r.api().GetReviewCycle(r.org, request);
  identity::ReviewCycle cycle;
  // A failed request and a failed transcode both give a default record, so callers cannot tell the
  // two apart.
  if (!answer || !transcode(answer->Data, cycle)) return identity::ReviewCycle{};
  return cycle;
}

}  // namespace kt::cmd::reviews
