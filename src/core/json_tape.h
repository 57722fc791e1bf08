#pragma once
// A JSON document laid out flat for reading into records. Every value is one
// entry; an object's members are a key entry each followed by its value; every
// entry knows where the value after it begins, so a reader steps over a whole
// subtree at once. Strings and number literals are views: into the tape's own
// arena, or (for tapeOf a Value) into that Value.
//
// Three roads lead to a tape: parsing text (parseTape: the fast parser of
// json_tape_fast.h, with the Value parser deciding every document the fast one
// does not take), a parsed Value (tapeOf), and a record written to a
// TapeBuilder, which turns a record into another record's input without going
// through text.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_value.h"
#include "core/json_writer.h"
#include "core/result.h"

namespace kt::core::json {

// Bytes copied once and kept at a stable address until the arena goes.
class Arena {
 public:
  explicit Arena(std::size_t firstBlock = 4096) : next_(firstBlock) {}
  std::string_view copy(std::string_view s);
  // Room for n bytes, to be filled by the caller.
  char* allocate(std::size_t n);
  // Empty again, keeping its largest block for what comes next.
  void reset();
  // The bytes the arena can take before it needs another block.
  std::size_t room() const { return left_; }

 private:
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::vector<std::size_t> sizes_;
  char* cur_ = nullptr;
  std::size_t left_ = 0;
  std::size_t next_;
};

class Tape;

// A number as its literal text.
struct NumberView {
  std::string_view literal;
  bool isInteger() const { return isIntegerLiteral(literal); }
  double toDouble() const { return literalToDouble(literal); }
};

// One value of a tape.
class Node {
 public:
  Node(const Tape& tape, std::uint32_t index) : tape_(&tape), index_(index) {}

  Value::Type type() const;
  bool isNull() const { return type() == Value::Type::Null; }
  bool isBool() const { return type() == Value::Type::Bool; }
  bool isNumber() const { return type() == Value::Type::Number; }
  bool isString() const { return type() == Value::Type::String; }
  bool isArray() const { return type() == Value::Type::Array; }
  bool isObject() const { return type() == Value::Type::Object; }
  // "null", "bool", "number", "string", "array" or "object".
  std::string_view typeName() const;

  bool asBool() const;
  NumberView asNumber() const;
  std::string_view asString() const;
  // The elements of an array or the members of an object.
  std::size_t size() const;

  // f(Node) for each element of an array, in order.
  template <class F>
  void forEachElement(F&& f) const;
  // f(key, Node) for each member of an object, in document order (a repeated
  // key comes as often as it was written).
  template <class F>
  void forEachMember(F&& f) const;

  // The value as a parsed Value (copies).
  Value toValue() const;

 private:
  const Tape* tape_;
  std::uint32_t index_;
};

class Tape {
 public:
  enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object, Key };
  struct Entry {
    std::string_view text;    // a string, key or number literal
    std::uint32_t next = 0;   // the index just past this value and everything in it
    std::uint32_t count = 0;  // elements or members of an array or object
    Kind kind = Kind::Null;
    bool boolValue = false;
  };

  // A tape with no entries, whose views (if any) point into text that
  // outlives it.
  Tape() = default;
  // A tape that owns what its views point into: an arena of its own,
  // starting with a block of firstBlock bytes.
  static Tape withArena(std::size_t firstBlock = 4096);
  // A tape laid out in this thread's reused buffers: the entries and the
  // arena of the last such tape that went, when its arena has room for
  // textSize more bytes, else fresh ones. When it goes, its buffers are kept
  // for the next (the larger entry list of the two), so that the pages of a
  // long list reuse one set of buffers instead of fresh memory each. The fast
  // parser lays out every tape in them.
  static Tape withReusedBuffers(std::size_t textSize);

  Tape(Tape&&) noexcept = default;
  Tape& operator=(Tape&&) noexcept = default;
  // A tape of withReusedBuffers hands its buffers back for the next.
  ~Tape();

  // The document's value; a tape always holds one.
  Node root() const { return Node(*this, 0); }
  const Entry& at(std::uint32_t i) const { return entries_[i]; }

