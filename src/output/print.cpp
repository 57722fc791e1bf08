#include "output/print.h"

#include "core/json_writer.h"

namespace kt::output {
namespace {

// Builds the whole line first so each message reaches the stream in one write.
void styledLine(const IO& io, const Style& style, std::string_view prefix, std::string_view message,
                bool toErr = false) {
  std::string text(prefix);
  // Only the message is sanitized, since the prefix is a fixed text.
  text += sanitizeLine(message);
  std::string line = io.render(style, text);
  // The newline is added after rendering, so it stays outside the styled text.
  line.push_back('\n');
  if (toErr) {
    io.writeErr(line);
  } else {
    io.writeOut(line);
  }
}

std::string rule(std::size_t n) {
  return "  " + horizontalRule(n);
}

}  // namespace

// Each line printer differs only in style, prefix and target stream.
void Success(const IO& io, std::string_view message) {
  styledLine(io, SuccessStyle, "  ✓ ", message);
}
void Error(const IO& io, std::string_view message) {
  styledLine(io, ErrorStyle, "  ✗ ", message, true);
}
void Warn(const IO& io, std::string_view message) {
  styledLine(io, WarnStyle, "  ⚠ ", message);
}
void WarnErr(const IO& io, std::string_view message) {
  styledLine(io, WarnStyle, "  ⚠ ", message, true);
}
void Muted(const IO& io, std::string_view message) {
  styledLine(io, MutedStyle, "  ", message);
}

std::string keyValueLine(const IO& io, std::string_view key, std::string_view value) {
  // A key may come from data too (a job title heading its lines): the key
  // style wraps it only at its width.
  std::string line = "  " + io.render(KeyStyle, sanitizeLine(key) + ":");
  line += ' ';
  line += sanitizeLine(value);
  line.push_back('\n');
  return line;
}

void KeyValue(const IO& io, std::string_view key, std::string_view value) {
  io.writeOut(keyValueLine(io, key, value));
}

void Section(const IO& io, std::string_view title) {
  const std::string clean = sanitizeLine(title);
  std::string text = "\n";
  text += io.render(SectionStyle, "  " + clean);
  text += '\n';
  // clean.size() + 2 covers the two leading blanks; it counts bytes, so a title with multi-byte
  // characters gets a rule longer than its width.
  text += io.render(MutedStyle, rule(clean.size() + 2));
  text += '\n';
  io.writeOut(text);
}

void Banner(const IO& io, std::string_view title, std::string_view subtitle) {
  // The rule is rendered once and used both above and below the title.
  const std::string ruleLine = io.render(MutedStyle, rule(65)) + "\n";
  std::string text = ruleLine;
  text += io.render(BoldStyle, "  " + sanitizeLine(title)) + "\n";
  if (!subtitle.empty()) text += io.render(MutedStyle, "  " + sanitizeLine(subtitle)) + "\n";
  text += ruleLine;
  io.writeOut(text);
}

namespace detail {

kt::Status writeJSONDocument(const IO& io, Result<std::string> document) {
  // An encoding error is passed on, and nothing is written.
  if (!document) return std::move(document).error();
  document->push_back('\n');
  io.writeOut(*document);
  return {};
}

}  // namespace detail

kt::Status WriteJSON(const IO& io, const core::json::Value& value) {
  // Takes the same path as the template, using write for a value that is already in JSON form.
  return detail::writeJSONDocument(io, core::json::write(value, true));
}

}  // namespace kt::output
