#pragma once
// Records and their JSON form: decoding, encoding and converting one record
// into another. A record declares its members once and, beside
// them, one field table: each field's JSON key, the member it lives in and
// whether it is left out when empty, in the order the keys are written. One
// generic reader and one generic writer serve every record.
//
//   struct Pagination {
//     std::int64_t Page = 0;
//     std::optional<std::int64_t> PageNext;
//     static const json::Fields& jsonFields();
//   };
//   const json::Fields& Pagination::jsonFields() {
//     static const json::Fields f = json::fields(
//         json::field<&Pagination::Page>("page", json::omitEmpty),
//         json::field<&Pagination::PageNext>("page_next", json::omitEmpty));
//     return f;
//   }
//
// Member kinds: std::string, bool, integers, double, json::Value (any JSON; null
// when absent), json::Object (free-form object), json::Raw (raw JSON text),
// records, std::vector, std::map<std::string, T>, std::optional (null when
// absent) and std::shared_ptr (recursive records). A type with static
// readJSON/writeJSON members brings its own reader and writer.
//
// Reading: each key goes to the field with exactly that key, else to the first
// whose key matches ignoring ASCII case; unknown keys are ignored; null or a
// missing key leaves the zero value; an integer takes only a whole-number
// literal. A value of the wrong kind is skipped and the rest is still read; the
// first such error is returned.
//
// Writing: keys in table order; an omit-when-empty field is left out when it is
// false, 0, "", an empty list or map, or absent. An absent optional that is not
// left out is written as null.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/json_tape.h"
#include "core/json_value.h"
#include "core/json_writer.h"

namespace kt::core::json {

// Raw JSON kept as the text it arrived as. Written back as that JSON value
// (empty text is written as null).
struct Raw {
  std::string text;
  friend bool operator==(const Raw&, const Raw&) = default;
};

// A free-form JSON object: keys to arbitrary values. Written with sorted keys.
struct Object {
  Members members;
  bool empty() const { return members.empty(); }
  const Value* get(std::string_view key) const;
  friend bool operator==(const Object&, const Object&) = default;
};

class ReadContext {
 public:
  // Records the first mismatch between a JSON value and the member it was read into.
  void mismatch(const Node& got, std::string_view want);
  void fail(std::string message);
  void push(std::string_view key) { path_.push_back(key); }
  void pop() { path_.pop_back(); }
  std::string path() const;
  bool failed() const { return error_.has_value(); }
  const std::optional<Error>& error() const { return error_; }

 private:
  std::vector<std::string_view> path_;
  std::optional<Error> error_;
};

enum Omit { keepEmpty = 0, omitEmpty = 1 };

struct FieldInfo {
  std::string_view key;
  bool omitEmpty = false;
  void (*read)(void* record, const Node& v, ReadContext& ctx) = nullptr;
  void (*write)(const void* record, Sink& w) = nullptr;
  bool (*isEmpty)(const void* record) = nullptr;
  // For a field of an embedded record: finds the embedded record inside the outer one.
  void* (*locate)(void* outer) = nullptr;
};

class Fields {
 public:
  Fields() = default;
  explicit Fields(std::vector<FieldInfo> list);
  const std::vector<FieldInfo>& list() const { return list_; }
  // The field for a JSON key: exact match first, else the first in the list
  // that matches ignoring ASCII case.
  const FieldInfo* find(std::string_view key) const;

