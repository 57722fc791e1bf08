/*
 * Builds and owns tapes: flat entry arrays of a JSON document whose strings live in an Arena.
 * parseTape tries the fast parser and falls back to a full parse into a Value that appendValue
 * flattens. tapeOf flattens an existing Value without an arena, so its entries view that Value's
 * texts and it must outlive the tape. TapeBuilder lets encoders write straight into a tape,
 * copying texts as the parser would read them back. Tapes made withReusedBuffers hand their
 * entries and arena to a thread-local spare when destroyed, for the next such tape on that thread.
 */
#include "core/json_tape.h"

#include <algorithm>
#include <cstring>

#include "core/json_tape_fast.h"
#include "core/utf8.h"

namespace kt::core::json {

// ---- Arena -------------------------------------------------------------------

char* Arena::allocate(std::size_t n) {
  // Whatever room the current block has left is abandoned. The new block is at least next_, which
  // doubles up to 1 MiB: with next_ 4096 and n 10000, the block is 10000 bytes and next_ becomes
  // 8192.
  if (n > left_) {
    const std::size_t size = std::max(n, next_);
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    sizes_.push_back(size);
    cur_ = blocks_.back().get();
    left_ = size;
    next_ = std::min<std::size_t>(next_ * 2, 1 << 20);
  }
  char* p = cur_;
  cur_ += n;
  left_ -= n;
  return p;
}

// Keeps only the largest block and rewinds it; the other blocks are freed and every view handed
// out before becomes invalid.
void Arena::reset() {
  if (blocks_.empty()) return;
  std::size_t largest = 0;
  for (std::size_t i = 1; i < blocks_.size(); ++i) {
    if (sizes_[i] > sizes_[largest]) largest = i;
  }
  std::swap(blocks_[0], blocks_[largest]);
  std::swap(sizes_[0], sizes_[largest]);
  blocks_.resize(1);
  sizes_.resize(1);
  cur_ = blocks_[0].get();
  left_ = sizes_[0];
}

std::string_view Arena::copy(std::string_view s) {
  // An empty text takes no arena space.
  if (s.empty()) return {};
  char* p = allocate(s.size());
  std::memcpy(p, s.data(), s.size());
  return {p, s.size()};
}

// ---- Node --------------------------------------------------------------------

std::string_view Node::typeName() const {
  // Indexed by the type's value, so the order must follow Value::Type's enumerators.
  static constexpr std::string_view names[] = {"null",   "bool",  "number",
                                               "string", "array", "object"};
  return names[static_cast<int>(type())];
}

Value Node::toValue() const {
  switch (type()) {
    case Value::Type::Null: return Value();
    case Value::Type::Bool: return Value(asBool());
    // Numbers keep their literal text, so no digits are lost in the copy.
    case Value::Type::Number: return Value(Number(std::string(asNumber().literal)));
    case Value::Type::String: return Value(std::string(asString()));
    case Value::Type::Array: {
      Array out;
      out.reserve(size());
      forEachElement([&](const Node& e) { out.push_back(e.toValue()); });
      return Value(std::move(out));
    }
    case Value::Type::Object: {
      Members out;
      out.reserve(size());
      forEachMember([&](std::string_view k, const Node& e) {
        out.emplace_back(std::string(k), e.toValue());
      });
      return Value(std::move(out));
    }
  }
  return Value();
}

// ---- Tape --------------------------------------------------------------------

namespace {

// The buffers of the last tape of this thread made withReusedBuffers that
// went, waiting for the next.
struct SpareBuffers {
  std::vector<Tape::Entry> entries;
  std::unique_ptr<Arena> arena;
};
// One spare per thread, so tapes on different threads never share buffers.
thread_local SpareBuffers spare;

}  // namespace

Tape Tape::withArena(std::size_t firstBlock) {
  Tape tape;
  tape.arena_ = std::make_unique<Arena>(firstBlock);
  return tape;
}

Tape Tape::withReusedBuffers(std::size_t textSize) {
  Tape tape;
  tape.reusesBuffers_ = true;
  // The spare entries are always taken; the spare arena only when it reports more room than the
  // text's size, else a new one of textSize + 1 bytes.
  tape.entries_.swap(spare.entries);
  if (spare.arena && spare.arena->room() > textSize) {
    tape.arena_ = std::move(spare.arena);
  } else {
    tape.arena_ = std::make_unique<Arena>(textSize + 1);
  }
  return tape;
}

Tape::~Tape() {
  // A tape moved from has no arena left, and nothing to hand back.
  if (!reusesBuffers_ || !arena_) return;
  // The entries keep their capacity for reuse; the arena rewinds to its largest block.
  entries_.clear();
  arena_->reset();
  // Whichever entry vector has more capacity stays as the spare; the arena always replaces the
  // spare one.
  if (entries_.capacity() >= spare.entries.capacity()) spare.entries.swap(entries_);
  spare.arena = std::move(arena_);
}

// ---- a tape of a Value -------------------------------------------------------

namespace {

// Appends the entries of v and of everything in it; the strings, keys and
// literals are views into v, or copies in arena when there is one.
void appendValue(std::vector<Tape::Entry>& out, const Value& v, Arena* arena) {
  // Without an arena the entries view v's own strings.
  const auto text = [arena](std::string_view s) { return arena ? arena->copy(s) : s; };
  // The container entry is closed only after all its children are appended.
  const auto index = detail::appendEntry(out, static_cast<Tape::Kind>(v.type()));
  switch (v.type()) {
    case Value::Type::Null: break;
    case Value::Type::Bool: out[index].boolValue = v.asBool(); break;
    case Value::Type::Number: out[index].text = text(v.asNumber().literal()); break;
    case Value::Type::String: out[index].text = text(v.asString()); break;
    case Value::Type::Array:
      out[index].count = static_cast<std::uint32_t>(v.asArray().size());
      for (const auto& e : v.asArray()) appendValue(out, e, arena);
      break;
    case Value::Type::Object:
      out[index].count = static_cast<std::uint32_t>(v.asObject().size());
      for (const auto& [k, e] : v.asObject()) {
        // Each member is a key entry followed by the entries of its value.
        detail::appendEntry(out, Tape::Kind::Key, text(k));
        appendValue(out, e, arena);
      }
      break;
  }
  detail::closeEntry(out, index);
}

}  // namespace

Tape tapeOf(const Value& v) {
  Tape tape;
  appendValue(tape.entries_, v, nullptr);
  return tape;
}

Result<Tape> parseTapeSlow(std::string_view text, ParseOptions options) {
  auto parsed = parse(text, options);
  if (!parsed) return std::move(parsed).error();
  // Strings and literals unescaped never take more bytes than the text (a
  // repaired text may: the arena then takes another block).
  Tape tape = Tape::withArena(text.size() + 1);
  appendValue(tape.entries_, *parsed, tape.arena_.get());
  return tape;
}

Result<Tape> parseTape(std::string_view text, ParseOptions options) {
  // Any text the fast parser gives up on, errors included, goes to the full parser, whose errors
  // are returned.
  if (auto fast = parseTapeFast(text, options)) return std::move(*fast);
  return parseTapeSlow(text, options);
}

// ---- TapeBuilder -------------------------------------------------------------

TapeBuilder::TapeBuilder() : tape_(Tape::withArena()) { tape_.entries_.reserve(64); }

std::uint32_t TapeBuilder::add(Tape::Kind kind, std::string_view text, bool boolValue) {
  if (!openContainers_.empty()) {
    auto& parent = tape_.entries_[openContainers_.back()];
    // A container's count grows by one for each array element or each object key, not for object
    // values, matching the counts appendValue sets.
    if (parent.kind == Tape::Kind::Array || kind == Tape::Kind::Key) ++parent.count;
  }
  return detail::appendEntry(tape_.entries_, kind, text, boolValue);
}

void TapeBuilder::open(Tape::Kind kind) {
  // The parser takes kMaxDepth containers inside one another and no more.
  if (openContainers_.size() >= kMaxDepth) tooDeep_ = true;
  openContainers_.push_back(add(kind));
}

void TapeBuilder::close() {
  // Needs an open container: calls must pair with beginObject or beginArray.
  detail::closeEntry(tape_.entries_, openContainers_.back());
  openContainers_.pop_back();
}

void TapeBuilder::beginObject() { open(Tape::Kind::Object); }
void TapeBuilder::endObject() { close(); }
void TapeBuilder::beginArray() { open(Tape::Kind::Array); }
void TapeBuilder::endArray() { close(); }

namespace {

bool isASCII(std::string_view s) {
  std::size_t i = 0;
  // Eight bytes at a time: any byte with its high bit set means non-ASCII.
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, s.data() + i, sizeof word);
    if ((word & 0x8080808080808080ULL) != 0) return false;
  }
  for (; i < s.size(); ++i) {
    if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
  }
  return true;
}

