// The fast road to a tape: simdjson's On-Demand parser walks the document and
// every value is laid out as it is met. It takes only what it can read exactly
// as the Value parser would; on anything else (an error of any kind, invalid
// UTF-8, a string holding a surrogate, a number the Value parser refuses,
// nesting near the limit, a document that is not an object or an array) it
// gives up and the Value parser reads the document instead.
#define SIMDJSON_EXCEPTIONS 0
#include <simdjson.h>

#include <string>
#include <utility>

#include "core/json_tape_fast.h"

namespace kt::core::json {

namespace od = simdjson::ondemand;

namespace {

// Text the Value parser reads exactly as simdjson does: no UTF-8 form of a
// surrogate, which only a lone \u escape can give (the Value parser refuses
// those). Raw control characters never get here: simdjson refuses them too.
bool plainText(std::string_view s) {
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if (static_cast<unsigned char>(s[i]) == 0xED && static_cast<unsigned char>(s[i + 1]) >= 0xA0) {
      return false;
    }
  }
  return true;
}

std::string_view trimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' ||
                        s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

}  // namespace

class FastReader {
 public:
  // Strings unescaped and literals never take more bytes than the text, so
  // the arena of a tape withReusedBuffers(textSize) takes them all.
  FastReader(Tape& tape, std::size_t textSize) : tape_(tape) {
    tape_.entries_.reserve(textSize / 12 + 16);
  }

  bool read(od::value v, std::size_t depth) {
    od::json_type type;
    if (v.type().get(type)) return false;
    switch (type) {
      case od::json_type::array: {
        od::array a;
        if (v.get_array().get(a)) return false;
        return readArray(a, depth);
      }
      case od::json_type::object: {
        od::object o;
        if (v.get_object().get(o)) return false;
        return readObject(o, depth);
      }
      case od::json_type::number: {
        const std::string_view lit = trimRight(v.raw_json_token());
        if (!readsAsNumber(lit)) return false;
        add(Tape::Kind::Number, tape_.arena_->copy(parsedLiteral(lit)));
        return true;
      }
      case od::json_type::string: {
        std::string_view s;
        if (v.get_string().get(s) || !plainText(s)) return false;
        add(Tape::Kind::String, tape_.arena_->copy(s));
        return true;
      }
      case od::json_type::boolean: {
        bool b = false;
        if (v.get_bool().get(b)) return false;
        add(Tape::Kind::Bool, {}, b);
        return true;
      }
      case od::json_type::null: {
        bool null = false;
        if (v.is_null().get(null) || !null) return false;
        add(Tape::Kind::Null);
        return true;
      }
    }
    return false;
  }

  bool readArray(od::array a, std::size_t depth) {
    if (depth >= kMaxDepth - 1) return false;
    const auto index = open(Tape::Kind::Array);
    std::uint32_t count = 0;
    for (auto element : a) {
      od::value e;
      if (std::move(element).get(e) || !read(e, depth + 1)) return false;
      ++count;
    }
    close(index, count);
    return true;
  }

  bool readObject(od::object o, std::size_t depth) {
    if (depth >= kMaxDepth - 1) return false;
    const auto index = open(Tape::Kind::Object);
    std::uint32_t count = 0;
    for (auto member : o) {
      od::field f;
      std::string_view key;
      if (std::move(member).get(f) || f.unescaped_key().get(key) || !plainText(key)) return false;
      add(Tape::Kind::Key, tape_.arena_->copy(key));
      if (!read(f.value(), depth + 1)) return false;
      ++count;
    }
    close(index, count);
    return true;
  }

 private:
  void add(Tape::Kind kind, std::string_view text = {}, bool boolValue = false) {
    detail::appendEntry(tape_.entries_, kind, text, boolValue);
  }
  std::uint32_t open(Tape::Kind kind) { return detail::appendEntry(tape_.entries_, kind); }
  void close(std::uint32_t index, std::uint32_t count) {
    tape_.entries_[index].count = count;
    detail::closeEntry(tape_.entries_, index);
  }

  Tape& tape_;
};

std::optional<Tape> parseTapeFast(std::string_view text, ParseOptions options) {
  // A byte-order mark and documents that are a bare scalar are the Value
  // parser's to judge.
  const auto start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos || (text[start] != '{' && text[start] != '[')) {
    return std::nullopt;
  }
  thread_local od::parser parser;
  // The text with the zeroed padding simdjson reads past the end, in a buffer
  // kept from one document to the next.
  thread_local std::string padded;
  // Reserved first: appending the padding to a copy of exactly the text's size
  // would double the buffer.
  padded.reserve(text.size() + simdjson::SIMDJSON_PADDING);
  padded.assign(text);
  padded.append(simdjson::SIMDJSON_PADDING, '\0');
  od::document doc;
  if (parser.iterate(simdjson::padded_string_view(padded.data(), text.size(), padded.size()))
          .get(doc)) {
    return std::nullopt;
  }

  Tape tape = Tape::withReusedBuffers(text.size());
  FastReader reader(tape, text.size());
  bool ok = false;
  if (text[start] == '{') {
    od::object o;
    ok = !doc.get_object().get(o) && reader.readObject(o, 0);
  } else {
    od::array a;
    ok = !doc.get_array().get(a) && reader.readArray(a, 0);
  }
  if (!ok) return std::nullopt;
  if (!options.allowTrailing) {
    // Past the last token the document has no location left.
    const char* after = nullptr;
    if (doc.current_location().get(after) != simdjson::OUT_OF_BOUNDS) return std::nullopt;
  }
  return tape;
}

}  // namespace kt::core::json
