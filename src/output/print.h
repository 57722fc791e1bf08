#pragma once
// The printers of human-readable output (success, error, warning and muted
// lines, key/value lines, section headings, banners) and the JSON document
// writer behind --output json. Every printer writes the texts it is given as
// single lines: control characters that come from data are replaced and line
// feeds and tabs laid out as blanks (see sanitizeLine). JSON is written
// unchanged.
#include <string>
#include <string_view>

#include "core/json_record.h"
#include "core/json_value.h"
#include "core/result.h"
#include "output/io.h"
#include "output/style.h"

namespace kt::output {

// "  ✓ <message>" in SuccessStyle on standard output.
void Success(const IO& io, std::string_view message);
// "  ✗ <message>" in ErrorStyle on standard error. Only the entry point calls it.
void Error(const IO& io, std::string_view message);
// "  ⚠ <message>" in WarnStyle on standard output.
void Warn(const IO& io, std::string_view message);
// The same warning line on standard error, for warnings that must not mix with
// the command's output (a --filter that is ignored under --output json).
void WarnErr(const IO& io, std::string_view message);
// "  <message>" in MutedStyle on standard output.
void Muted(const IO& io, std::string_view message);

// Two blanks, "key:" in KeyStyle (a block 22 columns wide, wrapped when
// longer), one blank and the value unstyled.
void KeyValue(const IO& io, std::string_view key, std::string_view value);
// The line KeyValue writes, newline included; cards use it too.
std::string keyValueLine(const IO& io, std::string_view key, std::string_view value);
// An empty line, the title in SectionStyle and a muted rule as many "─" as the
// title has bytes, plus 2.
void Section(const IO& io, std::string_view title);
// A muted rule of 65 "─", the title in BoldStyle, the subtitle in MutedStyle
// when it is not empty, and the rule again.
void Banner(const IO& io, std::string_view title, std::string_view subtitle);

namespace detail {
kt::Status writeJSONDocument(const IO& io, Result<std::string> document);
}  // namespace detail

// The value as one JSON document indented by two blanks, with a closing
// newline, on standard output. Fails when the value has no JSON form; a failed
// write is kept by the IO, like every other write to standard output.
template <class T>
kt::Status WriteJSON(const IO& io, const T& value) {
  return detail::writeJSONDocument(io, core::json::encode(value, true));
}
kt::Status WriteJSON(const IO& io, const core::json::Value& value);

}  // namespace kt::output