// A copy of s as the writer puts it and the parser reads it back: each
// invalid UTF-8 byte becomes U+FFFD.
std::string_view copyAsReadBack(Arena& arena, std::string_view s) {
  // ASCII or valid UTF-8 is copied unchanged; only text with invalid bytes is rewritten.
  if (isASCII(s) || firstInvalidUTF8(s) == std::string_view::npos) return arena.copy(s);
  return arena.copy(replaceInvalidUTF8(s));
}

}  // namespace

void TapeBuilder::key(std::string_view k) {
  add(Tape::Kind::Key, copyAsReadBack(*tape_.arena_, k));
}
void TapeBuilder::string(std::string_view s) {
  add(Tape::Kind::String, copyAsReadBack(*tape_.arena_, s));
}
void TapeBuilder::literal(std::string_view number) {
  add(Tape::Kind::Number, tape_.arena_->copy(parsedLiteral(number)));
}
void TapeBuilder::boolean(bool b) { add(Tape::Kind::Bool, {}, b); }
void TapeBuilder::null() { add(Tape::Kind::Null); }

Result<Tape> TapeBuilder::finish() && {
  // A writer failure is reported first, then depth, then a builder that was given no value at all.
  if (failed()) return Error(failure());
  if (tooDeep_) return Error("invalid JSON: exceeded max nesting depth");
  if (tape_.entries_.empty()) return Error("unexpected end of JSON input");
  return std::move(tape_);
}

}  // namespace kt::core::json
