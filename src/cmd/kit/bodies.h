#pragma once
// Request bodies of the create and update commands: built from the field flags
// the user set, or taken whole from --data, then turned into the operation's
// request record through its JSON form.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_record.h"
#include "core/result.h"

namespace kt::cli {
class Command;
}

namespace kt::cmd {

// A body: a JSON object of keys and values, or null for no body at all.
using Body = core::json::Value;

// One field flag of a command and the value its variable holds after parsing.
// Only the value member that matches Kind is read.
struct bodyField {
  std::string Key;   // body key, snake case
  std::string Flag;  // flag name without "--"
  std::string StringValue;
  std::int64_t IntValue = 0;
  bool BoolValue = false;
  std::vector<std::string> SliceValue;
  std::string Kind;  // "string", "int", "bool" or "slice"
};

// Value parts for fieldOfKey() and fieldWithFlag().
bodyField stringField(std::string value);
bodyField intField(std::int64_t value);
bodyField boolField(bool value);
bodyField sliceField(std::vector<std::string> value);

// The field of a body key whose flag is the key with "_" written as "-".
bodyField fieldOfKey(std::string key, bodyField value);
// The field of a body key set by a flag of another name (roles by --role).
bodyField fieldWithFlag(std::string key, std::string flag, bodyField value);

// The failure of a body that holds nothing to send.
inline constexpr std::string_view kNoFieldsProvided =
    "no fields provided \u2014 use field flags or --data <json>";

// Whether the flag of that name was given on the command line.
using FlagGiven = std::function<bool(std::string_view flag)>;

// The body from --data when it is not empty, else from the fields whose flag
// was given. Fails with "no fields provided — use field flags or --data <json>"
// when no field flag was given.
Result<Body> buildBody(std::string_view data, const FlagGiven& given,
                       const std::vector<bodyField>& fields);

// The same, asking the running command which flags were given.
Result<Body> buildBody(std::string_view data, const cli::Command& cmd,
                       const std::vector<bodyField>& fields);

// The --data text read as a JSON object. Fails with "--data is required (JSON
// object)" for an empty text and "invalid --data JSON: ..." for anything that
// is not an object, null included.
Result<Body> parseDataFlag(std::string_view data);

// Replaces the role names under "roles" by their canonical forms (an empty list
// becomes null). Fails with "invalid roles value: expected strings" or
// "invalid roles value: expected array" and then leaves the body as it was.
Status normalizeRolesBody(Body& body);

// What a request record makes of the value that came under one body key: sends
// it, leaves it out as an empty value (a field left out when empty, holding "",
// 0, false or nothing), or has no field for it.
enum class Carried { Sent, EmptyLeftOut, NoField };
using KeyCarried = std::function<Carried(std::string_view key)>;

// The answer of a record with these fields, matching the key as decoding does.
Carried fieldCarried(const core::json::Fields& fields, const void* record, std::string_view key);

template <core::json::Record T>
KeyCarried carriedBy(const T& record) {
  return [&record](std::string_view key) { return fieldCarried(T::jsonFields(), &record, key); };
}

// The request record of type T filled from the body as its JSON text would
// fill it (keys sorted, the last of a repeated key, matched exactly or
// ignoring case; unknown keys dropped), without the text; no body gives the
// empty record. Fails with "marshaling request body: ..." or "mapping request
// body: ..." when a value does not fit its member.
template <class T>
Result<T> decodeBody(const Body& body) {
  T record{};
  if (body.isNull()) return record;
  if (auto st = core::json::convert(body, record, "marshaling request body",
                                    "mapping request body");
      !st) {
    return std::move(st).error();
  }
  return record;
}

}  // namespace kt::cmd
