/*
 * Asks for each field of a form as a plain text prompt written to the terminal's output and
 * answered by one line read from its input. promptFields walks the fields in order and hands each
 * one to promptInput or promptSelect by the alternative it holds. Both loop until an answer
 * passes, writing a "  * " line and asking again otherwise. readLine turns end of input or a read
 * error into an aborted result, which stops the whole walk at that field: earlier fields keep
 * their new values and later ones are left as they were. Titles, values, labels and messages all
 * pass through sanitize before they are written.
 */
#include "tui/line_prompts.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/text.h"
#include "tui/form_io.h"

namespace kt::tui {
namespace {

// Reads one line byte by byte, so nothing after it is taken from the input.
Result<std::string> readLine(int fd) {
  std::string line;
  for (;;) {
    char c;
    const ssize_t n = ::read(fd, &c, 1);
    // A read interrupted by a signal is tried again rather than reported as an error.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return aborted(std::string("reading input: ") + std::strerror(errno));
    if (n == 0) {
      // End of input with nothing read aborts, but a last line that ends without a newline is
      // still returned as an answer.
      if (line.empty()) return aborted("input ended");
      break;
    }
    if (c == '\n') break;
    line.push_back(c);
  }
  // Drops the carriage return of a CRLF line ending, so "abc\r\n" gives the answer "abc".
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::string heading(const std::string& title, const std::string& description) {
  std::string h = sanitize(title);
  if (!description.empty()) h += " (" + sanitize(description) + ")";
  return h;
}

Status promptInput(TextInput& in, const Terminal& term) {
  for (;;) {
    std::string prompt = heading(in.title, in.description);
    // The bracket shows the current value, or the placeholder when there is no value; an empty
    // answer takes only the value, never the placeholder.
    if (!in.value.empty()) {
      prompt += " [" + sanitize(in.value) + "]";
    } else if (!in.placeholder.empty()) {
      prompt += " [" + sanitize(in.placeholder) + "]";
    }
    writeAll(term.output, prompt + ": ");
    Result<std::string> line = readLine(term.input);
    if (!line.ok()) {
      writeAll(term.output, "\n");
      return std::move(line).error();
    }
    // An empty answer keeps the starting text.
    const std::string answer = line->empty() ? in.value : *line;
    if (in.validate) {
      // With an empty answer the kept value is validated too, so a starting value that fails keeps
      // the prompt asking.
      Status st = in.validate(answer);
      if (!st.ok()) {
        writeAll(term.output, "  * " + sanitize(st.error().message()) + "\n");
        continue;
      }
    }
    in.value = answer;
    return {};
  }
}

Status promptSelect(Select& sel, const Terminal& term) {
  // Starts at the first option whose value equals sel.value, or at the first option when none
  // does; the default is shown counted from 1.
  std::size_t current = 0;
  for (std::size_t i = 0; i < sel.options.size(); ++i) {
    if (sel.options[i].value == sel.value) {
      current = i;
      break;
    }
  }
  for (;;) {
    std::string text = heading(sel.title, sel.description) + "\n";
    for (std::size_t i = 0; i < sel.options.size(); ++i) {
      text += "  " + std::to_string(i + 1) + ") " + sanitize(sel.options[i].label) + "\n";
    }
    text += "Choose 1-" + std::to_string(sel.options.size()) + " [" + std::to_string(current + 1) +
            "]: ";
    writeAll(term.output, text);
    Result<std::string> line = readLine(term.input);
    if (!line.ok()) {
      writeAll(term.output, "\n");
      return std::move(line).error();
    }
    const std::string answer(core::trimSpace(*line));
    if (answer.empty()) {
      sel.value = sel.options[current].value;
      return {};
    }
    // A number from the list, or an option's value.
    if (answer.find_first_not_of("0123456789") == std::string::npos && answer.size() < 10) {
      const std::size_t n = std::stoul(answer);
      if (n >= 1 && n <= sel.options.size()) {
        sel.value = sel.options[n - 1].value;
        return {};
      }
    }
    for (const Option& o : sel.options) {
      if (o.value == answer) {
        sel.value = o.value;
        return {};
      }
    }
    writeAll(term.output, "  * not one of the choices: " + sanitize(answer) + "\n");
  }
}

}  // namespace

Status promptFields(std::vector<Field>& fields, const Terminal& terminal) {
  for (Field& f : fields) {
    // The first field that fails returns its status at once, and no later field is asked.
    Status st = std::holds_alternative<TextInput>(f) ? promptInput(std::get<TextInput>(f), terminal)
                                                     : promptSelect(std::get<Select>(f), terminal);
    if (!st.ok()) return st;
  }
  return {};
}

}  // namespace kt::tui
