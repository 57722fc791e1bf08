#pragma once
// A model of a terminal's screen for tests of what a user sees: a grid of rows
// and columns fed the bytes a program wrote to the terminal. It knows what kt
// writes and nothing more:
//   - printable UTF-8, each character taking its display width; writing past
//     the last column wraps to the next line, as a terminal with auto-wrap does;
//   - CR, LF (at the bottom row the screen scrolls and the top row goes into
//     the history), BS;
//   - CSI n A / B / C / D (cursor up, down, forward, back, stopping at the
//     edges), CSI n G (column), CSI K and CSI J (erase to the end of the line
//     or screen; 2J the whole screen);
//   - CSI ... m (colours and attributes), CSI ? 25 h / l (cursor shown or
//     hidden) and CSI ? 2004 h / l (a shell's bracketed paste) are accepted
//     and change nothing on the grid.
// A clear of the whole screen (CSI J with the cursor in the top-left corner,
// or CSI 2J) first pushes the rows down to the last one that holds text into the
// history, as tmux does with its default scroll-on-clear: a program that
// redraws that way fills the history with copies of its screen.
// Any other control character or escape sequence throws std::logic_error
// naming it, so a test never passes on a screen the model got wrong.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kt::testing {

class PtyProcess;

class Screen {
 public:
  Screen(int rows, int columns);

  void feed(std::string_view bytes);
  // The terminal was resized. Columns are cut or padded (no reflow); when the
  // cursor's row no longer fits, the rows above it go off the top (and count
  // as scrolled off) so that the cursor stays on its line, as xterm does.
  void resize(int rows, int columns);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // One row's text, without the blanks at its end.
  std::string row(int r) const;
  std::vector<std::string> lines() const;
  // True when some row holds the text.
  bool shows(std::string_view text) const;
  // True when some row ends with the text.
  bool showsRowEndingWith(std::string_view text) const;
  // True when the cursor stands at the start of a row and the row above it
  // holds the text: the last thing written was a whole line holding it.
  bool endsWithLine(std::string_view text) const;
  // How many rows went into the history since the screen started: scrolled
  // off the top, or pushed there by a clear of the whole screen.
  int scrolledOff() const { return static_cast<int>(history_.size()); }
  // Those rows' texts, oldest first.
  const std::vector<std::string>& history() const { return history_; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }

 private:
  void put(char32_t rune, int width);
  void lineFeed();
  void csi(std::string_view params, char final);
  void eraseLine(int fromColumn);
  void clearScreen();

  int rows_;
  int columns_;
  // Each cell holds the UTF-8 of the character drawn there; a wide
  // character's second cell is empty, a blank cell is " ".
  std::vector<std::vector<std::string>> cells_;
  int row_ = 0;
  int column_ = 0;
  std::vector<std::string> history_;
  std::string pending_;  // an escape sequence or character split across feeds
};

// The screen of the terminal a PtyProcess runs under, fed as its output arrives.
class TerminalScreen {
 public:
  TerminalScreen(PtyProcess& process, int rows, int columns);

  // Reads output until the screen satisfies done; false when the time runs
  // out or the terminal closed first.
  bool waitUntil(const std::function<bool(const Screen&)>& done);
  bool waitForText(std::string_view text);
  // Resizes the terminal (the child gets SIGWINCH) and the model with it.
  void resize(int rows, int columns);
  const Screen& screen();

 private:
  void catchUp();

  PtyProcess& process_;
  Screen screen_;
  std::size_t fed_ = 0;
};

}  // namespace kt::testing
