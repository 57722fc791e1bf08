#pragma once
// The output of a list, made record by record as the pages arrive and held
// back in a spool until the list is complete, so that a failure on a later
// page still prints nothing and a long list costs a fixed amount of memory:
// the JSON array --output json prints, or the table (cards under --output
// card) with its count line; "[]" or the list's warning when nothing is left.
#include <cstddef>
#include <functional>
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
  ListOutput(const Runtime& rt, std::vector<std::string> headers);

  bool json() const { return json_; }
  // Under --output json: the writer the next element of the array is written
  // to, then recordWritten().
  core::json::Sink& jsonElement() { return writer_; }
  void recordWritten();
  // Otherwise: the next row of the table.
  void addRow(const std::vector<std::string>& cells);

  std::size_t size() const { return count_; }
  // After the last record: everything on standard output at once: the
  // warning empty (or "[]") when nothing was listed, the JSON array, or
  // heading() (when given), an empty line, the table and footer() (the count
  // line and what goes before it). Fails when a record has no JSON form or
  // standard output (or the spool) cannot be written.
  Status print(std::string_view empty, const std::function<void()>& heading,
               const std::function<void()>& footer);

 private:
  Status printJSON();
  const Runtime& rt_;
  bool json_;
  core::json::Writer writer_{true};
  output::Spool spool_;
  output::SpooledTable table_;
  std::size_t count_ = 0;
};

}  // namespace kt::cmd