 private:
  std::vector<FieldInfo> list_;
  // The positions in list_ of the fields with keys of each length, in list
  // order: only a key of the same length can match, exactly or ignoring case.
  std::vector<std::vector<std::uint16_t>> byLength_;
};

template <class T>
concept Record = requires { { T::jsonFields() } -> std::same_as<const Fields&>; };

template <class T>
concept CustomJSON = requires(const Node& v, T& t, const T& ct, ReadContext& ctx, Sink& w) {
  T::readJSON(v, t, ctx);
  T::writeJSON(ct, w);
};

template <class T>
struct Codec;

// ---- scalar and container codecs -------------------------------------------

template <>
struct Codec<std::string> {
  // Defined once, out of line: the hottest reader of every record, kept from
  // being copied into the code of each record type.
  static void read(const Node& v, std::string& out, ReadContext& ctx);
  static void write(const std::string& s, Sink& w) { w.string(s); }
  static bool isEmpty(const std::string& s) { return s.empty(); }
};

template <>
struct Codec<bool> {
  static void read(const Node& v, bool& out, ReadContext& ctx) {
    if (v.isNull()) return;
    if (!v.isBool()) return ctx.mismatch(v, "bool");
    out = v.asBool();
  }
  static void write(bool b, Sink& w) { w.boolean(b); }
  static bool isEmpty(bool b) { return !b; }
};

template <std::integral T>
  requires(!std::same_as<T, bool>)
struct Codec<T> {
  static void read(const Node& v, T& out, ReadContext& ctx) {
    if (v.isNull()) return;
    if (!v.isNumber() || !v.asNumber().isInteger()) return ctx.mismatch(v, "integer");
    const std::string_view lit = v.asNumber().literal;
    T value{};
    auto [ptr, ec] = std::from_chars(lit.data(), lit.data() + lit.size(), value);
    if (ec != std::errc() || ptr != lit.data() + lit.size()) return ctx.mismatch(v, "integer");
    out = value;
  }
  static void write(T i, Sink& w) { w.integer(static_cast<std::int64_t>(i)); }
  static bool isEmpty(T i) { return i == 0; }
};

template <>
struct Codec<double> {
  static void read(const Node& v, double& out, ReadContext& ctx) {
    if (v.isNull()) return;
    if (!v.isNumber()) return ctx.mismatch(v, "number");
    const double d = v.asNumber().toDouble();
    if (!std::isfinite(d)) return ctx.mismatch(v, "number");
    out = d;
  }
  static void write(double d, Sink& w) { w.number(d); }
  static bool isEmpty(double d) { return d == 0; }
};

template <>
struct Codec<Value> {
  static void read(const Node& v, Value& out, ReadContext&) { out = v.toValue(); }
  static void write(const Value& v, Sink& w) { w.value(v); }
  static bool isEmpty(const Value& v) { return v.isNull(); }
};

template <>
struct Codec<Object> {
  static void read(const Node& v, Object& out, ReadContext& ctx) {
    if (v.isNull()) return;
    if (!v.isObject()) return ctx.mismatch(v, "object");
    out.members = std::move(v.toValue().asObject());
  }
  static void write(const Object& o, Sink& w) { w.sortedObject(o.members); }
  static bool isEmpty(const Object& o) { return o.empty(); }
};

template <>
struct Codec<Raw> {
  static void read(const Node& v, Raw& out, ReadContext& ctx);
  static void write(const Raw& r, Sink& w);
  static bool isEmpty(const Raw& r) { return r.text.empty(); }
};

template <class T>
struct Codec<std::optional<T>> {
  static void read(const Node& v, std::optional<T>& out, ReadContext& ctx) {
    if (v.isNull()) {
      out.reset();
      return;
    }
    T value{};
    Codec<T>::read(v, value, ctx);
    out = std::move(value);
  }
  static void write(const std::optional<T>& o, Sink& w) {
    if (!o) return w.null();
    Codec<T>::write(*o, w);
  }
  // An optional list or map counts as empty when it is absent or has no entries;
  // any other optional only when it is absent (a present 0 or "" is sent).
  static bool isEmpty(const std::optional<T>& o) {
    if (!o) return true;
    if constexpr (!std::is_same_v<T, std::string> && requires { o->empty(); }) return o->empty();
    return false;
  }
};

template <class T>
struct Codec<std::shared_ptr<T>> {
  static void read(const Node& v, std::shared_ptr<T>& out, ReadContext& ctx) {
    if (v.isNull()) {
      out.reset();
      return;
    }
    auto value = std::make_shared<T>();
    Codec<T>::read(v, *value, ctx);
    out = std::move(value);
  }
  static void write(const std::shared_ptr<T>& p, Sink& w) {
    if (!p) return w.null();
    Codec<T>::write(*p, w);
  }
  static bool isEmpty(const std::shared_ptr<T>& p) { return !p; }
};

template <class T>
struct Codec<std::vector<T>> {
  static void read(const Node& v, std::vector<T>& out, ReadContext& ctx) {
    if (v.isNull()) return;
    if (!v.isArray()) return ctx.mismatch(v, "array");
    out.clear();
    out.reserve(v.size());
    v.forEachElement([&](const Node& e) {
      out.emplace_back();
      Codec<T>::read(e, out.back(), ctx);
    });
  }
  static void write(const std::vector<T>& list, Sink& w) {
    w.beginArray();
    for (const auto& e : list) Codec<T>::write(e, w);
    w.endArray();
  }
  static bool isEmpty(const std::vector<T>& list) { return list.empty(); }
};

template <class T>
struct Codec<std::map<std::string, T>> {
  static void read(const Node& v, std::map<std::string, T>& out, ReadContext& ctx) {
    if (v.isNull()) return;
    if (!v.isObject()) return ctx.mismatch(v, "object");
    v.forEachMember([&](std::string_view k, const Node& e) {
      ctx.push(k);
      T value{};
      Codec<T>::read(e, value, ctx);
      out[std::string(k)] = std::move(value);
      ctx.pop();
    });
  }
  static void write(const std::map<std::string, T>& m, Sink& w) {
    w.beginObject();
    for (const auto& [k, e] : m) {
      w.key(k);
      Codec<T>::write(e, w);
    }
    w.endObject();
  }
  static bool isEmpty(const std::map<std::string, T>& m) { return m.empty(); }
};

// ---- records ----------------------------------------------------------------

void readRecord(const Fields& fields, void* record, const Node& v, ReadContext& ctx);
void writeRecord(const Fields& fields, const void* record, Sink& w);

template <Record T>
struct Codec<T> {
  static void read(const Node& v, T& out, ReadContext& ctx) {
    readRecord(T::jsonFields(), &out, v, ctx);
  }
  static void write(const T& r, Sink& w) { writeRecord(T::jsonFields(), &r, w); }
  static bool isEmpty(const T&) { return false; }
};

template <CustomJSON T>
  requires(!Record<T>)
struct Codec<T> {
  static void read(const Node& v, T& out, ReadContext& ctx) { T::readJSON(v, out, ctx); }
  static void write(const T& t, Sink& w) { T::writeJSON(t, w); }
  static bool isEmpty(const T& t) {
    if constexpr (requires { T::isEmptyJSON(t); }) return T::isEmptyJSON(t);
    return false;
  }
};

// ---- field tables -----------------------------------------------------------

namespace detail {
template <class>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
  using Class = C;
  using Type = T;
};
}  // namespace detail

