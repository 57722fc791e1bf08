#pragma once
// Small text helpers shared across the program.
#include <string_view>

namespace kt::core {

// Unicode white space (the ASCII blanks and controls \t \n \v \f \r, U+0085,
// U+00A0 and the other White_Space characters).
bool isSpace(char32_t r);
// s without leading and trailing white space.
std::string_view trimSpace(std::string_view s);
// s without trailing white space.
std::string_view trimRightSpace(std::string_view s);

}  // namespace kt::core
