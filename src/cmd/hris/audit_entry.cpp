// The one-line form of a sync run's audit-log entry.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <system_error>

#include "cmd/hris/hris.h"

namespace kt::cmd {
namespace {

namespace json = core::json;

// The shortest text that reads back as d, in exponent form ("1e+06",
// "1.5e-05") when the decimal exponent is below -4 or at least 6, else in
// plain decimals ("123456", "0.0001").
std::string plainNumber(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "+Inf" : "-Inf";
  char buf[64];
  auto sci = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
  std::string scientific(buf, sci.ptr);
  const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
  if (exponent < -4 || exponent >= 6) return scientific;
  auto fixed = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
  return std::string(buf, fixed.ptr);
}

void appendValue(std::string& out, const json::Value& v);

// Members of an object by key in ascending byte order; a repeated key counts
// once, with its last value.
std::map<std::string, const json::Value*> sortedMembers(const json::Members& members) {
  std::map<std::string, const json::Value*> sorted;
  for (const auto& [key, value] : members) sorted[key] = &value;
  return sorted;
}

void appendValue(std::string& out, const json::Value& v) {
  switch (v.type()) {
    case json::Value::Type::Null:
      out += "<nil>";
      return;
    case json::Value::Type::Bool:
      out += v.asBool() ? "true" : "false";
      return;
    case json::Value::Type::Number:
      out += plainNumber(v.asNumber().toDouble());
      return;
    case json::Value::Type::String:
      out += v.asString();
      return;
    case json::Value::Type::Array: {
      out += "[";
      bool first = true;
      for (const auto& element : v.asArray()) {
        if (!first) out += " ";
        first = false;
        appendValue(out, element);
      }
      out += "]";
      return;
    }
    case json::Value::Type::Object: {
      out += "map[";
      bool first = true;
      for (const auto& [key, value] : sortedMembers(v.asObject())) {
        if (!first) out += " ";
        first = false;
        out += key;
        out += ":";
        appendValue(out, *value);
      }
      out += "]";
      return;
    }
  }
}

}  // namespace

std::string formatAuditEntry(const json::Object& entry) {
  std::string line;
  for (const auto& [key, value] : sortedMembers(entry.members)) {
    if (!line.empty()) line += "  ";
    line += key;
    line += "=";
    appendValue(line, *value);
  }
  return line;
}

}  // namespace kt::cmd
