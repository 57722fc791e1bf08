// The JSON reader and writer on any bytes: parsing never crashes or recurses
// without bound, and whatever parses is written and read back. The fast road
// to a tape takes a document only where it reads it exactly as the Value
// parser does. Reading with broken texts repaired changes nothing that reads
// without it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "core/json_tape.h"
#include "core/json_tape_fast.h"
#include "core/json_value.h"
#include "core/json_writer.h"

namespace json = kt::core::json;

namespace {

// Whenever the fast parser gives a tape, the Value parser reads the same text
// with the same options into the same document: members in order with every
// repeated key, numbers by their literal.
void checkFastAgreesWithSlow(const std::optional<json::Tape>& fast, std::string_view text,
                             json::ParseOptions options) {
  if (!fast) return;
  auto slow = json::parseTapeSlow(text, options);
  if (!slow) std::abort();
  if (!(fast->root().toValue() == slow->root().toValue())) std::abort();
}

// The verbatim text of a parsed value reads back, strictly, as the same tree.
void checkVerbatimReadsBack(const json::Value& parsed) {
  json::Writer w;
  w.verbatim(parsed);
  auto verbatim = std::move(w).finish();
  if (!verbatim) std::abort();
  auto again = json::parse(*verbatim);
  if (!again || !(*again == parsed)) std::abort();
}

// Reading with broken texts repaired, as answers are read: a document that
// reads without the repair reads the same with it, and what the repair reads
// holds only well-formed texts, so that its text reads back strictly.
void checkRepairedReading(std::string_view text, bool allowTrailing,
                          const kt::Result<json::Value>& strict) {
  auto repaired =
      json::parse(text, json::ParseOptions{.allowTrailing = allowTrailing, .repairTexts = true});
  if (strict && (!repaired || !(*repaired == *strict))) std::abort();
  if (repaired) checkVerbatimReadsBack(*repaired);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // The first tape stays alive while the second is parsed: the fast parser
  // recycles the buffers of tapes that are gone, never those of a live one.
  const json::ParseOptions strict{.allowTrailing = false};
  const json::ParseOptions trailing{.allowTrailing = true};
  const auto fastStrict = json::parseTapeFast(text, strict);
  const auto fastTrailing = json::parseTapeFast(text, trailing);
  checkFastAgreesWithSlow(fastStrict, text, strict);
  checkFastAgreesWithSlow(fastTrailing, text, trailing);

  for (const bool allowTrailing : {false, true}) {
    auto parsed = json::parse(text, json::ParseOptions{.allowTrailing = allowTrailing});
    checkRepairedReading(text, allowTrailing, parsed);
    if (!parsed) continue;
    // Both writers give text that reads back; verbatim gives the same tree.
    for (const bool indent : {false, true}) {
      auto written = json::write(*parsed, indent);
      if (!written) continue;  // a fraction beyond a double's range has no JSON form
      if (!json::parse(*written)) std::abort();
    }
    checkVerbatimReadsBack(*parsed);
    json::Value copy = *parsed;  // copying and freeing a tree of any accepted depth
    if (!(copy == *parsed)) std::abort();
  }
  return 0;
}
