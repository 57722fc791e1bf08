/*
 * Turns a stream of Sink calls into JSON text. The Sink base methods reduce integers, doubles and
 * parsed Values to the virtual calls, and Writer appends text for each call. Writer keeps a stack
 * of open levels, each with a count of items written so far; beforeValue reads that stack to place
 * commas and, when indenting, newlines, while afterKey_ lets the value after a key skip that step.
 * A number with no JSON form is recorded in the sink and only surfaces from finish, which then
 * returns the first failure instead of the text.
 */
#include "core/json_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/utf8.h"

namespace kt::core::json {

std::string formatNumber(double d) {
  char buf[64];
  const double a = std::fabs(d);
  // Zero stays fixed ("0"). A magnitude such as 1e-7 or 1e21 takes the scientific form; 1e20 is
  // written out in full. Without a precision, to_chars gives the shortest text that reads back as
  // d.
  const bool exponent = a != 0 && (a < 1e-6 || a >= 1e21);
  auto res = std::to_chars(buf, buf + sizeof buf, d,
                           exponent ? std::chars_format::scientific : std::chars_format::fixed);
  std::string s(buf, res.ptr);
  if (exponent) {
    // "1e-07" → "1e-7": a single-digit negative exponent loses its leading zero.
    auto e = s.find('e');
    // A distance of 4 from the 'e' means exactly "e-0N", so "1e-07" becomes "1e-7" while "1e-100"
    // is untouched. Positive exponents start at 21 and never carry a leading zero.
    if (e != std::string::npos && s.size() - e == 4 && s[e + 1] == '-' && s[e + 2] == '0') {
      s.erase(e + 2, 1);
    }
  }
  return s;
}

// ---- Sink --------------------------------------------------------------------

void Sink::integer(std::int64_t i) {
  // 24 bytes hold the longest int64, "-9223372036854775808" (20 characters).
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, i);
  literal(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
}

void Sink::number(double d) {
  if (!std::isfinite(d)) {
    // Writing null after the failure keeps the document's structure whole; finish then reports the
    // message instead of the text.
    fail("json: unsupported value: " + std::string(std::isnan(d) ? "NaN" : (d > 0 ? "+Inf" : "-Inf")));
    null();
    return;
  }
  literal(formatNumber(d));
}

void Sink::value(const Value& v) {
  switch (v.type()) {
    case Value::Type::Null: null(); break;
    case Value::Type::Bool: boolean(v.asBool()); break;
    case Value::Type::String: string(v.asString()); break;
    case Value::Type::Number: {
      const auto& n = v.asNumber();
      // A fraction or exponent literal is rewritten in its shortest form through a double. For
      // example, "12.50" becomes 12.5 and is written "12.5", and "1E2" becomes 100 and is written
      // "100".
      if (n.isInteger()) {
        // Integers are kept exactly as read, whatever their size.
        number(n);
      } else {
        number(n.toDouble());
      }
      break;
    }
    case Value::Type::Array:
      beginArray();
      for (const auto& e : v.asArray()) value(e);
      endArray();
      break;
    case Value::Type::Object: sortedObject(v.asObject()); break;
  }
}

void Sink::sortedObject(const Members& members) {
  std::vector<const std::pair<std::string, Value>*> sorted;
  sorted.reserve(members.size());
  for (const auto& m : members) sorted.push_back(&m);
  // The stable sort keeps the occurrences of one key in document order, so the last of each run is
  // the last occurrence. For members b:1, a:2, b:3 the sorted order is a:2, b:1, b:3, and the loop
  // writes a:2 and b:3.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto* a, const auto* b) { return a->first < b->first; });
  beginObject();
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    if (i + 1 < sorted.size() && sorted[i + 1]->first == sorted[i]->first) continue;
    key(sorted[i]->first);
    value(sorted[i]->second);
  }
  endObject();
}

// Unlike value, objects keep their order and repeated keys, and every number is written as its
// literal. Strings, booleans and null go through value.
void Sink::verbatim(const Value& v) {
  switch (v.type()) {
    case Value::Type::Number: number(v.asNumber()); break;
    case Value::Type::Array:
      beginArray();
      for (const auto& e : v.asArray()) verbatim(e);
      endArray();
      break;
    case Value::Type::Object:
      beginObject();
      for (const auto& [k, e] : v.asObject()) {
        key(k);
        verbatim(e);
      }
      endObject();
      break;
    default: value(v);
  }
}

