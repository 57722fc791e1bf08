#pragma once
// Styled help pages and guides as data: a list of items (headings, plain text,
// rows in columns of fixed width, muted footers) drawn by one renderer, so that
// a group's page is a table rather than code.
//
//   const HelpPage kPage = {
//       blank(), heading("MEMBERS"), text("  A member is ...\n"),
//       section("VIEW", 24, {{"list", "List all members in the organization."}}),
//       blank(), muted("Run 'kt members <command> -h' for detailed options."), blank()};
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "output/style.h"

namespace kt::output {
class IO;
}

namespace kt::cmd {

// The headings of the domain guides (kt <group> guide).
inline constexpr output::Style GuideHeadingStyle =
    output::Style().withBold().withForeground(output::rgb(0x6366f1));

struct PageItem {
  enum class Kind { Blank, Heading, Text, Rows, Muted };
  Kind kind = Kind::Blank;
  // Heading: the title; Text: lines as they stand (each ending in "\n"); Muted:
  // one line, printed with two blanks in front in the muted style.
  std::string_view text;
  output::Style style;  // Heading
  // Rows: each row's cells, all but the last filled with blanks to its width,
  // behind the indent.
  std::string_view indent = "  ";
  std::vector<std::size_t> widths;
  std::vector<std::vector<std::string_view>> rows;
};

using HelpPage = std::vector<PageItem>;

PageItem blank();
// A heading without indent, in the section style unless another is given.
PageItem heading(std::string_view title);
PageItem heading(std::string_view title, const output::Style& style);
PageItem text(std::string_view lines);
PageItem muted(std::string_view line);
// Rows of two columns, the first filled to width: "  list                    List all ...".
PageItem rows(std::size_t width, std::initializer_list<std::vector<std::string_view>> rows);
// Rows of any number of columns; widths has one entry for every column but the last.
PageItem columns(std::vector<std::size_t> widths,
                 std::initializer_list<std::vector<std::string_view>> rows,
                 std::string_view indent = "  ");

// The items of a titled block of rows: an empty line, the heading, an empty line, the rows.
HelpPage section(std::string_view title, std::size_t width,
                 std::initializer_list<std::vector<std::string_view>> rows);

// Joins pages and items into one page.
HelpPage page(std::initializer_list<HelpPage> parts);

// The page's text, styled for io.
std::string renderPage(const output::IO& io, const HelpPage& page);
void printPage(const output::IO& io, const HelpPage& page);

}  // namespace kt::cmd
