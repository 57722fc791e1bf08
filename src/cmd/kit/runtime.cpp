/*
 * Converts between --output text and OutputFormat. Parsing accepts exactly "table", "json" and
 * "card", so "JSON" fails.
 */
#include "cmd/kit/runtime.h"

#include <fmt/format.h>

#include "core/quote.h"

namespace kt::cmd {

Result<OutputFormat> parseOutputFormat(std::string_view text) {
  if (text == "table") return OutputFormat::Table;
  if (text == "json") return OutputFormat::JSON;
  if (text == "card") return OutputFormat::Card;
  return Error(
      fmt::format("invalid output format {}: must be table, json, or card", core::quote(text)));
}

std::string_view outputFormatName(OutputFormat format) {
  // Table breaks to the shared return below, which also gives "table" for any value outside the
  // three enumerators.
  switch (format) {
    case OutputFormat::Table:
      break;
    case OutputFormat::JSON:
      return "json";
    case OutputFormat::Card:
      return "card";
  }
  return "table";
}

}  // namespace kt::cmd
