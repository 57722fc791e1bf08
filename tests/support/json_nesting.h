#pragma once
// JSON documents nested a given number of levels deep.
#include <cstddef>
#include <string>

namespace kt::testing {

// "[[...]]": levels arrays inside one another.
inline std::string nestedArrays(std::size_t levels) {
  return std::string(levels, '[') + std::string(levels, ']');
}

// {"a":{"a":...1}}: levels objects inside one another.
inline std::string nestedObjects(std::size_t levels) {
  std::string out;
  for (std::size_t i = 0; i < levels; ++i) out += "{\"a\":";
  out += "1";
  out += std::string(levels, '}');
  return out;
}

}  // namespace kt::testing
