#pragma once
// The lines the output library prints without colour, written out so that an
// expected screen in a test reads as it appears: key/value lines, the detail
// lines of the describe views, section headings, banners, rules and tables.
#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "output/table.h"

namespace kt::testing {

// A key/value line: two blanks, the key and ":" in a block of 22 columns, a
// blank, the value.
inline std::string kvLine(std::string_view key, std::string_view value) {
  return fmt::format("  {:<22} {}\n", fmt::format("{}:", key), value);
}

// A detail line of the describe views: the key and ":" in a block of 28
// columns, a blank, the value.
inline std::string entryLine(std::string_view key, std::string_view value) {
  return fmt::format("  {:<28} {}\n", fmt::format("{}:", key), value);
}

// "─" repeated width times.
inline std::string tableRule(std::size_t width) {
  std::string out;
  for (std::size_t i = 0; i < width; ++i) out += "─";
  return out;
}

// A section heading: an empty line, the title, a rule two longer than it.
inline std::string sectionHeading(std::string_view title) {
  return fmt::format("\n  {}\n  {}\n", title, tableRule(title.size() + 2));
}

// A banner: a rule of 65, the title, the subtitle when there is one, the rule.
inline std::string banner(std::string_view title, std::string_view subtitle) {
  const std::string rule = tableRule(65);
  std::string out = fmt::format("  {}\n  {}\n", rule, title);
  if (!subtitle.empty()) out += fmt::format("  {}\n", subtitle);
  return out + fmt::format("  {}\n", rule);
}

// The lines of a text, each without its line feed; what follows the last line
// feed is left out.
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1) {
    lines.push_back(text.substr(from, nl - from));
  }
  return lines;
}

// The aligned table of the output library, uncoloured.
inline std::string plainTable(std::vector<std::string> headers,
                              const std::vector<std::vector<std::string>>& rows) {
  auto t = output::NewTable(std::move(headers));
  for (const auto& row : rows) t.AddRow(row);
  return t.Render(output::ColorProfile::Plain);
}

}  // namespace kt::testing