void Sink::fail(std::string message) {
  if (error_.empty()) error_ = std::move(message);
}

// ---- Writer ------------------------------------------------------------------

void Writer::newline() {
  out_.push_back('\n');
  // Two blanks per open level. endObject and endArray pop their level before calling this, so a
  // closing bracket lines up with its opener.
  out_.append(levels_.size() * 2, ' ');
}

void Writer::beforeValue() {
  // A value after a key stays on the key's line with no comma; the key itself was counted as the
  // member.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;
  auto& top = levels_.back();
  // The comma goes before every item but the first of its level.
  if (top.count++ > 0) out_.push_back(',');
  if (indent_) newline();
}

void Writer::beginObject() {
  beforeValue();
  out_.push_back('{');
  levels_.push_back({true});
}

void Writer::beginArray() {
  beforeValue();
  out_.push_back('[');
  levels_.push_back({false});
}

void Writer::endObject() {
  // An empty container is written as {} or [], with no newline inside it even when indenting.
  const bool empty = levels_.back().count == 0;
  levels_.pop_back();
  if (indent_ && !empty) newline();
  out_.push_back('}');
}

void Writer::endArray() {
  const bool empty = levels_.back().count == 0;
  levels_.pop_back();
  if (indent_ && !empty) newline();
  out_.push_back(']');
}

void Writer::key(std::string_view k) {
  beforeValue();
  writeString(k);
  out_.push_back(':');
  if (indent_) out_.push_back(' ');
  afterKey_ = true;
}

void Writer::string(std::string_view s) {
  beforeValue();
  writeString(s);
}

namespace {

// The bytes a string cannot carry as they stand: control characters, the
// quote, the backslash, "<", ">", "&", and every byte of a multi-byte
// sequence (checked one sequence at a time).
constexpr std::array<bool, 256> kSpecial = [] {
  // The table is built at compile time; writeString copies every byte outside it in one run.
  std::array<bool, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[c] = true;
  for (int c = 0x80; c < 0x100; ++c) t[c] = true;
  t['"'] = t['\\'] = t['<'] = t['>'] = t['&'] = true;
  return t;
}();

}  // namespace

void Writer::writeString(std::string_view s) {
  static constexpr char hex[] = "0123456789abcdef";
  out_.push_back('"');
  std::size_t i = 0;
  while (i < s.size()) {
    // The run of bytes that are written as they stand, appended in one piece.
    std::size_t plain = i;
    while (plain < s.size() && !kSpecial[static_cast<unsigned char>(s[plain])]) ++plain;
    out_.append(s.data() + i, plain - i);
    i = plain;
    if (i >= s.size()) break;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        case '\b': out_ += "\\b"; break;
        case '\f': out_ += "\\f"; break;
        default:
          out_ += "\\u00";
          out_.push_back(hex[c >> 4]);
          out_.push_back(hex[c & 0xF]);
      }
      ++i;
      continue;
    }
    const auto d = decodeRune(s, i);
    if (!d.valid) {
      out_ += "\\ufffd";
    } else if (d.rune == 0x2028 || d.rune == 0x2029) {
      out_ += d.rune == 0x2028 ? "\\u2028" : "\\u2029";
    } else {
      out_.append(s.substr(i, d.size));
    }
    i += d.size;
  }
  out_.push_back('"');
}

void Writer::literal(std::string_view number) {
  beforeValue();
  out_.append(number);
}

void Writer::boolean(bool b) {
  beforeValue();
  out_ += b ? "true" : "false";
}

void Writer::null() {
  beforeValue();
  out_ += "null";
}

Result<std::string> Writer::finish() && {
  // Only callable on an rvalue, so the text is moved out rather than copied.
  if (failed()) return Error(failure());
  return std::move(out_);
}

std::string Writer::takeText() {
  std::string text;
  // The swap empties the buffer but leaves the level stack and afterKey_ alone, so the next text
  // continues the same document with correct commas.
  text.swap(out_);
  return text;
}

Result<std::string> write(const Value& v, bool indent) {
  Writer w(indent);
  w.value(v);
  return std::move(w).finish();
}

}  // namespace kt::core::json
