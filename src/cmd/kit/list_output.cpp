#include "cmd/kit/list_output.h"

#include <fmt/format.h>

#include "cmd/kit/lists.h"
#include "output/print.h"

namespace kt::cmd {
namespace {

// The writer's text moves to the spool in pieces of about this size; the
// writer keeps its buffer from piece to piece.
constexpr std::size_t kPieceSize = 1 << 14;

}  // namespace

ListOutput::ListOutput(const Runtime& rt, Shape shape)
    : rt_(rt), shape_(std::move(shape)), json_(rt.json()), table_(shape_.headers) {
  if (json_) writer_.beginArray();
}

void ListOutput::recordWritten() {
  ++count_;
  if (writer_.pendingSize() >= kPieceSize) {
    spool_.append(writer_.pendingText());
    writer_.clearPending();
  }
}

void ListOutput::addRow(const std::vector<std::string>& cells) {
  ++count_;
  table_.AddRow(cells);
}

Status ListOutput::print() {
  if (count_ == 0) return renderEmptyList(rt_, shape_.empty);
  if (json_) return printJSON();
  if (!table_.complete()) {
    return Error("writing output: the temporary file holding the list failed");
  }
  rt_.io->writeOut("\n");
  const bool whole =
      rt_.outputFormat == OutputFormat::Card ? table_.PrintCards(*rt_.io) : table_.Print(*rt_.io);
  if (!whole) return Error("writing output: the temporary file holding the list failed");
  if (shape_.blankBeforeCount) rt_.io->writeOut("\n");
  output::Muted(*rt_.io, fmt::format(fmt::runtime(shape_.count), count_));
  rt_.io->writeOut("\n");
  return {};
}

Status ListOutput::printJSON() {
  writer_.endArray();
  if (writer_.failed()) return Error(writer_.failure());
  spool_.append(writer_.takeText());
  if (!spool_.complete()) {
    return Error("writing JSON output: the temporary file holding the list failed");
  }
  auto reader = spool_.reader();
  std::string piece;
  while (reader.next(piece)) rt_.io->writeOut(piece);
  rt_.io->writeOut("\n");
  return {};
}

}  // namespace kt::cmd
