#pragma once
// The form as plain line prompts, for where it cannot be drawn: one prompt per
// field, read line by line, the same from a terminal as from a pipe.
#include <vector>

#include "core/result.h"
#include "tui/form.h"

namespace kt::tui {

// Asks for each field in turn and fills in its value.
Status promptFields(std::vector<Field>& fields, const Terminal& terminal);

}  // namespace kt::tui
