// The JSON reader and writer on any bytes: parsing never crashes or recurses
// without bound, and whatever parses is written and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/json_value.h"
#include "core/json_writer.h"

namespace json = kt::core::json;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const bool trailing : {false, true}) {
    auto parsed = json::parse(text, json::ParseOptions{.allowTrailing = trailing});
    if (!parsed) continue;
    // Both writers give text that reads back; verbatim gives the same tree.
    for (const bool indent : {false, true}) {
      auto written = json::write(*parsed, indent);
      if (!written) continue;  // a fraction beyond a double's range has no JSON form
      if (!json::parse(*written)) std::abort();
    }
    json::Writer w;
    w.verbatim(*parsed);
    auto verbatim = std::move(w).finish();
    if (!verbatim) std::abort();
    auto again = json::parse(*verbatim);
    if (!again || !(*again == *parsed)) std::abort();
    json::Value copy = *parsed;  // copying and freeing a tree of any accepted depth
    if (!(copy == *parsed)) std::abort();
  }
  return 0;
}
