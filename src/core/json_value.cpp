#include "core/json_value.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/json_writer.h"
#include "core/utf8.h"

namespace kt::core::json {

bool isIntegerLiteral(std::string_view literal) {
  std::size_t i = (!literal.empty() && literal[0] == '-') ? 1 : 0;
  if (i >= literal.size()) return false;
  for (; i < literal.size(); ++i) {
    if (literal[i] < '0' || literal[i] > '9') return false;
  }
  return true;
}

namespace {

// For a literal that does not fit a double: whether it is too large (rather
// than too close to zero). Only the extremes are out of range, so any
// magnitude of 1 or more means too large.
bool tooLarge(std::string_view lit) {
  std::size_t i = (!lit.empty() && (lit[0] == '-' || lit[0] == '+')) ? 1 : 0;
  long intDigits = 0, fracZeros = 0;
  bool seenNonZero = false;
  for (; i < lit.size() && lit[i] >= '0' && lit[i] <= '9'; ++i) {
    if (lit[i] != '0') seenNonZero = true;
    if (seenNonZero) ++intDigits;
  }
  if (i < lit.size() && lit[i] == '.') {
    for (++i; i < lit.size() && lit[i] >= '0' && lit[i] <= '9'; ++i) {
      if (lit[i] != '0') seenNonZero = true;
      if (!seenNonZero) ++fracZeros;
    }
  }
  long exp = 0;
  if (i < lit.size() && (lit[i] == 'e' || lit[i] == 'E')) {
    ++i;
    bool neg = false;
    if (i < lit.size() && (lit[i] == '-' || lit[i] == '+')) neg = lit[i++] == '-';
    for (; i < lit.size() && lit[i] >= '0' && lit[i] <= '9'; ++i) {
      if (exp < 1000000) exp = exp * 10 + (lit[i] - '0');
    }
    if (neg) exp = -exp;
  }
  const long magnitude = intDigits > 0 ? intDigits - 1 + exp : exp - fracZeros - 1;
  return magnitude >= 0;
}

}  // namespace

double literalToDouble(std::string_view literal) {
  double d = 0;
  auto [ptr, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), d);
  if (ec == std::errc::result_out_of_range) {
    // Too large reads as an infinity (which no record accepts), too small as zero.
    const bool negative = !literal.empty() && literal[0] == '-';
    d = tooLarge(literal) ? HUGE_VAL : 0.0;
    if (negative) d = -d;
  }
  return d;
}

namespace {

bool isNumberGrammar(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  auto digit = [&](std::size_t k) { return k < n && s[k] >= '0' && s[k] <= '9'; };
  if (i < n && s[i] == '-') ++i;
  if (!digit(i)) return false;
  if (s[i] == '0') {
    ++i;
  } else {
    while (digit(i)) ++i;
  }
  if (i < n && s[i] == '.') {
    ++i;
    if (!digit(i)) return false;
    while (digit(i)) ++i;
  }
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digit(i)) return false;
    while (digit(i)) ++i;
  }
  return i == n;
}

}  // namespace

bool readsAsNumber(std::string_view literal) {
  if (!isNumberGrammar(literal)) return false;
  // The parser refuses a number beyond the range of a double; only fractions,
  // exponents and integers too long for 64 bits can be one.
  if (literal.size() <= 18 && isIntegerLiteral(literal)) return true;
  return std::isfinite(literalToDouble(literal));
}

std::optional<Number> Number::fromLiteral(std::string_view literal) {
  if (!readsAsNumber(literal)) return std::nullopt;
  return Number(std::string(literal));
}

std::optional<Number> Number::fromDouble(double d) {
  if (!std::isfinite(d)) return std::nullopt;
  return Number(formatNumber(d));
}

Value Value::number(double d) {
  auto n = Number::fromDouble(d);
  if (!n) return Value();
  return Value(std::move(*n));
}

const Value* Value::get(std::string_view key) const {
  const Value* found = nullptr;
  for (const auto& [k, v] : asObject()) {
    if (k == key) found = &v;
  }
  return found;
}

void Value::set(std::string key, Value v) {
  auto& members = asObject();
  std::erase_if(members, [&](const auto& m) { return m.first == key; });
  members.emplace_back(std::move(key), std::move(v));
}

std::string_view Value::typeName() const {
  static constexpr std::string_view names[] = {"null",   "bool",  "number",
                                               "string", "array", "object"};
  return names[v_.index()];
}

bool isBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

namespace {

// Builds a Value tree from nlohmann's SAX events. Integers arrive as binary
// values and are turned back into exact literals; other numbers arrive with
// their source text.
class Builder {
 public:
  using number_integer_t = nlohmann::json::number_integer_t;
  using number_unsigned_t = nlohmann::json::number_unsigned_t;
  using number_float_t = nlohmann::json::number_float_t;
  using string_t = nlohmann::json::string_t;
  using binary_t = nlohmann::json::binary_t;

