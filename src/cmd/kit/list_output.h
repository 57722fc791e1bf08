#pragma once
// The output of a list, made record by record as the pages arrive and held
// back in a spool until the list is complete, so that a failure on a later
// page still prints nothing and a long list costs a fixed amount of memory:
// the JSON array --output json prints, or the table (cards under --output
// card) with its count line; "[]" or the list's warning when nothing is left.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cmd/kit/runtime.h"
#include "core/json_writer.h"
#include "core/result.h"
#include "output/spool.h"
#include "output/table.h"

namespace kt::cmd {

class ListOutput {
 public:
  struct Shape {
    std::vector<std::string> headers;
    std::string_view empty;  // the warning when nothing is listed
    std::string_view count;  // the muted line under the table, "{} member(s)"
    bool blankBeforeCount = false;
  };
  ListOutput(const Runtime& rt, Shape shape);

  bool json() const { return json_; }
  // Under --output json: the writer the next element of the array is written
  // to, then recordWritten().
  core::json::Sink& jsonElement() { return writer_; }
  void recordWritten();
  // Otherwise: the next row of the table.
  void addRow(const std::vector<std::string>& cells);

  std::size_t size() const { return count_; }
  // After the last record: everything on standard output at once. Fails when a
  // record has no JSON form or standard output (or the spool) cannot be written.
  Status print();

 private:
  Status printJSON();
  const Runtime& rt_;
  Shape shape_;
  bool json_;
  core::json::Writer writer_{true};
  output::Spool spool_;
  output::SpooledTable table_;
  std::size_t count_ = 0;
};

}  // namespace kt::cmd
