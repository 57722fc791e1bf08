#pragma once
// The fast road to a tape: simdjson's On-Demand parser, laying out every value
// as it meets it. parseTape tries it first; tests, benchmarks and the fuzz
// target call it alone to set it beside the Value parser.
#include <optional>
#include <string_view>

#include "core/json_tape.h"
#include "core/json_value.h"

namespace kt::core::json {

// The tape of a document read by the fast parser alone, or none where the
// fast parser does not take the document (invalid UTF-8, escapes of control
// characters or lone surrogates, very deep nesting, a bare scalar, any error).
// Its tape lays out in this thread's reused buffers (Tape::withReusedBuffers).
// A document it takes has no broken text, so repairTexts changes nothing here.
std::optional<Tape> parseTapeFast(std::string_view text, ParseOptions options = {});

}  // namespace kt::core::json
