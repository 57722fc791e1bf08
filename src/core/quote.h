#pragma once
// Double-quoted strings with escapes, the way error messages show user input
// ("invalid output format \"JSON\"").
#include <string>
#include <string_view>

namespace kt::core {

// Quotes s: backslash and double quote escaped; \a \b \f \n \r \t \v for those
// controls; other non-printable characters as \xNN, \uNNNN or \UNNNNNNNN;
// invalid UTF-8 bytes as \xNN. Printable characters stay as they are.
std::string quote(std::string_view s);

}  // namespace kt::core
