/*
 * Builders make PageItem values, and renderPage turns a list of them into text styled for io. Each
 * item kind maps to one rendering. Blanks become newlines, headings and muted lines go through
 * io.render and end in a newline, text is copied unchanged, and rows are padded column by column.
 * Items hold string_views, so the strings they point to must outlive the page.
 */
#include "cmd/kit/help_page.h"

#include <fmt/format.h>

#include "output/io.h"

namespace kt::cmd {

PageItem blank() {
  return PageItem{};
}

PageItem heading(std::string_view title) {
  return heading(title, output::SectionStyle);
}

PageItem heading(std::string_view title, const output::Style& style) {
  PageItem item;
  item.kind = PageItem::Kind::Heading;
  item.text = title;
  item.style = style;
  return item;
}

PageItem text(std::string_view lines) {
  PageItem item;
  item.kind = PageItem::Kind::Text;
  item.text = lines;
  return item;
}

PageItem muted(std::string_view line) {
  PageItem item;
  item.kind = PageItem::Kind::Muted;
  item.text = line;
  return item;
}

PageItem rows(std::size_t width, std::initializer_list<std::vector<std::string_view>> rows) {
  // With a single width, only the first cell of each row is padded.
  return columns({width}, rows);
}

PageItem columns(std::vector<std::size_t> widths,
                 std::initializer_list<std::vector<std::string_view>> rows,
                 std::string_view indent) {
  PageItem item;
  item.kind = PageItem::Kind::Rows;
  item.indent = indent;
  item.widths = std::move(widths);
  item.rows.assign(rows.begin(), rows.end());
  return item;
}

HelpPage section(std::string_view title, std::size_t width,
                 std::initializer_list<std::vector<std::string_view>> rowList) {
  return {blank(), heading(title), blank(), rows(width, rowList)};
}

HelpPage page(std::initializer_list<HelpPage> parts) {
  HelpPage out;
  // Parts are concatenated in the order given.
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

std::string renderPage(const output::IO& io, const HelpPage& page) {
  std::string out;
  for (const auto& item : page) {
    switch (item.kind) {
      case PageItem::Kind::Blank:
        out += "\n";
        break;
      case PageItem::Kind::Heading:
        out += io.render(item.style, item.text) + "\n";
        break;
      case PageItem::Kind::Text:
        // Text is copied without an added newline; its own lines carry them.
        out += item.text;
        break;
      case PageItem::Kind::Muted:
        // The two leading blanks are inside the styled span.
        out += io.render(output::MutedStyle, "  " + std::string(item.text)) + "\n";
        break;
      case PageItem::Kind::Rows:
        for (const auto& row : item.rows) {
          out += item.indent;
          for (std::size_t i = 0; i < row.size(); ++i) {
            // The last cell, and any cell past the listed widths, is written unpadded, so rows get
            // no trailing blanks. With widths {24}, "list" is filled to 24 and the description
            // follows it. A cell longer than its width is not cut.
            if (i + 1 < row.size() && i < item.widths.size()) {
              out += fmt::format("{:<{}}", row[i], item.widths[i]);
            } else {
              out += row[i];
            }
          }
          out += "\n";
        }
        break;
    }
  }
  return out;
}

void printPage(const output::IO& io, const HelpPage& page) {
  // The whole page goes out in one write.
  io.writeOut(renderPage(io, page));
}

}  // namespace kt::cmd