  bool null() { return put(Value()); }
  bool boolean(bool b) { return put(Value(b)); }
  bool number_integer(number_integer_t i) { return put(Value(Number::integer(i))); }
  bool number_unsigned(number_unsigned_t u) { return number(std::to_string(u)); }
  bool number_float(number_float_t, const string_t& s) { return number(s); }
  bool string(string_t& s) { return put(Value(std::move(s))); }
  bool binary(binary_t&) { return false; }
  bool start_object(std::size_t) {
    if (!enter()) return false;
    stack_.push_back(Frame{Value(Members{}), {}});
    return true;
  }
  bool key(string_t& k) {
    stack_.back().key = std::move(k);
    return true;
  }
  bool end_object() { return finish(); }
  bool start_array(std::size_t) {
    if (!enter()) return false;
    stack_.push_back(Frame{Value(Array{}), {}});
    return true;
  }
  bool end_array() { return finish(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    error_ = ex.what();
    return false;
  }

  const std::string& error() const { return error_; }
  bool tooDeep() const { return tooDeep_; }
  Value& root() { return root_; }

 private:
  struct Frame {
    Value value;
    std::string key;
  };
  // Every walk over a value tree (copying, freeing, writing, reading into
  // records) recurses once per level, so the depth is bounded here, where the
  // trees are made. The open containers wait on a flat stack, so stopping
  // half-way frees nothing recursively either.
  bool enter() {
    if (stack_.size() < kMaxDepth) return true;
    error_ = "invalid JSON: exceeded max nesting depth";
    tooDeep_ = true;
    return false;
  }
  // nlohmann hands over only what the number grammar takes within a double's
  // range, so a literal Number refuses never gets this far.
  bool number(std::string_view literal) {
    auto n = Number::fromLiteral(literal);
    if (!n) {
      error_ = "invalid JSON: number " + std::string(literal);
      return false;
    }
    return put(Value(std::move(*n)));
  }
  bool put(Value v) {
    if (stack_.empty()) {
      root_ = std::move(v);
    } else if (auto& top = stack_.back(); top.value.isArray()) {
      top.value.asArray().push_back(std::move(v));
    } else {
      top.value.asObject().emplace_back(std::move(top.key), std::move(v));
    }
    return true;
  }
  bool finish() {
    Value v = std::move(stack_.back().value);
    stack_.pop_back();
    return put(std::move(v));
  }

  std::vector<Frame> stack_;
  Value root_;
  std::string error_;
  bool tooDeep_ = false;
};

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at ...".
std::string cleanMessage(const std::string& what) {
  auto pos = what.find("] ");
  std::string msg = pos == std::string::npos ? what : what.substr(pos + 2);
  if (msg.find("unexpected end of input") != std::string::npos)
    return "unexpected end of JSON input";
  return "invalid JSON: " + msg;
}

Result<Value> parseStrictly(std::string_view text, bool allowTrailing) {
  if (isBlank(text)) return Error("unexpected end of JSON input");
  Builder builder;
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder,
                                   nlohmann::json::input_format_t::json, !allowTrailing);
  } catch (const std::exception& ex) {
    return Error(cleanMessage(ex.what()));
  }
  if (builder.tooDeep()) return Error(builder.error());
  if (!ok) return Error(cleanMessage(builder.error()));
  return std::move(builder.root());
}

// The code unit of the escape "\uXXXX" whose "u" stands at s[at], or -1 when
// four hex digits do not follow it.
int escapedUnit(std::string_view s, std::size_t at) {
  if (at + 5 > s.size() || s[at] != 'u') return -1;
  int unit = 0;
  for (std::size_t i = at + 1; i < at + 5; ++i) {
    const char c = s[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return -1;
    }
    unit = unit * 16 + digit;
  }
  return unit;
}

bool isHighSurrogate(int unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(int unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The document with its broken texts repaired, or none when no text is
// broken. Inside strings and keys, a surrogate escape that is not half of a
// high-low pair becomes "\ufffd" (as long as the escape, so positions stay
// put) and each byte that starts no well-formed UTF-8 sequence becomes U+FFFD,
// one per byte as the writer does it. Everything outside texts, and each
// other escape, stays as it is, so whatever else is wrong stays wrong.
std::optional<std::string> repairedTexts(std::string_view text) {
  static constexpr std::string_view kEscapedReplacement = "\\ufffd";
  static constexpr std::string_view kReplacement = "\xef\xbf\xbd";
  std::string out;
  std::size_t copied = 0;  // text before this is in out already
  bool repaired = false;
  const auto replace = [&](std::size_t at, std::size_t length, std::string_view with) {
    if (!repaired) out.reserve(text.size() + 16);
    repaired = true;
    out.append(text.substr(copied, at - copied));
    out.append(with);
    copied = at + length;
  };
  bool inText = false;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!inText || c == '"') {
      if (c == '"') inText = !inText;
      ++i;
    } else if (c == '\\') {
      const int unit = escapedUnit(text, i + 1);
      if (isHighSurrogate(unit) && i + 6 < text.size() && text[i + 6] == '\\' &&
          isLowSurrogate(escapedUnit(text, i + 7))) {
        i += 12;  // a pair, which stands for one character
      } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
        replace(i, 6, kEscapedReplacement);
        i += 6;
      } else {
        i += 2;  // any other escape: what follows the backslash is read on as it stands
      }
    } else if (c < 0x80) {
      ++i;
    } else if (const auto d = decodeRune(text, i); d.valid) {
      i += d.size;
    } else {
      replace(i, 1, kReplacement);
      ++i;
    }
  }
  if (!repaired) return std::nullopt;
  out.append(text.substr(copied));
  return out;
}

}  // namespace

Result<Value> parse(std::string_view text, ParseOptions options) {
  auto parsed = parseStrictly(text, options.allowTrailing);
  if (parsed || !options.repairTexts) return parsed;
  auto repaired = repairedTexts(text);
  if (!repaired) return parsed;
  return parseStrictly(*repaired, options.allowTrailing);
}

}  // namespace kt::core::json
