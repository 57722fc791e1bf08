#pragma once
// --sort and --filter: turned first into a keyed form of texts (the shape of a
// list request's query keys, "filters[0][field]" and so on) and from there into
// the list parameters of a list request.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "api/common.h"

namespace kt::listparams {

// Key → values. Keys carry no order among themselves; the filter position is in
// the key ("filters[3][op]").
using Values = std::map<std::string, std::vector<std::string>>;

struct ParsedFilter {
  std::string field;
  std::string op;
  std::string value;
};

// Reads "field=value" or "field:op=value". A text that fits neither form gives
// three empty texts.
ParsedFilter parseFilter(std::string_view text);

// The keyed form of a sort text and filter texts (in command-line order). Never
// fails; filters it cannot read are left out and, when dropped is given, appended
// to it so the caller can say so.
Values Parse(std::string_view sort, const std::vector<std::string>& filters,
             std::vector<std::string>* dropped = nullptr);

// The filters of the keyed form in the order of their positions; a filter
// without a field is left out, one without an operator compares with "==".
std::vector<api::Filter> filtersFromValues(const Values& values);

// The list parameters of the keyed form. Never fails: unreadable page numbers
// count as 0.
api::ListParams listParamsFromValues(const Values& values);

}  // namespace kt::listparams
