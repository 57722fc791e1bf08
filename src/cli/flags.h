#pragma once
// Long flags of a command: string, integer, boolean, string list (each
// occurrence one comma-separated record) and string array (each occurrence one
// value taken whole). Repeated list and array flags accumulate. A flag may be
// bound to an outside variable, which then always holds its value.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace kt::cli {

enum class FlagType { String, Int, Bool, StringList, StringArray };

class Flag {
 public:
  Flag(std::string name, FlagType type, std::string usage);
  Flag(const Flag&) = delete;
  Flag& operator=(const Flag&) = delete;

  const std::string& name() const { return name_; }
  FlagType type() const { return type_; }
  const std::string& usage() const { return usage_; }
  char shorthand() const { return shorthand_; }
  bool hidden() const { return hidden_; }
  // Whether the flag was given on the command line of this run.
  bool changed() const { return changed_; }
  // Booleans take no separate value word: "--flag" or "--flag=false".
  bool takesValue() const { return type_ != FlagType::Bool; }
  bool repeatable() const {
    return type_ == FlagType::StringList || type_ == FlagType::StringArray;
  }

  Flag& setShorthand(char c) {
    shorthand_ = c;
    return *this;
  }
  Flag& setHidden(bool hidden = true) {
    hidden_ = hidden;
    return *this;
  }

  // The current value; each asserts the flag's type.
  const std::string& stringValue() const;
  std::int64_t intValue() const;
  bool boolValue() const;
  const std::vector<std::string>& listValue() const;  // string list and string array

  // One occurrence on the command line. The error names what was wrong with
  // the text ("not an integer", a quoting fault of a list record).
  Status set(std::string_view text);
  // Back to the default value, not given.
  void reset();

  // The type word shown after the name in help ("string", "int", "strings",
  // "stringArray"; "" for booleans).
  std::string typeName() const;
  // The default as help shows it, or "" when it is the zero value.
  std::string defaultText() const;

 private:
  friend class FlagSet;
  std::string name_;
  FlagType type_;
  std::string usage_;
  char shorthand_ = 0;
  bool hidden_ = false;
  bool changed_ = false;

  std::string ownString_, defString_;
  std::int64_t ownInt_ = 0, defInt_ = 0;
  bool ownBool_ = false, defBool_ = false;
  std::vector<std::string> ownList_, defList_;
  std::string* string_ = &ownString_;
  std::int64_t* int_ = &ownInt_;
  bool* bool_ = &ownBool_;
  std::vector<std::string>* list_ = &ownList_;
};

class FlagSet {
 public:
  // Each returns the new flag, which lives as long as the set. A bound
  // variable receives the default at once and every value given later.
  Flag& addString(std::string name, std::string def, std::string usage,
                  std::string* bind = nullptr);
  Flag& addInt(std::string name, std::int64_t def, std::string usage, std::int64_t* bind = nullptr);
  Flag& addBool(std::string name, bool def, std::string usage, bool* bind = nullptr);
  Flag& addStringList(std::string name, std::vector<std::string> def, std::string usage,
                      std::vector<std::string>* bind = nullptr);
  Flag& addStringArray(std::string name, std::vector<std::string> def, std::string usage,
                       std::vector<std::string>* bind = nullptr);

  Flag* lookup(std::string_view name) const;
  Flag* lookupShorthand(char c) const;
  const std::vector<std::unique_ptr<Flag>>& all() const { return flags_; }
  bool empty() const { return flags_.empty(); }

 private:
  Flag& add(std::unique_ptr<Flag> flag);
  std::vector<std::unique_ptr<Flag>> flags_;
};

// Splits one list-flag value as a CSV record: fields separated by commas, a
// field in double quotes may hold commas and "" for a quote. The empty text
// is the empty list.
Result<std::vector<std::string>> parseCSVRecord(std::string_view text);

}  // namespace kt::cli
