#pragma once
// The JSON writer: compact or indented by two blanks, "<", ">", "&", U+2028 and
// U+2029 escaped, invalid UTF-8 written as U+FFFD, numbers in their shortest
// round-trip form.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_value.h"

namespace kt::core::json {

// Shortest text that reads back as d: "75", "3.5", "1e-7", "1e+21"; an exponent
// only below 1e-6 or from 1e21 in magnitude. NaN and infinities have no JSON
// form; the writer reports them as an error.
std::string formatNumber(double d);

class Writer {
 public:
  explicit Writer(bool indent = false) : indent_(indent) {}

  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  void key(std::string_view k);
  void string(std::string_view s);
  void integer(std::int64_t i);
  void number(double d);
  void boolean(bool b);
  void null();
  // A parsed value; object members are written with their keys sorted.
  void value(const Value& v);
  // A parsed value as it stood in its document: members in their order (every
  // occurrence) and numbers as their literal text. Serves raw JSON.
  void verbatim(const Value& v);

  // Marks the output unusable (a value that has no JSON form).
  void fail(std::string message);
  bool failed() const { return !error_.empty(); }
  // The text written, or the first failure.
  Result<std::string> finish() &&;

 private:
  void beforeValue();
  void writeString(std::string_view s);
  void newline();
  struct Level {
    bool object;
    int count = 0;
  };
  bool indent_;
  bool afterKey_ = false;
  std::vector<Level> levels_;
  std::string out_;
  std::string error_;
};

// Writes v compactly (or indented).
Result<std::string> write(const Value& v, bool indent = false);

}  // namespace kt::core::json
