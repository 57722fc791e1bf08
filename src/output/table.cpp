#include "output/table.h"

#include <algorithm>

#include "output/print.h"

namespace kt::output {
namespace {

constexpr Color kHeaderColor = rgb(0xffffff);

}  // namespace

Table NewTable(std::vector<std::string> headers) {
  Table t;
  t.Headers = std::move(headers);
  return t;
}

void Table::AddRow(std::vector<std::string> cells) {
  Rows.push_back(std::move(cells));
}

std::string Table::Render(ColorProfile profile) const {
  if (Headers.empty()) return {};
  // Widths in bytes: no character takes more columns than it has bytes, so
  // every cell fits on one line and the columns line up.
  std::vector<int> widths;
  widths.reserve(Headers.size());
  for (const auto& h : Headers) widths.push_back(static_cast<int>(sanitize(h).size()));
  for (const auto& row : Rows) {
    for (std::size_t c = 0; c < Headers.size() && c < row.size(); ++c) {
      widths[c] = std::max(widths[c], static_cast<int>(sanitize(row[c]).size()));
    }
  }
  for (auto& w : widths) w += 3;

  std::string out = "  ";
  for (std::size_t c = 0; c < Headers.size(); ++c) {
    const Style header =
        Style().withBold().withForeground(kHeaderColor).withWidth(widths[c]).withPaddingRight(1);
    out += header.render(Headers[c], profile);
  }
  out += "\n  ";
  for (int w : widths)
    out += MutedStyle.render(horizontalRule(static_cast<std::size_t>(w)), profile);
  out += '\n';
  for (std::size_t r = 0; r < Rows.size(); ++r) {
    const bool highlight = static_cast<int>(r) == HighlightRow;
    out += "  ";
    for (std::size_t c = 0; c < Headers.size(); ++c) {
      const Style cell = Style().withBold(highlight).withWidth(widths[c]).withPaddingRight(1);
      out += cell.render(c < Rows[r].size() ? Rows[r][c] : std::string(), profile);
    }
    out += '\n';
  }
  return out;
}

void Table::Print(const IO& io) const {
  const std::string text = Render(io.colorProfile());
  if (!text.empty()) io.writeOut(text);
}

void Table::PrintCards(const IO& io) const {
  std::string out;
  for (std::size_t r = 0; r < Rows.size(); ++r) {
    if (r > 0) out += io.render(MutedStyle, "  " + horizontalRule(60)) + "\n";
    out += '\n';
    for (std::size_t c = 0; c < Headers.size(); ++c) {
      const std::string& cell = c < Rows[r].size() ? Rows[r][c] : std::string();
      if (cell.empty() || cell == "-") continue;
      out += keyValueLine(io, Headers[c], cell);
    }
  }
  out += '\n';
  io.writeOut(out);
}

}  // namespace kt::output