 private:
  friend class TapeBuilder;
  friend class FastReader;
  friend Tape tapeOf(const Value& v);
  friend Result<Tape> parseTapeSlow(std::string_view text, ParseOptions options);

  std::vector<Entry> entries_;
  std::unique_ptr<Arena> arena_;  // what the views point into, unless it is a tapeOf
  bool reusesBuffers_ = false;
};

// Laying out a tape, shared by each road that builds one.
namespace detail {

// Appends an entry with nothing inside it yet and returns its index.
inline std::uint32_t appendEntry(std::vector<Tape::Entry>& entries, Tape::Kind kind,
                                 std::string_view text = {}, bool boolValue = false) {
  const auto index = static_cast<std::uint32_t>(entries.size());
  entries.push_back({text, index + 1, 0, kind, boolValue});
  return index;
}

// Ends the array or object at index: it holds every entry appended since.
inline void closeEntry(std::vector<Tape::Entry>& entries, std::uint32_t index) {
  entries[index].next = static_cast<std::uint32_t>(entries.size());
}

}  // namespace detail

// A tape of v's values, every member kept in document order; its views point
// into v, which must outlive the tape.
Tape tapeOf(const Value& v);

// Parses one JSON document into a tape. Whatever the fast parser does not take
// (invalid UTF-8, escapes of control characters or lone surrogates, very deep
// nesting, any error) goes to the Value parser, whose result and errors are the
// only ones there are.
Result<Tape> parseTape(std::string_view text, ParseOptions options = {});

// The tape of a document read by the Value parser alone, its strings copied
// into the tape's own arena.
Result<Tape> parseTapeSlow(std::string_view text, ParseOptions options = {});

// A Sink that lays out what it is given as a tape, copying every string and
// key, so that a record written to it is read into another record without
// text in between. It keeps what the text road does to a document: invalid
// UTF-8 becomes U+FFFD, a number reads back as the parser gives it ("-0" as
// "0"), and nesting deeper than the parser takes fails as the parser does.
class TapeBuilder final : public Sink {
 public:
  TapeBuilder();

  void beginObject() override;
  void endObject() override;
  void beginArray() override;
  void endArray() override;
  void key(std::string_view k) override;
  void string(std::string_view s) override;
  void boolean(bool b) override;
  void null() override;

  // The tape, or the error the parser would give for the text form (the
  // Sink's own failure, when there is one, comes first: see failed()).
  Result<Tape> finish() &&;

 private:
  // Every literal a Sink is given reads as a number (see Sink::literal), so
  // the tape says exactly what the parser would make of the text.
  void literal(std::string_view number) override;
  std::uint32_t add(Tape::Kind kind, std::string_view text = {}, bool boolValue = false);
  void open(Tape::Kind kind);
  void close();

  Tape tape_;
  std::vector<std::uint32_t> openContainers_;  // the arrays and objects not yet closed
  bool tooDeep_ = false;
};

// ---- Node, inline ------------------------------------------------------------

inline Value::Type Node::type() const {
  return static_cast<Value::Type>(tape_->at(index_).kind);
}
inline bool Node::asBool() const { return tape_->at(index_).boolValue; }
inline NumberView Node::asNumber() const { return {tape_->at(index_).text}; }
inline std::string_view Node::asString() const { return tape_->at(index_).text; }
inline std::size_t Node::size() const { return tape_->at(index_).count; }

template <class F>
void Node::forEachElement(F&& f) const {
  const std::uint32_t n = tape_->at(index_).count;
  std::uint32_t i = index_ + 1;
  for (std::uint32_t k = 0; k < n; ++k) {
    f(Node(*tape_, i));
    i = tape_->at(i).next;
  }
}

template <class F>
void Node::forEachMember(F&& f) const {
  const std::uint32_t n = tape_->at(index_).count;
  std::uint32_t i = index_ + 1;
  for (std::uint32_t k = 0; k < n; ++k) {
    f(tape_->at(i).text, Node(*tape_, i + 1));
    i = tape_->at(i + 1).next;
  }
}

}  // namespace kt::core::json
