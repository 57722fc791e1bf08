// kt accomplishments show-insights: the bar charts of a member's entries by
// category, quality and day of the week, and the AI analysis of them.
#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "api/client.h"
#include "cmd/accomplishments/accomplishments.h"
#include "cmd/accomplishments/flags.h"
#include "cmd/accomplishments/subcommands.h"
#include "cmd/kit/client_setup.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/shapes.h"
#include "cmd/kit/show_view.h"
#include "http/transport.h"
#include "output/print.h"

namespace kt::cmd {

namespace {

constexpr std::size_t kMaxLabelBytes = 20;
constexpr double kBarCells = 30;
constexpr std::size_t kAnalysisWidth = 68;
constexpr output::Style kBarStyle = output::Style().withForeground(output::rgb(0x8b5cf6));

// a + b kept within the finite doubles, so that totals of huge counts never
// become infinities (and their ratios never NaN).
double saturatingAdd(double a, double b) {
  return std::clamp(a + b, -DBL_MAX, DBL_MAX);
}

// The number of cells of a bar: its share of the largest total (which is
// above 0), clamped to [0, 1] before it becomes a count, and at least one.
int barCells(double total, double largest) {
  double share = total / largest;
  if (!(share > 0)) share = 0;  // negative totals, and NaN should it ever arise
  share = std::min(share, 1.0);
  return std::max(1, static_cast<int>(std::round(share * kBarCells)));
}

// A whole number without a fraction, any other with one decimal.
std::string totalText(double total) {
  if (std::floor(total) == total) return fmt::format("{:.0f}", total);
  return fmt::format("{:.1f}", total);
}

void noData(const output::IO& io) {
  output::Muted(io, "  No data available.");
}

}  // namespace

void renderInsightsBarChart(const output::IO& io, const api::CategoryBreakdown& chart) {
  identity::InsightsChartData data;
  if (!transcode(chart, data) || !data.Labels || data.Labels->empty() || !data.Series ||
      data.Series->empty()) {
    return noData(io);
  }
  // The labels as they are set on their lines; the label column is measured on these.
  std::vector<std::string> labels;
  labels.reserve(data.Labels->size());
  for (const auto& label : *data.Labels) labels.push_back(output::sanitizeLine(label));

  // One total per label over every series; values past the labels are ignored.
  std::vector<double> totals(labels.size(), 0);
  for (const auto& [name, values] : *data.Series) {
    const std::size_t n = std::min(values.size(), labels.size());
    for (std::size_t i = 0; i < n; ++i) totals[i] = saturatingAdd(totals[i], values[i]);
  }
  double largest = 0;
  for (const double t : totals) largest = std::max(largest, t);
  if (largest <= 0) return noData(io);

  std::size_t labelWidth = 0;
  for (const auto& label : labels) labelWidth = std::max(labelWidth, label.size());
  labelWidth = std::min(labelWidth, kMaxLabelBytes);

  std::string text;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (totals[i] == 0) continue;
    const std::string label = truncateText(labels[i], kMaxLabelBytes);
    const std::string padding(labelWidth > label.size() ? labelWidth - label.size() : 0, ' ');
    std::string bar;
    for (int c = barCells(totals[i], largest); c > 0; --c) bar += "\u2588";
    text += "    " + io.render(output::MutedStyle, label) + padding + "  " +
            io.render(kBarStyle, bar) + " " + io.render(output::MutedStyle, totalText(totals[i])) +
            "\n";
  }
  io.writeOut(text);
}

void renderAIAnalysis(const output::IO& io, const http::APIResponse& answer,
                      const output::Style& headingStyle) {
  identity::InsightsAIAnalysis analysis;
  // Each text read from the answer's results; a value that is not a JSON text
  // leaves its field empty.
  const auto read = [&answer](std::string_view key, std::string& field) {
    if (!answer.Results) return;
    const auto it = answer.Results->find(std::string(key));
    if (it == answer.Results->end()) return;
    std::string text;
    if (core::json::decode(it->second.text, text)) field = std::move(text);
  };
  read("accomplishments", analysis.Accomplishments);
  read("impact", analysis.Impact);
  read("strengths", analysis.Strengths);
  read("demonstrated_growth", analysis.DemonstratedGrowth);

  const std::pair<std::string_view, const std::string*> blocks[] = {
      {"    Accomplishments", &analysis.Accomplishments},
      {"    Impact", &analysis.Impact},
      {"    Strengths", &analysis.Strengths},
      {"    Demonstrated Growth", &analysis.DemonstratedGrowth},
  };
  if (std::all_of(std::begin(blocks), std::end(blocks),
                  [](const auto& b) { return b.second->empty(); })) {
    return;
  }
  std::string out = "\n" + io.render(headingStyle, "  AI Analysis") + "\n\n";
  for (const auto& [title, body] : blocks) {
    if (body->empty()) continue;
    out += io.render(output::BoldStyle, title) + "\n";
    for (const auto& line : wrapText(*body, kAnalysisWidth)) {
      out += "    " + output::sanitize(line) + "\n";
    }
    if (body != &analysis.DemonstratedGrowth) out += "\n";
  }
  io.writeOut(out);
}

