#include "api/entities.h"

#include <fmt/format.h>

#include <cmath>

#include "core/ascii.h"
#include "core/quote.h"

namespace kt::api {
namespace {

namespace json = core::json;

// Plain decimal notation: optional sign, digits with an optional fraction (or
// a fraction alone), optional exponent. Blanks, hexadecimal and the words for
// NaN and infinity are not numbers here.
bool isDecimalNumber(std::string_view s) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i - start;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == s.size();
}

// The reason a string is not a finite number, or "" when it is one; the value in out.
std::string parseFloat(std::string_view s, double& out) {
  if (!isDecimalNumber(s)) {
    std::string lower = core::toLowerASCII(s);
    if (lower.starts_with('+') || lower.starts_with('-')) lower.erase(0, 1);
    if (lower == "nan" || lower == "inf" || lower == "infinity") return "not a finite number";
    return "invalid syntax";
  }
  if (s.starts_with('+')) s.remove_prefix(1);
  const double d = json::literalToDouble(s);
  if (!std::isfinite(d)) return "value out of range";
  out = d;
  return "";
}

}  // namespace

void StringFloat::readJSON(const json::Node& v, StringFloat& out, json::ReadContext& ctx) {
  if (v.isNull()) {
    out.value = 0;
    return;
  }
  if (v.isNumber()) {
    const double d = v.asNumber().toDouble();
    if (std::isfinite(d)) {
      out.value = d;
      return;
    }
  } else if (v.isString()) {
    double d = 0;
    const std::string reason = parseFloat(v.asString(), d);
    if (reason.empty()) {
      out.value = d;
      return;
    }
    return ctx.fail(fmt::format("cannot parse {} as float: {}", core::quote(v.asString()), reason));
  }
  std::string raw(v.isNumber() ? v.asNumber().literal : v.typeName());
  if (!v.isNumber()) {
    if (auto text = json::write(v.toValue())) raw = std::move(*text);
  }
  ctx.fail(fmt::format("cannot unmarshal {} as float", raw));
}

}  // namespace kt::api
