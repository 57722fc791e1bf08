#include "tui/form.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string_view>

#include "core/quote.h"
#include "core/utf8.h"
#include "tui/form_io.h"
#include "tui/key_reader.h"
#include "tui/keys.h"
#include "tui/line_prompts.h"
#include "tui/terminal.h"

namespace kt::tui {
namespace {

// ---- drawing ----------------------------------------------------------------

enum class Style { Plain, Title, Accent, Muted, Error, Cursor };

struct Segment {
  Style style;
  std::string text;
};
using Line = std::vector<Segment>;

std::string_view sgr(Style style, bool color) {
  switch (style) {
    case Style::Plain:
      return "";
    case Style::Title:
      return "\x1b[1m";
    case Style::Accent:
      return color ? "\x1b[1;35m" : "\x1b[1m";
    case Style::Muted:
      return color ? "\x1b[90m" : "";
    case Style::Error:
      return color ? "\x1b[31m" : "";
    case Style::Cursor:
      return "\x1b[7m";
  }
  return "";
}

// One line, cut to fit the terminal and erased to its end: the last column
// stays free so that no line wraps and the redraw can count its lines.
void renderLine(std::string& out, const Line& line, int columns, bool color) {
  int room = columns - 1;
  for (const Segment& seg : line) {
    const std::u32string runes = toRunes(seg.text);
    std::string text;
    for (char32_t r : runes) {
      const int w = runeWidth(r);
      if (w > room) {
        room = 0;
        break;
      }
      room -= w;
      core::appendRune(text, r);
    }
    if (!text.empty()) {
      const std::string_view on = sgr(seg.style, color);
      out += on;
      out += text;
      if (!on.empty()) out += "\x1b[0m";
    }
    if (room <= 0) break;
  }
  out += "\x1b[K";
}

// ---- interactive form ---------------------------------------------------------

// The marks of a select's window: more options above, more below.
constexpr const char kMoreAbove[] = "\xe2\x86\x91";
constexpr const char kMoreBelow[] = "\xe2\x86\x93";

struct InputState {
  std::u32string text;
  std::size_t cursor = 0;
  std::size_t offset = 0;  // first character shown when the text is wider than the line
  std::string error;
};

struct SelectState {
  std::size_t cursor = 0;
  std::size_t first = 0;  // the first option shown when not all of them fit
};

// The options a select shows in `room` lines: a window that keeps the
// highlighted option in view and moves only when the highlight leaves it, with
// a line marking how many more lie above or below once there is room for one.
struct Window {
  std::size_t first = 0;
  std::size_t count = 0;
  bool above = false;  // a mark line before the options
  bool below = false;  // and one after them
};

Window windowOf(std::size_t options, std::size_t cursor, std::size_t room, std::size_t first) {
  if (options <= room) return {0, options, false, false};
  if (room < 3) {
    // Too few lines for the marks: options only.
    const std::size_t count = std::max<std::size_t>(room, 1);
    first = std::min({first, cursor, options - count});
    if (cursor >= first + count) first = cursor + 1 - count;
    return {first, count, false, false};
  }
  for (;;) {
    const bool above = first > 0;
    std::size_t count = room - (above ? 1 : 0);
    const bool below = first + count < options;
    count = below ? count - 1 : options - first;
    if (cursor < first) {
      first = cursor;
    } else if (cursor >= first + count) {
      first = cursor + 1 - count;
    } else if (!below && above) {
      // At the end of the list the window is filled from the last option up.
      first = options - (room - 1);
      return {first, room - 1, true, false};
    } else {
      return {first, count, above, below};
    }
  }
}

// The lines a field draws, and where its content and its focus line (the
// input, or the highlighted option) lie among them.
struct Block {
  std::vector<Line> lines;
  std::size_t heading = 0;  // index of the title (after the blank line that separates fields)
  std::size_t focus = 0;
};

class InteractiveForm {
 public:
  InteractiveForm(std::vector<Field>& fields, const Terminal& terminal, RawMode& raw)
      : fields_(fields), term_(terminal), raw_(raw), keys_(terminal.input, raw) {
    // What came before the first drawing asks for no redraw: the first
    // drawing is made at the size of now.
    raw.takeEvents();
    size_ = terminalSize(term_.output);
    for (const Field& f : fields_) {
      if (const auto* in = std::get_if<TextInput>(&f)) {
        InputState s;
        s.text = toRunes(in->value);
        s.cursor = s.text.size();
        inputs_.push_back(std::move(s));
        selects_.emplace_back();
      } else {
        const auto& sel = std::get<Select>(f);
        SelectState s;
        for (std::size_t i = 0; i < sel.options.size(); ++i) {
          if (sel.options[i].value == sel.value) {
            s.cursor = i;
            break;
          }
        }
        selects_.push_back(s);
        inputs_.emplace_back();
      }
    }
  }

