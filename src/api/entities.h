#pragma once
// StringFloat: a number the platform may also send as a string holding a number.
#include "core/json_record.h"

namespace kt::api {

struct StringFloat {
  double value = 0;

  // A JSON number, or a string holding one ("3.5"); null reads as 0. A string
  // that is not a finite number fails with "cannot parse %q as float: ...",
  // any other kind with "cannot unmarshal %s as float".
  static void readJSON(const core::json::Node& v, StringFloat& out, core::json::ReadContext& ctx);
  // Written as a plain JSON number.
  static void writeJSON(const StringFloat& f, core::json::Sink& w) { w.number(f.value); }
  static bool isEmptyJSON(const StringFloat& f) { return f.value == 0; }
  friend bool operator==(const StringFloat&, const StringFloat&) = default;
};

}  // namespace kt::api
