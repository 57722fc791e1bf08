#pragma once
// The text road of a record conversion: source written as JSON text and target
// read from that text. The oracle that core::json::transcode (which lays the
// record out on a tape instead) is held to, word for word.
#include "core/json_record.h"
#include "core/result.h"

namespace kt::testing {

template <class Source, class Target>
Status transcodeThroughText(const Source& source, Target& target) {
  auto text = core::json::encode(source);
  if (!text) return wrap("marshaling API data", std::move(text).error());
  if (auto st = core::json::decode(*text, target); !st) {
    return wrap("parsing API data", std::move(st).error());
  }
  return {};
}

}  // namespace kt::testing