  Status run() {
    for (;;) {
      draw(false);
      Result<Event> event = keys_.next();
      if (!event.ok()) {
        draw(true);
        return std::move(event).error();
      }
      if (event->continued) {
        // While kt was stopped the shell had the terminal and may have set
        // it back to cooked mode (bash does), so raw mode is taken again;
        // after bg that stops kt until fg. The shell also wrote below the
        // drawing (its job line, a prompt, the command that continued kt),
        // so where the last drawing stands is not known any more: moving up
        // over it could overwrite the shell's lines. The form is drawn
        // afresh from the line the cursor is on.
        Status st = raw_.takeAgain();
        if (!st.ok()) return st;
        drawnLines_ = 0;
      }
      if (event->resized || event->continued) {
        size_ = terminalSize(term_.output);
        continue;
      }
      const Key& key = event->key;
      if (key.type == KeyType::Interrupt) {
        draw(true);
        return aborted("form cancelled");
      }
      if (handle(key)) {
        draw(true);
        storeValues();
        return {};
      }
    }
  }

 private:
  bool isInput(std::size_t i) const { return std::holds_alternative<TextInput>(fields_[i]); }

  // Runs the field's check; false (with the message kept) when it refuses.
  bool validate(std::size_t i) {
    if (!isInput(i)) return true;
    const auto& in = std::get<TextInput>(fields_[i]);
    inputs_[i].error.clear();
    if (!in.validate) return true;
    Status st = in.validate(toUTF8(inputs_[i].text));
    if (st.ok()) return true;
    inputs_[i].error = st.error().message();
    return false;
  }

  // Moves on from the focused field; true when the form is complete.
  bool advance() {
    if (!validate(focus_)) return false;
    if (focus_ + 1 < fields_.size()) {
      ++focus_;
      return false;
    }
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (!validate(i)) {
        focus_ = i;
        return false;
      }
    }
    return true;
  }

  bool handle(const Key& key) {
    switch (key.type) {
      case KeyType::Enter:
      case KeyType::Tab:
        return advance();
      case KeyType::BackTab:
        if (focus_ > 0) --focus_;
        return false;
      default:
        break;
    }
    if (isInput(focus_)) {
      editInput(inputs_[focus_], key);
    } else {
      moveSelect(std::get<Select>(fields_[focus_]), selects_[focus_], key);
    }
    return false;
  }

  static void editInput(InputState& s, const Key& key) {
    switch (key.type) {
      case KeyType::Rune:
        s.text.insert(s.cursor, 1, key.rune);
        ++s.cursor;
        break;
      case KeyType::Backspace:
        if (s.cursor > 0) s.text.erase(--s.cursor, 1);
        break;
      case KeyType::Delete:
        if (s.cursor < s.text.size()) s.text.erase(s.cursor, 1);
        break;
      case KeyType::Left:
        if (s.cursor > 0) --s.cursor;
        return;
      case KeyType::Right:
        if (s.cursor < s.text.size()) ++s.cursor;
        return;
      case KeyType::Home:
        s.cursor = 0;
        return;
      case KeyType::End:
        s.cursor = s.text.size();
        return;
      case KeyType::KillLine:
        s.text.erase(0, s.cursor);
        s.cursor = 0;
        break;
      case KeyType::KillToEnd:
        s.text.erase(s.cursor);
        break;
      default:
        return;
    }
    s.error.clear();
  }

