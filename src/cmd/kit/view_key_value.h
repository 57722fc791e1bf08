#pragma once
// A key line of the rich views whose value is shown muted (the IDs). The
// value is styled here, after the key column, because KeyValue treats its
// value as data and would turn the escape sequences of a styled value into
// "?".
#include <string_view>

#include "output/io.h"

namespace kt::cmd {

// Two blanks, "key:" in the key style, a blank and the value in the muted
// style; control characters in the value are replaced as in every printer.
void mutedKeyValue(const output::IO& io, std::string_view key, std::string_view value);

}  // namespace kt::cmd
