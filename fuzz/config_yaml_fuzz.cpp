// The configuration file reader on any bytes. A file that reads is written
// back, and what is written reads again: a save never leaves a file that the
// next start refuses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "config/config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto file = kt::config::unmarshalFileConfig(text);
  if (!file) return 0;
  auto written = kt::config::marshalFileConfig(*file);
  if (!written) return 0;
  if (!kt::config::unmarshalFileConfig(*written)) std::abort();
  return 0;
}
