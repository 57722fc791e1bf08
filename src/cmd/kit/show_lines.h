#pragma once
// Key lines of the rich views whose value is muted (IDs). KeyValue cleans its
// value of control characters, escape sequences included, so a value styled
// beforehand (mutedValue) would lose its colour there and print "?[90m".
#include <string_view>

#include "output/io.h"

namespace kt::cmd {

// The key line of KeyValue with the value in the muted style; control
// characters in the value are replaced as in every printer.
void mutedKeyValue(const output::IO& io, std::string_view key, std::string_view value);

}  // namespace kt::cmd
