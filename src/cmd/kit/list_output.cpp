/*
 * Gathers a list's records as they arrive, either as JSON array text or as table rows, and counts
 * each one. Nothing reaches standard output until print() runs after the last record. JSON text
 * moves from the writer into the spool in pieces, and the spool is read back in pieces when
 * printed. The array is opened at construction and closed only in printJSON.
 */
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

ListOutput::ListOutput(const Runtime& rt, std::vector<std::string> headers)
    : rt_(rt), json_(rt.json()), table_(std::move(headers)) {
  // The array is opened before any element, so every write through jsonElement() lands inside it.
  if (json_) writer_.beginArray();
}

void ListOutput::recordWritten() {
  ++count_;
  // Text moves only once at least kPieceSize (16384) bytes are pending. This keeps the writer's
  // buffer bounded without making many small appends to the spool.
  if (writer_.pendingSize() >= kPieceSize) {
    spool_.append(writer_.pendingText());
    writer_.clearPending();
  }
}

void ListOutput::addRow(const std::vector<std::string>& cells) {
  ++count_;
  table_.AddRow(cells);
}

Status ListOutput::print(std::string_view empty, const std::function<void()>& heading,
                         const std::function<void()>& footer) {
  // With no records, the array opened in the constructor is never closed or printed;
  // renderEmptyList writes "[]" or the warning instead.
  if (count_ == 0) return renderEmptyList(rt_, empty);
  if (json_) return printJSON();
  // The spool is checked before heading() runs, so a failed spool never prints a heading without
  // its table.
  if (!table_.complete()) {
    return Error("writing output: the temporary file holding the list failed");
  }
  if (heading) heading();
  rt_.io->writeOut("\n");
  const bool whole =
      rt_.outputFormat == OutputFormat::Card ? table_.PrintCards(*rt_.io) : table_.Print(*rt_.io);
  if (!whole) return Error("writing output: the temporary file holding the list failed");
  footer();
  return {};
}

Status ListOutput::printJSON() {
  writer_.endArray();
  if (writer_.failed()) return Error(writer_.failure());
  // takeText collects whatever was still pending after the last piece, including the closing
  // bracket from endArray.
  spool_.append(writer_.takeText());
  if (!spool_.complete()) {
    return Error("writing JSON output: the temporary file holding the list failed");
  }
  // Reading back piece by piece means the whole array is never held in memory at once.
  auto reader = spool_.reader();
  std::string piece;
  while (reader.next(piece)) rt_.io->writeOut(piece);
  rt_.io->writeOut("\n");
  return {};
}

}  // namespace kt::cmd