// The field of member M under a JSON key.
template <auto M>
FieldInfo field(std::string_view key, Omit omit = keepEmpty) {
  using C = typename detail::MemberOf<decltype(M)>::Class;
  using T = typename detail::MemberOf<decltype(M)>::Type;
  FieldInfo f;
  f.key = key;
  f.omitEmpty = omit == omitEmpty;
  f.read = [](void* r, const Node& v, ReadContext& ctx) {
    Codec<T>::read(v, static_cast<C*>(r)->*M, ctx);
  };
  f.write = [](const void* r, Sink& w) { Codec<T>::write(static_cast<const C*>(r)->*M, w); };
  f.isEmpty = [](const void* r) { return Codec<T>::isEmpty(static_cast<const C*>(r)->*M); };
  return f;
}

// The fields of the record in member M, written and read at the outer record's
// own level (an embedded record, never a nested object).
template <auto M>
std::vector<FieldInfo> embed() {
  using C = typename detail::MemberOf<decltype(M)>::Class;
  using T = typename detail::MemberOf<decltype(M)>::Type;
  static_assert(Record<T>);
  std::vector<FieldInfo> out = T::jsonFields().list();
  for (auto& f : out) {
    f.locate = [](void* outer) -> void* { return &(static_cast<C*>(outer)->*M); };
  }
  return out;
}

namespace detail {
inline void append(std::vector<FieldInfo>& out, FieldInfo f) { out.push_back(f); }
inline void append(std::vector<FieldInfo>& out, const std::vector<FieldInfo>& fs) {
  out.insert(out.end(), fs.begin(), fs.end());
}
}  // namespace detail

template <class... F>
Fields fields(F&&... f) {
  std::vector<FieldInfo> out;
  (detail::append(out, std::forward<F>(f)), ...);
  return Fields(std::move(out));
}

// ---- whole documents --------------------------------------------------------

// Reads a value of a tape into out; returns the first mismatch, if any, with
// out filled as far as it could be.
template <class T>
Status fromNode(const Node& v, T& out) {
  ReadContext ctx;
  Codec<T>::read(v, out, ctx);
  if (ctx.error()) return *ctx.error();
  return {};
}

// fromNode of a parsed value.
template <class T>
Status fromValue(const Value& v, T& out) {
  return fromNode(tapeOf(v).root(), out);
}

template <class T>
Status decode(std::string_view text, T& out, ParseOptions options = {}) {
  auto tape = parseTape(text, options);
  if (!tape) return std::move(tape).error();
  return fromNode(tape->root(), out);
}

template <class T>
Result<std::string> encode(const T& v, bool indent = false) {
  Writer w(indent);
  Codec<T>::write(v, w);
  return std::move(w).finish();
}

// ---- record to record -------------------------------------------------------

// Fills target from source as if source were encoded and target decoded from
// that text, without the text: source is written to a TapeBuilder, which keeps
// every rule of the text road, and target read from the tape. On a value that
// does not fit, target is still filled as far as it converts and the first
// error is returned behind writing (source has no JSON form: a NaN, raw JSON
// that does not parse) or behind reading (the text would not parse back, or a
// value does not fit its member).
template <class Source, class Target>
Status convert(const Source& source, Target& target, std::string_view writing,
               std::string_view reading) {
  TapeBuilder builder;
  Codec<Source>::write(source, builder);
  if (builder.failed()) return wrap(writing, Error(builder.failure()));
  auto tape = std::move(builder).finish();
  if (!tape) return wrap(reading, std::move(tape).error());
  if (auto st = fromNode(tape->root(), target); !st) return wrap(reading, std::move(st).error());
  return {};
}

// An API record (or a list of them) converted into a display record (or a
// list of them). Fails with "marshaling API data: ..." or "parsing API data:
// ...".
template <class Source, class Target>
Status transcode(const Source& source, Target& target) {
  return convert(source, target, "marshaling API data", "parsing API data");
}

}  // namespace kt::core::json
