#pragma once
// Small text helpers shared across the program.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace kt::core {

// Unicode white space (the ASCII blanks and controls \t \n \v \f \r, U+0085,
// U+00A0 and the other White_Space characters).
bool isSpace(char32_t r);
// s without leading and trailing white space.
std::string_view trimSpace(std::string_view s);
// s without trailing white space.
std::string_view trimRightSpace(std::string_view s);

// How a view shows a value that is not there: "-" for an empty text (blanks
// are kept as they are), else the text.
std::string orDash(std::string_view text);
// "-" for an absent value or an empty text, else the text or the number in
// decimal.
template <class T>
std::string orDash(const std::optional<T>& value) {
  if (!value) return "-";
  if constexpr (std::is_arithmetic_v<T>) {
    return std::to_string(*value);
  } else {
    return orDash(std::string_view(*value));
  }
}

}  // namespace kt::core
