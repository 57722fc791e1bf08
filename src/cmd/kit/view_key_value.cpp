#include "cmd/kit/view_key_value.h"

#include <string>

#include "cmd/kit/show_view.h"
#include "output/style.h"

namespace kt::cmd {

void mutedKeyValue(const output::IO& io, std::string_view key, std::string_view value) {
  std::string line = "  " + io.render(output::KeyStyle, std::string(key) + ":");
  line += ' ';
  line += mutedValue(io, value);
  line += '\n';
  io.writeOut(line);
}

}  // namespace kt::cmd
