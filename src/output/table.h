#pragma once
// A table of text cells, printed as an aligned table or as one card per row.
#include <string>
#include <vector>

#include "output/io.h"
#include "output/spool.h"
#include "output/style.h"

namespace kt::output {

struct Table {
  std::vector<std::string> Headers;            // their number is the number of columns
  std::vector<std::vector<std::string>> Rows;  // cells in column order, any length
  int HighlightRow = -1;                       // the row rendered bold, -1 for none

  // Appends the cells unchanged as one row; no check against the headers.
  void AddRow(std::vector<std::string> cells);

  // The aligned table: a header line, a muted rule and one line per row, each
  // indented by two blanks. Every header and cell is set on its line as
  // sanitizeLine gives it; column widths are the byte length of the widest
  // such header or cell plus 3; cells beyond the headers are ignored. Empty
  // text for a table without headers.
  std::string Render(ColorProfile profile) const;
  // Render's text on standard output (nothing for empty text).
  void Print(const IO& io) const;
  // One card per row: "header: cell" lines, leaving out cells that are empty
  // or exactly "-", cards divided by a muted rule of 60; an empty line ends the
  // output.
  void PrintCards(const IO& io) const;
};

Table NewTable(std::vector<std::string> headers);

// A table whose rows wait in a spool rather than in memory, for listings of
// any length: printed exactly as a Table of the same rows (no highlighted
// row), one row at a time.
class SpooledTable {
 public:
  explicit SpooledTable(std::vector<std::string> headers);

  void AddRow(const std::vector<std::string>& cells);
  std::size_t size() const { return rows_; }
  // Every row added can be given back (see Spool::complete).
  bool complete() { return spool_.complete(); }

  // Table::Print and Table::PrintCards of the rows added. False, with nothing
  // printed, when the spool could not hold every row (and false as well when
  // reading them back fails part-way, an input error of the file).
  bool Print(const IO& io);
  bool PrintCards(const IO& io);

 private:
  template <class Each>
  bool forEachRow(Each&& each);

  std::vector<std::string> headers_;  // cleaned, as the rows in the spool
  std::vector<int> widths_;           // widest header or cell of each column, in bytes
  Spool spool_;
  std::size_t rows_ = 0;
};

}  // namespace kt::output
