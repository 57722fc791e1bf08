#pragma once
// The pieces the review dashboards share: the bar style, padded and styled
// cells, the indented muted lines and the banner subtitle of a cycle.
#include <cstddef>
#include <string>
#include <string_view>

#include "api/client.h"
#include "cmd/kit/subcommand.h"
#include "identity/display.h"
#include "output/io.h"
#include "output/style.h"

namespace kt::cmd::reviews {

// The bars of the dashboards: violet, not bold.
inline constexpr output::Style BarStyle = output::Style().withForeground(output::rgb(0x8b5cf6));

// The text, as one line (see output::sanitizeLine), filled with blanks on the
// right to width bytes, then styled, so that columns line up with and without
// colour.
std::string paddedCell(const output::IO& io, const output::Style& style, std::string_view text,
                       std::size_t width);

// "    <text>" with the text, as one line, in the muted style.
void indentedMuted(const output::IO& io, std::string_view text);

// "<from> to <to>" of the cycle's review period.
std::string reviewPeriod(const identity::ReviewCycle& cycle);

// The cycle a dashboard names in its banner: GetReviewCycle, best-effort. A
// failed call or conversion gives the empty record.
identity::ReviewCycle fetchCycleQuietly(const RunContext& r, std::string_view cycleID);

}  // namespace kt::cmd::reviews
