/*
 * Builds JSON request bodies for the create and update commands, either by parsing a --data object
 * or by assembling keys from the field flags the user actually gave. parseDataFlag checks that
 * --data is an object and rewrites fractional or exponent numbers as doubles. buildBody prefers
 * --data over flags whenever it is non-empty. normalizeRolesBody rewrites a "roles" array into
 * canonical role names. fieldCarried tells whether a request record would send a decoded key,
 * leave it out as empty, or has no field for it.
 */
#include "cmd/kit/bodies.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "cli/command.h"
#include "core/json_writer.h"
#include "identity/identity.h"

namespace kt::cmd {
namespace {

namespace json = core::json;

// Numbers from --data count as double-precision values, so a whole number
// written with a fraction or an exponent ("3.0", "1e2") fits an integer member
// and a real fraction does not. Integer literals stay as written so that large
// IDs keep every digit.
Status normalizeNumbers(json::Value& v) {
  // Walks the value tree recursively; strings, booleans and null pass through unchanged.
  switch (v.type()) {
    case json::Value::Type::Number: {
      // Integer literals keep their exact text, so a long numeric ID is never rounded through a
      // double.
      if (v.asNumber().isInteger()) return {};
      // A literal such as "1e2" becomes the double 100, and "3.0" becomes 3.
      const double d = v.asNumber().toDouble();
      // A literal too large for a double, such as "1e999", reads as infinite and fails here
      // instead of storing infinity.
      if (!std::isfinite(d)) {
        return Error("json: cannot read number " + v.asNumber().literal() + " as a double");
      }
      v = json::Value::number(d);
      return {};
    }
    case json::Value::Type::Array:
      for (auto& e : v.asArray()) {
        if (auto st = normalizeNumbers(e); !st) return st;
      }
      return {};
    case json::Value::Type::Object:
      for (auto& [k, e] : v.asObject()) {
        if (auto st = normalizeNumbers(e); !st) return st;
      }
      return {};
    default:
      return {};
  }
}

}  // namespace

// Each constructor sets Kind, which buildBody reads to pick the value member to write; Key and
// Flag are filled in later by fieldOfKey or fieldWithFlag.
bodyField stringField(std::string value) {
  bodyField f;
  f.Kind = "string";
  f.StringValue = std::move(value);
  return f;
}

bodyField intField(std::int64_t value) {
  bodyField f;
  f.Kind = "int";
  f.IntValue = value;
  return f;
}

bodyField boolField(bool value) {
  bodyField f;
  f.Kind = "bool";
  f.BoolValue = value;
  return f;
}

bodyField sliceField(std::vector<std::string> value) {
  bodyField f;
  f.Kind = "slice";
  f.SliceValue = std::move(value);
  return f;
}

// For example, the key "start_date" gets the flag "start-date", while the body key keeps its
// underscores.
bodyField fieldOfKey(std::string key, bodyField value) {
  std::string flag = key;
  std::replace(flag.begin(), flag.end(), '_', '-');
  return fieldWithFlag(std::move(key), std::move(flag), std::move(value));
}

bodyField fieldWithFlag(std::string key, std::string flag, bodyField value) {
  value.Key = std::move(key);
  value.Flag = std::move(flag);
  return value;
}

Result<Body> parseDataFlag(std::string_view data) {
  // Empty text means the flag was missing rather than an empty object, so it fails before any
  // parsing.
  if (data.empty()) return Error("--data is required (JSON object)");
  auto parsed = json::parse(data);
  if (!parsed) return wrap("invalid --data JSON", std::move(parsed).error());
  Body body = std::move(parsed).value();
  // null is refused with the rest: a body that names nothing would otherwise
  // send an empty request as though the user had asked for it.
  if (!body.isObject()) {
    return wrap("invalid --data JSON", Error("json: cannot unmarshal " +
                                             std::string(body.typeName()) + " into a JSON object"));
  }
  // Numbers are rewritten only after the object check, and a failure in any nested value fails the
  // whole body.
  if (auto st = normalizeNumbers(body); !st) {
    return wrap("invalid --data JSON", std::move(st).error());
  }
  return body;
}

Result<Body> buildBody(std::string_view data, const FlagGiven& given,
                       const std::vector<bodyField>& fields) {
  // A non-empty --data wins outright, and any field flags given alongside it are ignored.
  if (!data.empty()) return parseDataFlag(data);
  Body body{json::Members{}};
  for (const auto& f : fields) {
    // A field is written only when its flag was explicitly given, so a flag's default value never
    // reaches the body; a null callback skips every field and ends in the no-fields error.
    if (!given || !given(f.Flag)) continue;
    // A field whose Kind matches none of the four names writes nothing.
    if (f.Kind == "string") {
      body.set(f.Key, json::Value(f.StringValue));
    } else if (f.Kind == "int") {
      body.set(f.Key, json::Value::integer(f.IntValue));
    } else if (f.Kind == "bool") {
      body.set(f.Key, json::Value(f.BoolValue));
    } else if (f.Kind == "slice") {
      json::Array items(f.SliceValue.begin(), f.SliceValue.end());
      body.set(f.Key, json::Value(std::move(items)));
    }
  }
  if (body.asObject().empty()) {
    return Error(std::string(kNoFieldsProvided));
  }
  return body;
}

Result<Body> buildBody(std::string_view data, const cli::Command& cmd,
                       const std::vector<bodyField>& fields) {
  // Adapts the command to a FlagGiven by asking whether it reports the flag as changed.
  return buildBody(
      data, [&cmd](std::string_view flag) { return cmd.flagChanged(flag); }, fields);
}

Status normalizeRolesBody(Body& body) {
  if (!body.isObject()) return {};
  const json::Value* roles = body.get("roles");
  if (roles == nullptr) return {};
  // A non-object body or a missing "roles" key leaves the body untouched, and a value of the wrong
  // type fails before anything is changed.
  if (!roles->isArray()) return Error("invalid roles value: expected array");
  std::vector<std::string> names;
  for (const auto& r : roles->asArray()) {
    if (!r.isString()) return Error("invalid roles value: expected strings");
    names.push_back(r.asString());
  }
  auto canonical = identity::CanonicalRoles(names);
  // When CanonicalRoles gives no value, "roles" is set to JSON null rather than removed.
  if (!canonical) {
    body.set("roles", json::Value());
    return {};
  }
  json::Array items(canonical->begin(), canonical->end());
  body.set("roles", json::Value(std::move(items)));
  return {};
}

Carried fieldCarried(const core::json::Fields& fields, const void* record, std::string_view key) {
  const core::json::FieldInfo* f = fields.find(key);
  if (f == nullptr) return Carried::NoField;
  // A field may live in a nested holder reached through locate; without locate, the record itself
  // holds the value.
  const void* holder = f->locate ? f->locate(const_cast<void*>(record)) : record;
  // A key counts as left out only when its field is both marked omitEmpty and empty; an empty
  // field without omitEmpty still counts as sent.
  if (f->omitEmpty && f->isEmpty(holder)) return Carried::EmptyLeftOut;
  return Carried::Sent;
}

}  // namespace kt::cmd
