// The readers of the okrs group's request bodies: values read as whole numbers
// or texts, the key-result kind, the whole-number flags and the key-result
// updates of a check-in.
#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "api/entities.h"
#include "cmd/okrs/okrs.h"
#include "core/json_record.h"
#include "core/json_writer.h"
#include "core/quote.h"

namespace kt::cmd {
namespace {

namespace json = core::json;

// These limits are the clamp values used by readInteger on overflow and by truncated for doubles
// out of range.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// On overflow the value is clamped and the flag is set. intFromBody uses the clamped value, while
// wholeNumberFlag rejects it.
struct Integer {
  std::int64_t value = 0;
  bool overflowed = false;  // value then holds the nearest limit
};

// A base-10 integer with an optional sign and nothing else around it.
std::optional<Integer> readInteger(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  // At most one leading sign is allowed. A text that is empty or only a sign is rejected, as is a
  // space or any other non-digit anywhere.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  Integer out;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    const int digit = c - '0';
    // After an overflow the remaining characters are still checked. A too-long number followed by
    // a letter is therefore rejected rather than clamped.
    if (out.overflowed) continue;
    // Accumulate toward the sign's side so that the minimum fits too.
    if (negative) {
      // For "-9223372036854775808", after 18 digits the value is -922337203685477580. (kMin + 8) /
      // 10, truncated toward zero, equals that value, so the last step lands exactly on kMin. On
      // the plus side, 922337203685477580 > (kMax - 8) / 10 = 922337203685477579, so that value
      // clamps to kMax.
      if (out.value < (kMin + digit) / 10) {
        out = {kMin, true};
        continue;
      }
      out.value = out.value * 10 - digit;
    } else {
      if (out.value > (kMax - digit) / 10) {
        out = {kMax, true};
        continue;
      }
      out.value = out.value * 10 + digit;
    }
  }
  return out;
}

std::int64_t truncated(double d) {
  // NaN reads as 0, values from 2^63 up clamp to kMax, and values below -2^63 clamp to kMin. The
  // cast therefore only sees values that fit, and it truncates toward zero: 2.9 gives 2 and -2.9
  // gives -2.
  if (std::isnan(d)) return 0;
  if (d >= 9223372036854775808.0) return kMax;
  if (d < -9223372036854775808.0) return kMin;
  return static_cast<std::int64_t>(d);
}

const json::Value* held(const Body& body, std::string_view key) {
  // A missing key, a null value and a body that is not an object are all treated alike as absent.
  if (!body.isObject()) return nullptr;
  const json::Value* v = body.get(key);
  return v != nullptr && !v->isNull() ? v : nullptr;
}

}  // namespace

bool bodyHolds(const Body& body, std::string_view key) {
  return held(body, key) != nullptr;
}

std::int64_t intFromBody(const Body& body, std::string_view key) {
  const json::Value* v = held(body, key);
  if (v == nullptr) return 0;
  // An integer literal is read from its text, so large values stay exact instead of passing
  // through a double. An overflowing literal gives the nearest limit, and every other number is
  // truncated.
  if (v->isNumber()) {
    const auto& n = v->asNumber();
    if (n.isInteger()) {
      if (auto i = readInteger(n.literal())) return i->value;
    }
    return truncated(n.toDouble());
  }
  // A string counts only when it is a whole base-10 integer: "42" gives 42. "4.2" and "abc" give
  // 0, as do booleans, arrays and objects.
  if (v->isString()) {
    if (auto i = readInteger(v->asString())) return i->value;
  }
  return 0;
}

std::optional<std::int64_t> intSentFromBody(const Body& body, std::string_view key) {
  const json::Value* v = held(body, key);
  if (v == nullptr) return std::nullopt;
  if (const std::int64_t n = intFromBody(body, key); n != 0) return n;
  // intFromBody read 0: a zero of its own is the number 0 (0.0 and -0.0
  // included) or a text that is a whole number, which can then only be 0.
  const bool zero = v->isNumber()   ? v->asNumber().toDouble() == 0.0
                    : v->isString() ? readInteger(v->asString()).has_value()
                                    : false;
  return zero ? std::optional<std::int64_t>(0) : std::nullopt;
}

