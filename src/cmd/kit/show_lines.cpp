/*
 * Builds one indented key line, with the key and its colon in the key style and the value in the
 * muted style, and writes it out in a single call.
 */
#include "cmd/kit/show_lines.h"

#include <string>

#include "output/style.h"

namespace kt::cmd {

void mutedKeyValue(const output::IO& io, std::string_view key, std::string_view value) {
  std::string line = "  " + io.render(output::KeyStyle, std::string(key) + ":");
  line += ' ';
  line += io.render(output::MutedStyle, value);
  line.push_back('\n');
  io.writeOut(line);
}

}  // namespace kt::cmd
