/*
 * Models a terminal grid from a child's output bytes. feed parses UTF-8 text, CR, LF, backspace
 * and a small set of CSI sequences into cells, one string per column, and throws logic_error on
 * anything else, so output the model does not understand fails the test. Rows scrolled off the top
 * or cleared go to history_. An escape or UTF-8 sequence cut off at the end of one feed waits in
 * pending_ for the next. TerminalScreen feeds a PtyProcess's growing output into a Screen,
 * remembering how much it has fed, so each check sees what was drawn so far.
 */
#include "support/screen.h"

#include <algorithm>
#include <stdexcept>

#include "core/utf8.h"
#include "support/pty_process.h"

namespace kt::testing {
namespace {

// Bytes outside printable ASCII become \xNN, so a newline reads as \x0a in the exception message.
std::string printable(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      static const char hex[] = "0123456789abcdef";
      out += "\\x";
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

[[noreturn]] void unknown(std::string_view what, std::string_view bytes) {
  throw std::logic_error("screen model: unknown " + std::string(what) + " \"" + printable(bytes) +
                         "\"");
}

// Bytes a UTF-8 sequence that starts with lead takes; 1 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead) {
  // A continuation byte (0x80 to 0xBF) or a lead of 0xF8 and above gives 1; for example, 0xE2
  // gives 3.
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The number a CSI parameter gives, or fallback when it is empty.
int numberOr(std::string_view param, int fallback) {
  // Any non-digit, such as '?' or ';', gives -1, which csi reports as an unknown sequence.
  if (param.empty()) return fallback;
  int n = 0;
  for (char c : param) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

Screen::Screen(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      cells_(static_cast<std::size_t>(rows),
             std::vector<std::string>(static_cast<std::size_t>(columns), " ")) {}

void Screen::feed(std::string_view input) {
  // Earlier leftover bytes go first so a sequence split across reads is parsed whole.
  std::string bytes = pending_ + std::string(input);
  pending_.clear();
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == 0x1b) {
      if (i + 1 >= bytes.size()) break;  // the rest arrives with the next feed
      if (bytes[i + 1] != '[') unknown("escape sequence", bytes.substr(i, 2));
      std::size_t end = i + 2;
      while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) ++end;
      if (end >= bytes.size()) break;
      csi(std::string_view(bytes).substr(i + 2, end - i - 2), bytes[end]);
      i = end + 1;
      continue;
    }
    if (c == '\r') {
      column_ = 0;
    } else if (c == '\n') {
      lineFeed();
    } else if (c == '\b') {
      column_ = std::max(0, column_ - 1);
    } else if (c < 0x20 || c == 0x7F) {
      unknown("control character", bytes.substr(i, 1));
    } else {
      const std::size_t len = sequenceLength(c);
      // The whole UTF-8 sequence must have arrived before it is decoded; otherwise it stays
      // pending.
      if (i + len > bytes.size()) break;
      const core::DecodedRune d = core::decodeRune(bytes, i);
      put(d.rune, core::runeWidth(d.rune));
      i += d.size;
      continue;
    }
    ++i;
  }
  pending_ = bytes.substr(i);
}

void Screen::put(char32_t rune, int width) {
  std::string text;
  core::appendRune(text, rune);
  if (width == 0) {
    // A combining mark joins the character before it.
    if (column_ > 0) cells_[row_][column_ - 1] += text;
    return;
  }
  // The cursor wraps before writing when the character does not fit: a width-2 character at column
  // 79 of 80 goes to column 0 of the next row.
  if (column_ + width > columns_) {
    column_ = 0;
    lineFeed();
  }
  cells_[row_][column_] = text;
  // The cell after a wide character is empty, so row() joins the two without an extra space.
  if (width == 2) cells_[row_][column_ + 1] = "";
  column_ += width;
}

void Screen::lineFeed() {
  if (row_ + 1 < rows_) {
    ++row_;
    return;
  }
  // On the bottom row the screen scrolls: the top row goes to history, a blank row is added, and
  // row_ stays put.
  history_.push_back(row(0));
  cells_.erase(cells_.begin());
  cells_.emplace_back(static_cast<std::size_t>(columns_), " ");
}

void Screen::eraseLine(int fromColumn) {
  for (int c = fromColumn; c < columns_; ++c) cells_[row_][c] = " ";
}

void Screen::clearScreen() {
  // Only rows up to the last non-blank one go to history, so blank rows below it add nothing.
  int used = 0;
  for (int r = 0; r < rows_; ++r) {
    if (!row(r).empty()) used = r + 1;
  }
  for (int r = 0; r < used; ++r) history_.push_back(row(r));
  for (auto& r : cells_) std::fill(r.begin(), r.end(), " ");
}

void Screen::csi(std::string_view params, char final) {
  const std::string sequence = "\x1b[" + std::string(params) + final;
  if (final == 'm') return;  // colours and attributes
  // Cursor show/hide and bracketed-paste mode changes are accepted and not modelled.
  if ((params == "?25" || params == "?2004") && (final == 'h' || final == 'l')) return;
  // J and K default to 0 (from the cursor on); the movement commands default to a count or column
  // of 1.
  const int n = numberOr(params, final == 'J' || final == 'K' ? 0 : 1);
  if (n < 0) unknown("escape sequence", sequence);
  switch (final) {
    case 'A':
      row_ = std::max(0, row_ - n);
      return;
    case 'B':
      row_ = std::min(rows_ - 1, row_ + n);
      return;
    case 'C':
      column_ = std::min(columns_ - 1, column_ + n);
      return;
    case 'D':
      column_ = std::max(0, column_ - n);
      return;
    case 'G':
      column_ = std::clamp(n - 1, 0, columns_ - 1);
      return;
    case 'K':
      // Only mode 0 of K is modelled; any other mode falls through to unknown.
      if (n != 0) break;
      eraseLine(column_);
      return;
    case 'J':
      // "\x1b[J" with the cursor at the top left clears everything, so its rows reach history as
      // with 2J.
      if (n == 2 || (n == 0 && row_ == 0 && column_ == 0)) {
        clearScreen();
        return;
      }
      if (n != 0) break;
      eraseLine(column_);
      for (int r = row_ + 1; r < rows_; ++r) std::fill(cells_[r].begin(), cells_[r].end(), " ");
      return;
    default:
      break;
  }
  unknown("escape sequence", sequence);
}

void Screen::resize(int rows, int columns) {
  if (row_ >= rows) {
    // The screen is shrunk from the top so the cursor row survives: with the cursor on row 30 and
    // 24 new rows, off is 7, so rows 0 to 6 go to history and the cursor moves to row 23.
    const int off = row_ - rows + 1;
    for (int r = 0; r < off; ++r) history_.push_back(row(r));
    cells_.erase(cells_.begin(), cells_.begin() + off);
    row_ -= off;
  }
  cells_.resize(static_cast<std::size_t>(rows));
  for (auto& r : cells_) r.resize(static_cast<std::size_t>(columns), " ");
  rows_ = rows;
  columns_ = columns;
  column_ = std::min(column_, columns_ - 1);
}

std::string Screen::row(int r) const {
  std::string text;
  for (const std::string& cell : cells_[r]) text += cell;
  // Trailing spaces are trimmed; an all-space row yields npos + 1, which is 0, so the result is
  // empty.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::vector<std::string> Screen::lines() const {
  std::vector<std::string> out;
  for (int r = 0; r < rows_; ++r) out.push_back(row(r));
  return out;
}

bool Screen::shows(std::string_view text) const {
  for (int r = 0; r < rows_; ++r) {
    if (row(r).find(text) != std::string::npos) return true;
  }
  return false;
}

bool Screen::showsRowEndingWith(std::string_view text) const {
  for (int r = 0; r < rows_; ++r) {
    if (row(r).ends_with(text)) return true;
  }
  return false;
}

bool Screen::endsWithLine(std::string_view text) const {
  // A cursor at column 0 means the row above it is the last line the child completed.
  return column_ == 0 && row_ > 0 && row(row_ - 1).find(text) != std::string::npos;
}

TerminalScreen::TerminalScreen(PtyProcess& process, int rows, int columns)
    : process_(process), screen_(rows, columns) {}

void TerminalScreen::catchUp() {
  const std::string& output = process_.output();
  // fed_ indexes the process output, so only bytes not yet fed reach the model.
  screen_.feed(std::string_view(output).substr(fed_));
  fed_ = output.size();
}

bool TerminalScreen::waitUntil(const std::function<bool(const Screen&)>& done) {
  // The raw output is ignored; after each read the modelled screen is checked instead.
  return process_.waitUntil([&](const std::string&) {
    catchUp();
    return done(screen_);
  });
}

bool TerminalScreen::waitForText(std::string_view text) {
  return waitUntil([&](const Screen& s) { return s.shows(text); });
}

void TerminalScreen::resize(int rows, int columns) {
  // Earlier output is drawn at the old size first, as the real terminal drew it.
  catchUp();
  screen_.resize(rows, columns);
  process_.resize({.columns = columns, .rows = rows});
}

const Screen& TerminalScreen::screen() {
  catchUp();
  return screen_;
}

}  // namespace kt::testing