std::string stringFromBody(const Body& body, std::string_view key) {
  const json::Value* v = held(body, key);
  if (v == nullptr) return "";
  switch (v->type()) {
    case json::Value::Type::String:
      return v->asString();
    case json::Value::Type::Bool:
      return v->asBool() ? "true" : "false";
    // An integer literal is returned as written. Any other number is formatted by fmt from its
    // double value.
    case json::Value::Type::Number: {
      const auto& n = v->asNumber();
      if (n.isInteger()) return n.literal();
      return fmt::format("{}", n.toDouble());
    }
    default:
      break;
  }
  // Arrays and objects come back as their JSON encoding, or as "" when encoding fails.
  auto text = json::encode(*v);
  return text ? *text : "";
}

std::int64_t keyResultType(std::string_view resultType) {
  // Any of the three spellings gives 20. Every other text, the empty one included, gives 10.
  return resultType == "bool" || resultType == "binary" || resultType == "boolean" ? 20 : 10;
}

Result<std::int64_t> wholeNumberFlag(std::string_view flag, std::string_view text) {
  const auto i = readInteger(text);
  // Unlike intFromBody, an overflowing number is an error here, not clamped to a limit.
  if (!i || i->overflowed) {
    return Error(fmt::format("invalid --{} {}: must be a whole number", flag, core::quote(text)));
  }
  return i->value;
}

Result<KeyResultUpdates> keyResultUpdatesFromFlag(std::string_view text) {
  auto parsed = json::parse(text);
  if (!parsed) return wrap("invalid --key-result-updates JSON", std::move(parsed).error());
  KeyResultUpdates out;
  // An object is passed on whole, without checking its entries, and never yields dropped notes.
  if (parsed->isObject()) {
    out.object = std::move(*parsed);
    return out;
  }
  if (!parsed->isArray()) {
    return Error(fmt::format(
        "invalid --key-result-updates: expected a JSON list of {{key_result_id, value}} updates "
        "or an object of key result IDs to values, not {}",
        parsed->typeName()));
  }
  json::Members byID;
  std::set<std::string> seen;
  std::size_t position = 0;
  // Items are checked one by one, and the first fault ends the parse with an error that names the
  // 1-based position. An empty list gives an empty object.
  for (const auto& item : parsed->asArray()) {
    ++position;
    if (!item.isObject()) {
      return Error(
          fmt::format("invalid --key-result-updates: update {} is not an object", position));
    }
    const json::Value* id = item.get("key_result_id");
    if (id == nullptr || !id->isString() || id->asString().empty()) {
      return Error(
          fmt::format("invalid --key-result-updates: update {} has no key_result_id", position));
    }
    const std::string& keyResultID = id->asString();
    const json::Value* value = item.get("value");
    api::StringFloat number;
    // The value must be a JSON number or a string that decodes as a StringFloat. A missing, null,
    // boolean, array or object value is rejected.
    const bool numeric = value != nullptr && (value->isNumber() || value->isString()) &&
                         json::fromValue(*value, number).ok();
    if (!numeric) {
      return Error(fmt::format("invalid --key-result-updates: update {} ({}) needs a numeric value",
                               position, keyResultID));
    }
    // The duplicate check comes after the value check, so a repeated ID with a bad value reports
    // the value error.
    if (!seen.insert(keyResultID).second) {
      return Error(
          fmt::format("invalid --key-result-updates: key result {} is given twice", keyResultID));
    }
    // A number goes on as written, so that a large integer stays exact.
    byID.emplace_back(keyResultID, value->isNumber() ? *value : json::Value::number(number.value));
    const json::Value* note = item.get("note");
    // A note that is neither null nor an empty string, even a non-string one, adds the ID to
    // droppedNotes. No note ever goes into the object.
    if (note != nullptr && !(note->isNull() || (note->isString() && note->asString().empty()))) {
      out.droppedNotes.push_back(keyResultID);
    }
  }
  out.object = json::Value(std::move(byID));
  return out;
}

}  // namespace kt::cmd
