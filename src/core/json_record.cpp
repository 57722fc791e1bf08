/*
 * Out-of-line parts of the record codecs: key lookup in field tables, the read context that keeps
 * the first decoding error with its dotted path, and the generic record reader and writer that
 * each Record's Codec calls. readRecord sends each JSON member through Fields::find to that
 * field's read function, pushing the field's key so that a mismatch inside nested records names
 * the whole path; writeRecord walks the table in order.
 */
#include "core/json_record.h"

#include <fmt/format.h>

#include "core/ascii.h"

namespace kt::core::json {

const Value* Object::get(std::string_view key) const {
  const Value* found = nullptr;
  // No break: with a duplicated key the last member wins.
  for (const auto& [k, v] : members) {
    if (k == key) found = &v;
  }
  return found;
}

std::string ReadContext::path() const {
  std::string p;
  for (auto k : path_) {
    if (!p.empty()) p.push_back('.');
    p.append(k);
  }
  return p;
}

// Keeps only the first error. Reading 1.5 into field "page" gives "json: cannot unmarshal number
// 1.5 into field page of type integer"; at the root the place is "value".
void ReadContext::mismatch(const Node& got, std::string_view want) {
  if (error_) return;
  std::string what(got.typeName());
  if (got.isNumber()) {
    what += ' ';
    what += got.asNumber().literal;
  }
  const std::string where = path_.empty() ? "value" : "field " + path();
  error_ = Error(fmt::format("json: cannot unmarshal {} into {} of type {}", what, where, want));
}

void ReadContext::fail(std::string message) {
  if (!error_) error_ = Error(std::move(message));
}

Fields::Fields(std::vector<FieldInfo> list) : list_(std::move(list)) {
  for (std::size_t i = 0; i < list_.size(); ++i) {
    const std::size_t n = list_[i].key.size();
    if (byLength_.size() <= n) byLength_.resize(n + 1);
    byLength_[n].push_back(static_cast<std::uint16_t>(i));
  }
}

// A key longer than every field finds nothing. The exact pass runs first so an exact match beats
// an earlier case-insensitive one.
const FieldInfo* Fields::find(std::string_view key) const {
  if (key.size() >= byLength_.size()) return nullptr;
  const auto& sameLength = byLength_[key.size()];
  for (const std::uint16_t i : sameLength) {
    if (list_[i].key == key) return &list_[i];
  }
  for (const std::uint16_t i : sameLength) {
    if (equalFoldASCII(list_[i].key, key)) return &list_[i];
  }
  return nullptr;
}

void Codec<std::string>::read(const Node& v, std::string& out, ReadContext& ctx) {
  if (v.isNull()) return;
  if (!v.isString()) return ctx.mismatch(v, "string");
  out.assign(v.asString());
}

void readRecord(const Fields& fields, void* record, const Node& v, ReadContext& ctx) {
  if (v.isNull()) return;
  if (!v.isObject()) return ctx.mismatch(v, "object");
  // Unknown keys are skipped; the path records the table's key, not the JSON key as spelled.
  v.forEachMember([&](std::string_view k, const Node& e) {
    const FieldInfo* f = fields.find(k);
    if (f == nullptr) return;
    ctx.push(f->key);
    f->read(f->locate ? f->locate(record) : record, e, ctx);
    ctx.pop();
  });
}

void writeRecord(const Fields& fields, const void* record, Sink& w) {
  w.beginObject();
  for (const auto& f : fields.list()) {
    // locate takes a non-const pointer; the record is only read here.
    const void* r = f.locate ? f.locate(const_cast<void*>(record)) : record;
    if (f.omitEmpty && f.isEmpty(r)) continue;
    w.key(f.key);
    f.write(r, w);
  }
  w.endObject();
}

void Codec<Raw>::read(const Node& v, Raw& out, ReadContext& ctx) {
  // Kept as the value's compact JSON text: members in their order, numbers
  // with their exact digits.
  Writer w;
  w.verbatim(v.toValue());
  auto text = std::move(w).finish();
  // A failed re-serialisation is recorded and out is left unchanged.
  if (!text) return ctx.fail(text.error().message());
  out.text = std::move(*text);
}

void Codec<Raw>::write(const Raw& r, Sink& w) {
  // Empty text writes null; text that does not parse records a writer failure and still writes
  // null so the output stays well-formed.
  if (r.text.empty()) return w.null();
  auto parsed = parse(r.text);
  if (!parsed) {
    w.fail("json: invalid raw JSON: " + parsed.error().message());
    return w.null();
  }
  w.verbatim(*parsed);
}

}  // namespace kt::core::json
