#include "output/table.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "output/print.h"

namespace kt::output {
namespace {

constexpr Color kHeaderColor = rgb(0xffffff);

// Headers and cells as they are laid out: each on one line (see sanitizeLine).
// Widths are measured, and rows rendered, from these.
std::vector<std::string> cleanedCells(const std::vector<std::string>& cells) {
  std::vector<std::string> out;
  out.reserve(cells.size());
  for (const auto& cell : cells) out.push_back(sanitizeLine(cell));
  return out;
}

// Widths in bytes: no character takes more columns than it has bytes, so
// every cell fits on one line and the columns line up.
std::vector<int> headerWidths(const std::vector<std::string>& headers) {
  std::vector<int> widths;
  widths.reserve(headers.size());
  for (const auto& h : headers) widths.push_back(static_cast<int>(h.size()));
  return widths;
}

void widen(std::vector<int>& widths, const std::vector<std::string>& row) {
  for (std::size_t c = 0; c < widths.size() && c < row.size(); ++c) {
    widths[c] = std::max(widths[c], static_cast<int>(row[c].size()));
  }
}

// The header line and the rule under it; widths include the 3 blanks between
// columns. Headers and cells here are cleaned ones.
std::string renderHead(const std::vector<std::string>& headers, const std::vector<int>& widths,
                       ColorProfile profile) {
  std::string out = "  ";
  for (std::size_t c = 0; c < headers.size(); ++c) {
    const Style header =
        Style().withBold().withForeground(kHeaderColor).withWidth(widths[c]).withPaddingRight(1);
    out += header.render(headers[c], profile);
  }
  out += "\n  ";
  for (int w : widths)
    out += MutedStyle.render(horizontalRule(static_cast<std::size_t>(w)), profile);
  out += '\n';
  return out;
}

void renderRow(std::string& out, const std::vector<std::string>& row,
               const std::vector<int>& widths, bool highlight, ColorProfile profile) {
  out += "  ";
  for (std::size_t c = 0; c < widths.size(); ++c) {
    const Style cell = Style().withBold(highlight).withWidth(widths[c]).withPaddingRight(1);
    out += cell.render(c < row.size() ? row[c] : std::string(), profile);
  }
  out += '\n';
}

// One card: a rule before every card but the first, an empty line, then the
// "header: cell" lines of the cells that are neither empty nor "-".
void renderCard(std::string& out, const IO& io, const std::vector<std::string>& headers,
                const std::vector<std::string>& row, bool first) {
  if (!first) out += io.render(MutedStyle, "  " + horizontalRule(60)) + "\n";
  out += '\n';
  for (std::size_t c = 0; c < headers.size(); ++c) {
    const std::string& cell = c < row.size() ? row[c] : std::string();
    if (cell.empty() || cell == "-") continue;
    out += keyValueLine(io, headers[c], cell);
  }
}

// Text gathered for standard output is written in pieces of about this size.
constexpr std::size_t kWriteSize = 1 << 16;

void flushIfLarge(const IO& io, std::string& out) {
  if (out.size() < kWriteSize) return;
  io.writeOut(out);
  out.clear();
}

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
  const std::vector<std::string> headers = cleanedCells(Headers);
  std::vector<std::vector<std::string>> rows;
  rows.reserve(Rows.size());
  for (const auto& row : Rows) rows.push_back(cleanedCells(row));
  std::vector<int> widths = headerWidths(headers);
  for (const auto& row : rows) widen(widths, row);
  for (auto& w : widths) w += 3;
  std::string out = renderHead(headers, widths, profile);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    renderRow(out, rows[r], widths, static_cast<int>(r) == HighlightRow, profile);
  }
  return out;
}

void Table::Print(const IO& io) const {
  const std::string text = Render(io.colorProfile());
  if (!text.empty()) io.writeOut(text);
}

void Table::PrintCards(const IO& io) const {
  std::string out;
  for (std::size_t r = 0; r < Rows.size(); ++r) renderCard(out, io, Headers, Rows[r], r == 0);
  out += '\n';
  io.writeOut(out);
}

// ---- SpooledTable ------------------------------------------------------------

// A row in the spool: its number of cells, then each cell, cleaned, as its
// length and its bytes (lengths as 4 bytes in the machine's order: the spool
// never leaves the process).
SpooledTable::SpooledTable(std::vector<std::string> headers)
    : headers_(cleanedCells(headers)), widths_(headerWidths(headers_)) {}

void SpooledTable::AddRow(const std::vector<std::string>& row) {
  const std::vector<std::string> cells = cleanedCells(row);
  widen(widths_, cells);
  std::string record;
  auto put = [&](std::uint32_t n) { record.append(reinterpret_cast<const char*>(&n), sizeof n); };
  put(static_cast<std::uint32_t>(cells.size()));
  for (const auto& cell : cells) {
    put(static_cast<std::uint32_t>(cell.size()));
    record += cell;
  }
  spool_.append(record);
  ++rows_;
}

template <class Each>
bool SpooledTable::forEachRow(Each&& each) {
  auto reader = spool_.reader();
  if (spool_.broken()) return false;
  std::vector<std::string> row;
  for (std::size_t r = 0; r < rows_; ++r) {
    std::uint32_t cells = 0;
    if (!reader.read(reinterpret_cast<char*>(&cells), sizeof cells)) return false;
    row.resize(cells);
    for (auto& cell : row) {
      std::uint32_t n = 0;
      if (!reader.read(reinterpret_cast<char*>(&n), sizeof n)) return false;
      cell.resize(n);
      if (n > 0 && !reader.read(cell.data(), n)) return false;
    }
    each(row, r);
  }
  return true;
}

bool SpooledTable::Print(const IO& io) {
  if (!complete()) return false;
  if (headers_.empty()) return true;
  std::vector<int> widths = widths_;
  for (auto& w : widths) w += 3;
  const ColorProfile profile = io.colorProfile();
  std::string out = renderHead(headers_, widths, profile);
  const bool whole = forEachRow([&](const std::vector<std::string>& row, std::size_t) {
    renderRow(out, row, widths, false, profile);
    flushIfLarge(io, out);
  });
  io.writeOut(out);
  return whole;
}

bool SpooledTable::PrintCards(const IO& io) {
  if (!complete()) return false;
  std::string out;
  const bool whole = forEachRow([&](const std::vector<std::string>& row, std::size_t r) {
    renderCard(out, io, headers_, row, r == 0);
    flushIfLarge(io, out);
  });
  out += '\n';
  io.writeOut(out);
  return whole;
}

}  // namespace kt::output
