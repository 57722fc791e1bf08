#include "core/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/utf8.h"

namespace kt::core::json {

std::string formatNumber(double d) {
  char buf[64];
  const double a = std::fabs(d);
  const bool exponent = a != 0 && (a < 1e-6 || a >= 1e21);
  auto res = std::to_chars(buf, buf + sizeof buf, d,
                           exponent ? std::chars_format::scientific : std::chars_format::fixed);
  std::string s(buf, res.ptr);
  if (exponent) {
    // "1e-07" → "1e-7": a single-digit negative exponent loses its leading zero.
    auto e = s.find('e');
    if (e != std::string::npos && s.size() - e == 4 && s[e + 1] == '-' && s[e + 2] == '0') {
      s.erase(e + 2, 1);
    }
  }
  return s;
}

void Writer::newline() {
  out_.push_back('\n');
  out_.append(levels_.size() * 2, ' ');
}

void Writer::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;
  auto& top = levels_.back();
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

void Writer::writeString(std::string_view s) {
  static constexpr char hex[] = "0123456789abcdef";
  out_.push_back('"');
  for (std::size_t i = 0; i < s.size();) {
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
          if (c < 0x20 || c == '<' || c == '>' || c == '&') {
            out_ += "\\u00";
            out_.push_back(hex[c >> 4]);
            out_.push_back(hex[c & 0xF]);
          } else {
            out_.push_back(static_cast<char>(c));
          }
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

void Writer::integer(std::int64_t i) {
  beforeValue();
  out_ += std::to_string(i);
}

void Writer::number(double d) {
  beforeValue();
  if (!std::isfinite(d)) {
    fail("json: unsupported value: " + std::string(std::isnan(d) ? "NaN" : (d > 0 ? "+Inf" : "-Inf")));
    out_ += "null";
    return;
  }
  out_ += formatNumber(d);
}

void Writer::boolean(bool b) {
  beforeValue();
  out_ += b ? "true" : "false";
}

void Writer::null() {
  beforeValue();
  out_ += "null";
}

void Writer::value(const Value& v) {
  switch (v.type()) {
    case Value::Type::Null: null(); break;
    case Value::Type::Bool: boolean(v.asBool()); break;
    case Value::Type::String: string(v.asString()); break;
    case Value::Type::Number: {
      const auto& n = v.asNumber();
      if (n.isInteger()) {
        // Integers are kept exactly as read, whatever their size.
        beforeValue();
        out_ += n.literal;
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
    case Value::Type::Object: {
      // Sorted keys; of a repeated key only the last occurrence is written.
      std::vector<const std::pair<std::string, Value>*> members;
      for (const auto& m : v.asObject()) members.push_back(&m);
      std::stable_sort(members.begin(), members.end(),
                       [](const auto* a, const auto* b) { return a->first < b->first; });
      beginObject();
      for (std::size_t i = 0; i < members.size(); ++i) {
        if (i + 1 < members.size() && members[i + 1]->first == members[i]->first) continue;
        key(members[i]->first);
        value(members[i]->second);
      }
      endObject();
      break;
    }
  }
}

void Writer::verbatim(const Value& v) {
  switch (v.type()) {
    case Value::Type::Number:
      beforeValue();
      out_ += v.asNumber().literal;
      break;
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
    default:
      value(v);
  }
}

void Writer::fail(std::string message) {
  if (error_.empty()) error_ = std::move(message);
}

Result<std::string> Writer::finish() && {
  if (!error_.empty()) return Error(error_);
  return std::move(out_);
}

Result<std::string> write(const Value& v, bool indent) {
  Writer w(indent);
  w.value(v);
  return std::move(w).finish();
}

}  // namespace kt::core::json