namespace accomplishments {
namespace {

constexpr std::string_view kShowInsightsLong =
    R"(Show the insights dashboard of a member's accomplishment entries: your own
unless a member ID is given. The dashboard has four parts:

  - entries by category
  - entries by quality score
  - entries by day of the week
  - an AI summary of the accomplishments, their impact, strengths and
    demonstrated growth (only when enough entries exist)

--start-date and --end-date (YYYY-MM-DD) limit it to a date range; without
them it covers all time.

EXAMPLES
       Your own dashboard:

          kt accomplishments show-insights

       Another member's:

          kt accomplishments show-insights <member-id>

       One quarter:

          kt accomplishments show-insights --start-date 2026-01-01 --end-date 2026-03-31)";

// "All time", or the range with "..." for an open end.
std::string rangeText(const std::string& start, const std::string& end) {
  if (start.empty() && end.empty()) return "All time";
  return fmt::format("{} to {}", start.empty() ? "..." : start, end.empty() ? "..." : end);
}

bool isNotFound(const Error& err) {
  if (const auto* e = find<api::APIError>(err)) return e->StatusCode == 404;
  if (const auto* e = find<http::APIError>(err)) return e->Code == 404;
  return false;
}

using ChartOperation = Result<api::APIResponse<api::CategoryBreakdown>> (
    api::AccomplishmentsOperations::*)(std::string_view,
                                       const api::GetEntryCountByCategoryForDateRangeParams&) const;

struct Chart {
  std::string_view heading;
  std::string_view fetching;
  ChartOperation operation;
};

constexpr Chart kCharts[] = {
    {"  Category Distribution", "fetching category distribution",
     &api::AccomplishmentsOperations::GetEntryCountByCategoryForDateRange},
    {"  Quality Distribution", "fetching quality distribution",
     &api::AccomplishmentsOperations::GetEntryCountByQualityForDateRange},
    {"  Day of Week Activity", "fetching day of week activity",
     &api::AccomplishmentsOperations::GetEntryCountByDayOfWeek},
};

Status runAccShowInsights(RunContext& r) {
  if (auto st = requireClient(r.rt); !st) return st;
  auto member = requireMemberID(r.rt, r.org, r.args);
  if (!member) return std::move(member).error();
  const std::string& start = r.value(kStartDate);
  const std::string& end = r.value(kEndDate);
  const output::IO& io = r.io();

  io.writeOut("\n");
  output::Banner(io, "Accomplishments Insights",
                 fmt::format("Member: {}  |  {}", *member, rangeText(start, end)));

  // A failed part is left out of the dashboard; the failures only matter when
  // every part failed.
  std::vector<Error> failures;
  api::GetEntryCountByCategoryForDateRangeParams request;
  request.EndDate = end;
  request.MemberIds = std::vector<std::string>{*member};
  request.StartDate = start;
  for (const auto& chart : kCharts) {
    auto answer = (r.api().*chart.operation)(r.org, request);
    if (!answer) {
      failures.push_back(wrap(chart.fetching, std::move(answer).error()));
      continue;
    }
    viewHeading(io, chart.heading);
    io.writeOut("\n");
    renderInsightsBarChart(io, answer->Data);
  }

  const std::string path =
      fmt::format("/api/v1/organization/{}/accomplishment/insights/ai-analysis-for-date-range",
                  http::escapePathSegment(r.org));
  http::Query query = {{"member_ids[]", {*member}}};
  if (!start.empty()) query["start_date"] = {start};
  if (!end.empty()) query["end_date"] = {end};
  auto analysis = r.rt.sessionClient->Get(path, query);
  if (analysis) {
    renderAIAnalysis(io, *analysis, output::SectionStyle);
  } else {
    failures.push_back(wrap("fetching AI analysis", std::move(analysis).error()));
  }

  if (failures.size() == std::size(kCharts) + 1) {
    // Not finding anything is what a member without enough entries gets; any
    // other failure (no permission, the platform down) is the command's error.
    if (!std::all_of(failures.begin(), failures.end(), isNotFound)) return failures.front();
    output::Warn(io, "Could not fetch insights. The member may not have enough entries.");
  }
  io.writeOut("\n");
  return {};
}

}  // namespace

Subcommand showInsightsCommand() {
  return {.use = "show-insights [member-id]",
          .shortText = "Show insights dashboard for a member",
          .longText = kShowInsightsLong,
          .args = atMost(1),
          .flags = {flag(kStartDate, "start date (YYYY-MM-DD)"),
                    flag(kEndDate, "end date (YYYY-MM-DD)")},
          .run = runAccShowInsights};
}

}  // namespace accomplishments
}  // namespace kt::cmd
