#pragma once
// Writing JSON: a Sink receives a document as a sequence of calls (begin and
// end of objects and arrays, keys, scalars). The Writer turns them into text:
// compact or indented by two blanks, "<", ">", "&", U+2028 and U+2029 escaped,
// invalid UTF-8 written as U+FFFD, numbers in their shortest round-trip form.
// Records write themselves to any Sink (see json_record.h), so the same record
// code serves the text writer and the tape builder (json_tape.h).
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

class Sink {
 public:
  virtual ~Sink() = default;

  virtual void beginObject() = 0;
  virtual void endObject() = 0;
  virtual void beginArray() = 0;
  virtual void endArray() = 0;
  virtual void key(std::string_view k) = 0;
  virtual void string(std::string_view s) = 0;
  virtual void boolean(bool b) = 0;
  virtual void null() = 0;

  void integer(std::int64_t i);
  // NaN and infinities fail the sink (and write null).
  void number(double d);
  // A number as its literal text, written as it stands.
  void number(const Number& n) { literal(n.literal()); }
  // A parsed value; object members are written with their keys sorted.
  void value(const Value& v);
  // Object members with their keys sorted; of a repeated key only the last
  // occurrence is written.
  void sortedObject(const Members& members);
  // A parsed value as it stood in its document: members in their order (every
  // occurrence) and numbers as their literal text. Serves raw JSON.
  void verbatim(const Value& v);
  // Marks the output unusable (a value that has no JSON form); the first
  // message is kept.
  void fail(std::string message);
  bool failed() const { return !error_.empty(); }
  const std::string& failure() const { return error_; }

 protected:
  // A number literal the parser reads as a number: given only by integer,
  // number and the writing of a Value, so that no sink ever holds a number
  // that does not read back.
  virtual void literal(std::string_view number) = 0;

 private:
  std::string error_;
};

class Writer final : public Sink {
 public:
  explicit Writer(bool indent = false) : indent_(indent) {}

  void beginObject() override;
  void endObject() override;
  void beginArray() override;
  void endArray() override;
  void key(std::string_view k) override;
  void string(std::string_view s) override;
  void boolean(bool b) override;
  void null() override;

  // The text written, or the first failure.
  Result<std::string> finish() &&;
  // The text written since the last call, handed over while the document goes
  // on: for writing a long document out piece by piece.
  std::string takeText();
  std::size_t pendingSize() const { return out_.size(); }
  // The same text as a view, for a caller that copies it on and then calls
  // clearPending(), which keeps the buffer for the text still to come.
  std::string_view pendingText() const { return out_; }
  void clearPending() { out_.clear(); }

 private:
  void literal(std::string_view number) override;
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
};

// Writes v compactly (or indented).
Result<std::string> write(const Value& v, bool indent = false);

}  // namespace kt::core::json