  static void moveSelect(const Select& sel, SelectState& s, const Key& key) {
    const std::size_t n = sel.options.size();
    const bool up = key.type == KeyType::Up || (key.type == KeyType::Rune && key.rune == U'k');
    const bool down = key.type == KeyType::Down || (key.type == KeyType::Rune && key.rune == U'j');
    if (up && s.cursor > 0) --s.cursor;
    if (down && s.cursor + 1 < n) ++s.cursor;
    if (key.type == KeyType::Home) s.cursor = 0;
    if (key.type == KeyType::End && n > 0) s.cursor = n - 1;
  }

  void storeValues() {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (auto* in = std::get_if<TextInput>(&fields_[i])) {
        in->value = toUTF8(inputs_[i].text);
      } else {
        auto& sel = std::get<Select>(fields_[i]);
        sel.value = sel.options[selects_[i].cursor].value;
      }
    }
  }

  void inputLines(Block& block, std::size_t i, bool focused, const Segment& bar) {
    const auto& in = std::get<TextInput>(fields_[i]);
    InputState& s = inputs_[i];
    Line line{bar, {Style::Accent, "> "}};
    if (s.text.empty() && !in.placeholder.empty()) {
      const std::u32string ph = toRunes(in.placeholder);
      if (focused) {
        line.push_back({Style::Cursor, toUTF8(ph.substr(0, 1))});
        line.push_back({Style::Muted, toUTF8(ph.substr(1))});
      } else {
        line.push_back({Style::Muted, toUTF8(ph)});
      }
    } else if (!focused) {
      line.push_back({Style::Plain, toUTF8(s.text)});
    } else {
      // Keep the cursor in view: the room after the bar and "> ", less the free last column.
      const int room = std::max(1, size_.columns - 5);
      if (s.offset > s.cursor) s.offset = s.cursor;
      auto widthBetween = [&](std::size_t from, std::size_t to) {
        int w = 0;
        for (std::size_t k = from; k < to; ++k) w += runeWidth(s.text[k]);
        return w;
      };
      while (s.offset < s.cursor && widthBetween(s.offset, s.cursor) + 1 > room) ++s.offset;
      line.push_back({Style::Plain, toUTF8(s.text.substr(s.offset, s.cursor - s.offset))});
      if (s.cursor < s.text.size()) {
        line.push_back({Style::Cursor, toUTF8(s.text.substr(s.cursor, 1))});
        line.push_back({Style::Plain, toUTF8(s.text.substr(s.cursor + 1))});
      } else {
        line.push_back({Style::Cursor, " "});
      }
    }
    block.focus = block.lines.size();
    block.lines.push_back(std::move(line));
    if (!s.error.empty()) block.lines.push_back({bar, {Style::Error, "* " + s.error}});
  }

  // At most `room` lines of options.
  void selectLines(Block& block, std::size_t i, bool focused, const Segment& bar,
                   std::size_t room) {
    const auto& sel = std::get<Select>(fields_[i]);
    SelectState& s = selects_[i];
    const Window w = windowOf(sel.options.size(), s.cursor, room, s.first);
    s.first = w.first;
    if (w.above) block.lines.push_back(moreMark(bar, kMoreAbove, w.first));
    for (std::size_t k = w.first; k < w.first + w.count; ++k) {
      if (k == s.cursor) {
        block.focus = block.lines.size();
        block.lines.push_back({bar,
                               {Style::Accent, "> "},
                               {focused ? Style::Accent : Style::Plain, sel.options[k].label}});
      } else {
        block.lines.push_back({bar, {Style::Plain, "  "}, {Style::Plain, sel.options[k].label}});
      }
    }
    if (w.below) {
      block.lines.push_back(moreMark(bar, kMoreBelow, sel.options.size() - w.first - w.count));
    }
  }

  static Line moreMark(const Segment& bar, const char* arrow, std::size_t n) {
    return {bar, {Style::Plain, "  "}, {Style::Muted, arrow + (" " + std::to_string(n)) + " more"}};
  }

