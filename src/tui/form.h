#pragma once
// Interactive terminal forms: text inputs and single-choice lists run together
// as one form. When the input and the output descriptor (standard error) are
// both terminals that can draw it (see Terminal) the form is drawn on the
// output in raw mode, never taller than the terminal, each drawing written
// over the last, and fitted again when the terminal is resized; otherwise
// each field becomes a plain line prompt. Either way the chosen values are
// written back into the fields, and an abort (ctrl+c, end of input) is an
// error that the caller turns into its own message.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "core/result.h"

namespace kt::tui {

struct TextInput {
  std::string title;
  std::string description;
  std::string placeholder;  // grey hint shown while the value is empty
  std::string value;        // the starting text; the entered text afterwards
  // Refuses a value with an error whose text is shown under the field.
  std::function<Status(const std::string&)> validate;
};

struct Option {
  std::string label;
  std::string value;
};

struct Select {
  std::string title;
  std::string description;
  std::vector<Option> options;
  std::string value;  // the option to start on (the first when none matches); the chosen one
};

using Field = std::variant<TextInput, Select>;

// Error kind of a form the user ended without submitting it.
struct Aborted : ErrorKind {};

struct Terminal {
  int input = 0;   // standard input
  int output = 2;  // standard error
  bool color = true;
  // The terminal's type as TERM names it. Unset, empty or "dumb" is a
  // terminal that cannot move its cursor (an editor's shell buffer, some CI
  // consoles): it gets the line prompts, as does one of a single row.
  std::string type;
  // Standard input and standard error, in colour unless NO_COLOR is set, of
  // the type TERM names.
  static Terminal standard();
};

// Runs the fields as one form and fills in their values. Fails when the user
// aborts, the input ends, or a select has no options.
Status runForm(std::vector<Field>& fields, const Terminal& terminal);

}  // namespace kt::tui
