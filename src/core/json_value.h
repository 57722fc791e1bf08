#pragma once
// A parsed JSON document. Numbers keep the literal text they were read from, so
// integers of any size are written back exactly and records can tell a whole
// number ("12") from a fraction ("12.0").
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/result.h"

namespace kt::core::json {

class Value;
using Array = std::vector<Value>;
// Members in document order; a repeated key keeps every occurrence and the last
// one wins wherever the object is read or written.
using Members = std::vector<std::pair<std::string, Value>>;

// Of a number literal: whether it is an optional minus and digits only.
bool isIntegerLiteral(std::string_view literal);
// The nearest double of a number literal; a literal beyond the range gives an
// infinity, one too close to zero gives 0.
double literalToDouble(std::string_view literal);

// Whether parse reads the literal as a number: the JSON number grammar
// (-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?) within the range of a double.
bool readsAsNumber(std::string_view literal);
// A number literal as parse keeps it: the same text, except that the integer
// -0 reads as "0".
inline std::string_view parsedLiteral(std::string_view literal) {
  return literal == "-0" ? std::string_view("0") : literal;
}

// A number as its literal text, e.g. "-12", "3.5", "1e-7". Only a literal
// that parse reads as a number (see readsAsNumber) makes a Number, so every
// number a Value holds is written as JSON that reads back as that number.
class Number {
 public:
  // The number of a literal, or none when parse would not read it as one
  // ("007", "1e400", "nan", "+1", "").
  static std::optional<Number> fromLiteral(std::string_view literal);
  static Number integer(std::int64_t i) { return Number(std::to_string(i)); }
  // The number of d in its shortest round-trip form; none for NaN and the
  // infinities, which have no JSON form.
  static std::optional<Number> fromDouble(double d);

  const std::string& literal() const { return literal_; }
  bool isInteger() const { return isIntegerLiteral(literal_); }
  double toDouble() const { return literalToDouble(literal_); }

  friend bool operator==(const Number&, const Number&) = default;

 private:
  // A tape holds only literals that were checked when it was laid out.
  friend class Node;
  explicit Number(std::string literal) : literal_(std::move(literal)) {}
  std::string literal_;
};

class Value {
 public:
  enum class Type { Null, Bool, Number, String, Array, Object };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : v_(b) {}
  Value(Number n) : v_(std::move(n)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(Array a) : v_(std::move(a)) {}
  Value(Members m) : v_(std::move(m)) {}
  static Value integer(std::int64_t i) { return Value(Number::integer(i)); }
  // The number of d; null for NaN and the infinities, which have no JSON form.
  static Value number(double d);

  Type type() const { return static_cast<Type>(v_.index()); }
  bool isNull() const { return type() == Type::Null; }
  bool isBool() const { return type() == Type::Bool; }
  bool isNumber() const { return type() == Type::Number; }
  bool isString() const { return type() == Type::String; }
  bool isArray() const { return type() == Type::Array; }
  bool isObject() const { return type() == Type::Object; }

  bool asBool() const { return std::get<bool>(v_); }
  const Number& asNumber() const { return std::get<Number>(v_); }
  const std::string& asString() const { return std::get<std::string>(v_); }
  const Array& asArray() const { return std::get<Array>(v_); }
  Array& asArray() { return std::get<Array>(v_); }
  const Members& asObject() const { return std::get<Members>(v_); }
  Members& asObject() { return std::get<Members>(v_); }

  // The value of the last member named key, or nullptr (objects only).
  const Value* get(std::string_view key) const;
  // Sets key, replacing every earlier occurrence (objects only).
  void set(std::string key, Value v);

  // "null", "bool", "number", "string", "array" or "object".
  std::string_view typeName() const;

  friend bool operator==(const Value&, const Value&) = default;

 private:
  std::variant<std::monostate, bool, Number, std::string, Array, Members> v_;
};

// The deepest nesting of arrays and objects that parse accepts; deeper input
// fails with "invalid JSON: exceeded max nesting depth".
inline constexpr std::size_t kMaxDepth = 1000;

struct ParseOptions {
  // Accept (and ignore) anything after the first complete value.
  bool allowTrailing = false;
  // Read a text (a string or a key) that holds a lone surrogate escape or a
  // byte that is not UTF-8 with U+FFFD in place of each, the way the writer
  // writes such bytes, rather than fail the whole document over it. Anything
  // else that is wrong with the document fails it as without this.
  bool repairTexts = false;
};

// Parses one JSON document. Errors read like "invalid JSON: ..." or
// "unexpected end of JSON input". With repairTexts, a document that fails is
// read again with its broken texts repaired (see ParseOptions), so that a
// well-formed one costs nothing more; the second reading's error, if any, is
// the one returned, its position counted in the repaired text.
Result<Value> parse(std::string_view text, ParseOptions options = {});

// True when text holds nothing but JSON white space.
bool isBlank(std::string_view text);

}  // namespace kt::core::json