  std::size_t headingLines(std::size_t i) const {
    return std::visit([](const auto& f) -> std::size_t { return f.description.empty() ? 1 : 2; },
                      fields_[i]);
  }

  // Field i's lines; a select shows at most `room` lines of options.
  Block fieldBlock(std::size_t i, bool focused, std::size_t room) {
    const Segment bar =
        focused ? Segment{Style::Accent, "\xe2\x94\x83 "} : Segment{Style::Plain, "  "};
    Block block;
    if (i > 0) block.lines.push_back({});
    block.heading = block.lines.size();
    std::visit(
        [&](const auto& f) {
          block.lines.push_back({bar, {focused ? Style::Accent : Style::Title, f.title}});
          if (!f.description.empty()) block.lines.push_back({bar, {Style::Muted, f.description}});
        },
        fields_[i]);
    if (isInput(i)) {
      inputLines(block, i, focused, bar);
    } else {
      selectLines(block, i, focused, bar, room);
    }
    return block;
  }

  // The key help under the form while it is open: a blank line and the keys.
  std::vector<Line> keyHelp(bool finished) const {
    if (finished) return {};
    const char* help =
        isInput(focus_) ? "enter next \xe2\x80\xa2 shift+tab back \xe2\x80\xa2 ctrl+c cancel"
                        : "\xe2\x86\x91/\xe2\x86\x93 move \xe2\x80\xa2 enter select \xe2\x80\xa2 "
                          "shift+tab back \xe2\x80\xa2 ctrl+c cancel";
    return {{}, {{Style::Muted, std::string("  ") + help}}};
  }

  // Every field's lines in full when they fit in the budget with the key
  // help; otherwise a select that is not focused shows only its choice, and
  // the focused one a window of its options that leaves its heading and the
  // key help in view while it holds at least three options (below that, the
  // key help gives way).
  std::vector<Block> fieldBlocks(bool finished, std::size_t budget, std::size_t helpLines) {
    std::vector<Block> blocks;
    auto build = [&](auto roomFor) {
      blocks.clear();
      std::size_t total = helpLines;
      for (std::size_t i = 0; i < fields_.size(); ++i) {
        blocks.push_back(fieldBlock(i, !finished && i == focus_, roomFor(i)));
        total += blocks.back().lines.size();
      }
      return total;
    };
    if (build([](std::size_t) { return std::numeric_limits<std::size_t>::max(); }) <= budget) {
      return blocks;
    }
    const std::size_t heading = headingLines(focus_);
    std::size_t room = budget > heading + helpLines ? budget - heading - helpLines : 0;
    if (!isInput(focus_)) {
      const std::size_t options = std::get<Select>(fields_[focus_]).options.size();
      if (room < std::min<std::size_t>(options, 3)) room = budget > heading ? budget - heading : 1;
    }
    build([&](std::size_t i) { return i == focus_ ? std::max<std::size_t>(room, 1) : 1; });
    return blocks;
  }

