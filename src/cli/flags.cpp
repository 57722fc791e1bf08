/*
 * Parses and stores command-line flags. Each Flag has its own storage and a default for every
 * type, plus one pointer per type; FlagSet's add functions can point that pointer at a caller's
 * variable. FlagSet::add resets each new flag, so a bound variable gets the default at once. set
 * parses one occurrence by type (integers with from_chars, booleans from fixed spellings, string
 * lists as one CSV record) and marks the flag changed; the first occurrence of a list or array
 * flag drops the default. typeName and defaultText feed the help listing, and both lookups scan
 * the set in insertion order.
 */
#include "cli/flags.h"

#include <cassert>
#include <charconv>

#include <fmt/format.h>

#include "core/quote.h"

namespace kt::cli {
namespace {

// Only the twelve listed spellings are accepted; anything else, such as "yes" or "on", is an
// error.
Result<bool> parseBool(std::string_view s) {
  if (s == "1" || s == "t" || s == "T" || s == "true" || s == "TRUE" || s == "True") return true;
  if (s == "0" || s == "f" || s == "F" || s == "false" || s == "FALSE" || s == "False") {
    return false;
  }
  return Error("not a boolean");
}

Result<std::int64_t> parseInt(std::string_view s) {
  std::int64_t v = 0;
  std::string_view digits = s;
  // from_chars takes a leading '-' but not '+', so one '+' is removed by hand; "+42" then parses
  // as 42.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  // Trailing characters make the whole text fail: for "12x" from_chars stops at 'x', end falls
  // short, and the text is rejected instead of being read as 12. The empty check covers "" and a
  // lone "+".
  if (digits.empty() || end != digits.data() + digits.size() || ec == std::errc::invalid_argument) {
    return Error("not an integer");
  }
  // This check comes after the end check. For "99999999999999999999" from_chars uses up every
  // digit and reports result_out_of_range, so the message names the range, not the format.
  if (ec == std::errc::result_out_of_range) return Error("value out of range");
  return v;
}

}  // namespace

// One pass with index i: each loop reads one field, then steps over its comma. Example:
// a,"b,c","""" gives the fields a, then b,c, then a single quote. A trailing comma adds an empty
// last field: "a," gives ["a", ""].
Result<std::vector<std::string>> parseCSVRecord(std::string_view text) {
  std::vector<std::string> fields;
  // Only wholly empty text is the empty list; "," gives two empty fields.
  if (text.empty()) return fields;
  std::size_t i = 0;
  for (;;) {
    std::string field;
    if (i < text.size() && text[i] == '"') {
      ++i;
      for (;;) {
        // Reaching the end while inside quotes means the closing quote never came.
        if (i >= text.size()) return Error("extraneous or missing \" in quoted field");
        if (text[i] == '"') {
          // Inside quotes, "" stands for one quote character and does not end the field.
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field.push_back(text[i++]);
      }
      // After the closing quote only a comma or the end may follow, so "a"b is rejected.
      if (i < text.size() && text[i] != ',') {
        return Error("extraneous or missing \" in quoted field");
      }
    } else {
      while (i < text.size() && text[i] != ',') {
        // A quote may open a field but cannot appear inside an unquoted one.
        if (text[i] == '"') return Error("bare \" in non-quoted field");
        field.push_back(text[i++]);
      }
    }
    fields.push_back(std::move(field));
    // The field is pushed before this check, so the last field is kept even with no comma after
    // it.
    if (i >= text.size()) break;
    ++i;  // the comma
  }
  return fields;
}

Flag::Flag(std::string name, FlagType type, std::string usage)
    : name_(std::move(name)), type_(type), usage_(std::move(usage)) {}

// Reads through the pointer, so a bound flag returns the caller's variable as it is now, including
// changes made outside the flag.
const std::string& Flag::stringValue() const {
  assert(type_ == FlagType::String);
  return *string_;
}
std::int64_t Flag::intValue() const {
  assert(type_ == FlagType::Int);
  return *int_;
}
bool Flag::boolValue() const {
  assert(type_ == FlagType::Bool);
  return *bool_;
}
const std::vector<std::string>& Flag::listValue() const {
  assert(repeatable());
  return *list_;
}

// Each case parses before it stores anything, so text that fails leaves both the value and
// changed() as they were.
Status Flag::set(std::string_view text) {
  switch (type_) {
    case FlagType::String:
      *string_ = std::string(text);
      break;
    case FlagType::Int: {
      auto v = parseInt(text);
      if (!v) return std::move(v).error();
      *int_ = *v;
      break;
    }
    case FlagType::Bool: {
      auto v = parseBool(text);
      if (!v) return std::move(v).error();
      *bool_ = *v;
      break;
    }
    case FlagType::StringList: {
      auto v = parseCSVRecord(text);
      if (!v) return std::move(v).error();
      // The first occurrence replaces the default; later ones add to it.
      if (!changed_) list_->clear();
      // Fields of every record are appended: "--x a,b --x c" gives [a, b, c].
      list_->insert(list_->end(), v->begin(), v->end());
      break;
    }
    case FlagType::StringArray:
      // Same first-occurrence rule as StringList, but the text is one element taken whole, commas
      // included: "--x a,b" gives ["a,b"].
      if (!changed_) list_->clear();
      list_->emplace_back(text);
      break;
  }
  // Set only on success. This is what makes a second list or array occurrence append instead of
  // clearing.
  changed_ = true;
  return {};
}

// Writes the defaults through all four pointers. A flag bound for one type writes that caller
// variable; the other three pointers still reach the flag's own storage.
void Flag::reset() {
  *string_ = defString_;
  *int_ = defInt_;
  *bool_ = defBool_;
  *list_ = defList_;
  changed_ = false;
}

std::string Flag::typeName() const {
  switch (type_) {
    case FlagType::String:
      return "string";
    case FlagType::Int:
      return "int";
    case FlagType::Bool:
      // Empty, so help shows no type word for booleans, which take no separate value.
      return "";
    case FlagType::StringList:
      return "strings";
    case FlagType::StringArray:
      return "stringArray";
  }
  return "";
}

std::string Flag::defaultText() const {
  switch (type_) {
    case FlagType::String:
      // Zero values give "", so help leaves out "(default …)". Non-empty strings go through
      // core::quote.
      return defString_.empty() ? "" : core::quote(defString_);
    case FlagType::Int:
      return defInt_ == 0 ? "" : std::to_string(defInt_);
    case FlagType::Bool:
      return defBool_ ? "true" : "";
    case FlagType::StringList:
    case FlagType::StringArray:
      // Example: a default of {"a","b"} shows as [a,b].
      return defList_.empty() ? "" : fmt::format("[{}]", fmt::join(defList_, ","));
  }
  return "";
}

// A duplicate name is caught only by the assert. reset pushes the default into any bound variable
// before the flag is used.
Flag& FlagSet::add(std::unique_ptr<Flag> flag) {
  assert(lookup(flag->name()) == nullptr);
  flag->reset();
  flags_.push_back(std::move(flag));
  return *flags_.back();
}

Flag& FlagSet::addString(std::string name, std::string def, std::string usage, std::string* bind) {
  auto f = std::make_unique<Flag>(std::move(name), FlagType::String, std::move(usage));
  f->defString_ = std::move(def);
  // A null bind leaves the pointer on the flag's own storage.
  if (bind != nullptr) f->string_ = bind;
  return add(std::move(f));
}

Flag& FlagSet::addInt(std::string name, std::int64_t def, std::string usage, std::int64_t* bind) {
  auto f = std::make_unique<Flag>(std::move(name), FlagType::Int, std::move(usage));
  f->defInt_ = def;
  if (bind != nullptr) f->int_ = bind;
  return add(std::move(f));
}

Flag& FlagSet::addBool(std::string name, bool def, std::string usage, bool* bind) {
  auto f = std::make_unique<Flag>(std::move(name), FlagType::Bool, std::move(usage));
  f->defBool_ = def;
  if (bind != nullptr) f->bool_ = bind;
  return add(std::move(f));
}

Flag& FlagSet::addStringList(std::string name, std::vector<std::string> def, std::string usage,
                             std::vector<std::string>* bind) {
  auto f = std::make_unique<Flag>(std::move(name), FlagType::StringList, std::move(usage));
  f->defList_ = std::move(def);
  if (bind != nullptr) f->list_ = bind;
  return add(std::move(f));
}

Flag& FlagSet::addStringArray(std::string name, std::vector<std::string> def, std::string usage,
                              std::vector<std::string>* bind) {
  auto f = std::make_unique<Flag>(std::move(name), FlagType::StringArray, std::move(usage));
  f->defList_ = std::move(def);
  if (bind != nullptr) f->list_ = bind;
  return add(std::move(f));
}

// Linear scan in insertion order; the first flag with the name is returned.
Flag* FlagSet::lookup(std::string_view name) const {
  for (const auto& f : flags_) {
    if (f->name() == name) return f.get();
  }
  return nullptr;
}

Flag* FlagSet::lookupShorthand(char c) const {
  for (const auto& f : flags_) {
    // The nonzero test stops flags without a shorthand from matching a lookup of char 0.
    if (f->shorthand() != 0 && f->shorthand() == c) return f.get();
  }
  return nullptr;
}

}  // namespace kt::cli