  // The lines of the form, never more than the terminal's rows less one: the
  // line the cursor rests on stays on screen too, so the terminal never
  // scrolls and moving up by the count drawn reaches the first line again.
  // When the fields are still too tall, the focused field is shown with as
  // much of the rest as fits.
  std::vector<Line> layOut(bool finished) {
    const std::size_t budget = size_.rows > 1 ? static_cast<std::size_t>(size_.rows) - 1 : 1;
    std::vector<Line> help = keyHelp(finished);
    std::vector<Block> blocks = fieldBlocks(finished, budget, help.size());

    std::vector<Line> lines;
    std::size_t focusFirst = 0, focusEnd = 0, focusLine = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      if (i == focus_) {
        focusFirst = lines.size() + blocks[i].heading;
        focusEnd = lines.size() + blocks[i].lines.size();
        focusLine = lines.size() + blocks[i].focus;
      }
      for (Line& l : blocks[i].lines) lines.push_back(std::move(l));
    }
    if (lines.size() + help.size() > budget) {
      if (focusEnd - focusFirst + help.size() > budget) help.clear();
      const std::size_t room = budget - help.size();
      std::size_t start = 0;
      if (lines.size() <= room) {
        // Without the key help the fields fit.
      } else if (focusEnd - focusFirst <= room) {
        // The focused field in the middle of what is shown, as far as the
        // fields around it allow.
        const std::size_t lo = focusEnd > room ? focusEnd - room : 0;
        const std::size_t hi = std::min(focusFirst, lines.size() - room);
        const std::size_t spare = room - (focusEnd - focusFirst);
        start = std::clamp(focusFirst > spare / 2 ? focusFirst - spare / 2 : 0, lo, hi);
      } else {
        // The field alone is too tall: the lines up to its focus line.
        start = focusLine + 1 > room ? focusLine + 1 - room : 0;
      }
      if (lines.size() > start + room) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(start + room), lines.end());
      }
      lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(start));
    }
    for (Line& l : help) lines.push_back(std::move(l));
    return lines;
  }

  // Each drawing replaces the last in place: back to its first line, each
  // line written over the old one and erased to its end, and what is left of
  // a taller drawing erased below the last line. The screen is never erased
  // from its top-left corner, where a form that starts on the top row would
  // be: tmux (scroll-on-clear) first saves a screen erased from there into
  // its history, and every redraw would add a copy of the form.
  //
  // A terminal made a single row high has no row for a line beside the one
  // the cursor rests on: the focused line alone is written over the cursor's
  // row, with no line feed, so that no redraw scrolls a line into the
  // history. What stands above it once the terminal grows again is not known
  // (tmux brings rows back from its history), so the next drawing is made
  // whole from that row.
  void draw(bool finished) {
    const std::vector<Line> lines = layOut(finished);
    std::string out = "\r";
    if (size_.rows < 2 && !finished && !lines.empty()) {
      renderLine(out, lines.front(), size_.columns, term_.color);
      drawnLines_ = 0;
    } else {
      if (drawnLines_ > 0) out += "\x1b[" + std::to_string(drawnLines_) + "A";
      for (const Line& line : lines) {
        renderLine(out, line, size_.columns, term_.color);
        out += "\n";
      }
      out += "\x1b[J";
      drawnLines_ = lines.size();
    }
    writeAll(term_.output, out);
  }

  std::vector<Field>& fields_;
  Terminal term_;
  RawMode& raw_;
  KeyReader keys_;
  TerminalSize size_;
  std::vector<InputState> inputs_;
  std::vector<SelectState> selects_;
  std::size_t focus_ = 0;
  std::size_t drawnLines_ = 0;
};

// The drawn form needs a terminal on both sides (it is seen and answered
// there) that can move its cursor, with a row for a line of the form beside
// the one the cursor rests on: on a single row every drawing would scroll
// away the last.
bool canDraw(const Terminal& terminal) {
  if (!::isatty(terminal.input) || !::isatty(terminal.output)) return false;
  if (terminal.type.empty() || terminal.type == "dumb") return false;
  return terminalSize(terminal.output).rows >= 2;
}

}  // namespace

Terminal Terminal::standard() {
  const char* noColor = std::getenv("NO_COLOR");
  const char* type = std::getenv("TERM");
  return Terminal{STDIN_FILENO, STDERR_FILENO, noColor == nullptr || *noColor == '\0',
                  type != nullptr ? type : ""};
}

Status runForm(std::vector<Field>& fields, const Terminal& terminal) {
  for (const Field& f : fields) {
    if (const auto* sel = std::get_if<Select>(&f); sel && sel->options.empty()) {
      return Error("nothing to choose from for " + core::quote(sel->title));
    }
  }
  if (fields.empty()) return {};

  // Elsewhere (standard error sent to a file, TERM=dumb, a single row) the
  // line prompts, which read the same from a terminal as from a pipe.
  if (!canDraw(terminal)) return promptFields(fields, terminal);

  Result<std::unique_ptr<RawMode>> raw = RawMode::enter(terminal.input, terminal.output);
  if (!raw.ok()) return std::move(raw).error();
  InteractiveForm form(fields, terminal, **raw);
  return form.run();
}

}  // namespace kt::tui
