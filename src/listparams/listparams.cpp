/*
 * Converts --sort and --filter texts into the keyed query form, and reads that form back into list
 * parameters. parseFilter splits one filter text using kOperators. Parse numbers each filter by
 * its command-line position and writes field, op and value keys under "filters[i]".
 * filtersFromValues groups those keys back by position and sorts the groups numerically, and
 * listParamsFromValues adds page, page size and ordering. Nothing is kept between calls.
 */
#include "listparams/listparams.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

#include "core/text.h"
#include "identity/identity.h"

namespace kt::listparams {
namespace {

namespace json = core::json;

// Operator prefixes after the ":" of "field:op=value", in the order they are
// tried: longer prefixes before the ones they begin with.
constexpr std::pair<std::string_view, std::string_view> kOperators[] = {
    {"not_in=", "not_in"}, {"in=", "in"}, {"ilike=", "ilike"}, {">=", ">="}, {"<=", "<="},
    {"!=", "!="},          {"==", "=="},  {">", ">"},          {"<", "<"},
};

bool isListOperator(std::string_view op) {
  return op == "in" || op == "not_in";
}

// A decimal integer, or 0 when the text is not one.
std::int64_t atoiOrZero(std::string_view s) {
  // A leading "+" is dropped because from_chars does not accept one, while "-" is kept. "+12"
  // gives 12, but "12x", an empty text and a number too large for int64 all give 0.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  std::int64_t v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return 0;
  return v;
}

std::string firstValue(const Values& values, const std::string& key) {
  auto it = values.find(key);
  // A key that is present with no values reads as absent.
  if (it == values.end() || it->second.empty()) return "";
  return it->second.front();
}

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

ParsedFilter parseFilter(std::string_view text) {
  // A colon after the first character commits to the op form: "score:>=5" gives score, ">=", "5",
  // while "score:~5" and "a=b:c" match no operator and give the empty result without trying the
  // "=" form.
  if (auto colon = text.find(':'); colon != std::string_view::npos && colon > 0) {
    std::string_view rest = text.substr(colon + 1);
    for (const auto& [prefix, op] : kOperators) {
      if (rest.starts_with(prefix)) {
        return {std::string(text.substr(0, colon)), std::string(op),
                std::string(rest.substr(prefix.size()))};
      }
    }
    return {};
  }
  // A text that starts with ":" skips the op form, so ":x=1" gives the field ":x" with "==".
  if (auto eq = text.find('='); eq != std::string_view::npos && eq > 0) {
    return {std::string(text.substr(0, eq)), "==", std::string(text.substr(eq + 1))};
  }
  return {};
}

Values Parse(std::string_view sort, const std::vector<std::string>& filters,
             std::vector<std::string>* dropped) {
  Values out;
  if (!sort.empty()) {
    // A leading "-" means descending: "-name" gives order_by[] "name" with "desc".
    if (sort.front() == '-') {
      out["order_by[]"] = {std::string(sort.substr(1))};
      out["order_directions[]"] = {"desc"};
    } else {
      out["order_by[]"] = {std::string(sort)};
      out["order_directions[]"] = {"asc"};
    }
  }
  // The position is the index in filters, dropped ones included, so positions can have gaps such
  // as filters[0] followed by filters[2].
  for (std::size_t i = 0; i < filters.size(); ++i) {
    ParsedFilter f = parseFilter(filters[i]);
    if (f.field.empty()) {
      if (dropped != nullptr) dropped->push_back(filters[i]);
      continue;
    }
    // The date shorthands overwrite the operator as well as the field, whatever operator was
    // written.
    if (f.field == "entry_date_from") {
      f.field = "entry_date";
      f.op = ">=";
    } else if (f.field == "entry_date_to") {
      f.field = "entry_date";
      f.op = "<=";
    }
    // Role names go out in the canonical form the platform stores.
    const bool roles = f.field == "roles";
    const std::string prefix = "filters[" + std::to_string(i) + "]";
    out[prefix + "[field]"] = {f.field};
    out[prefix + "[op]"] = {f.op};
    if (isListOperator(f.op)) {
      std::vector<std::string> items;
      std::string_view rest = f.value;
      // Splits on every comma and trims each piece; empty pieces are kept, so "a,,b" sends three
      // items.
      for (;;) {
        auto comma = rest.find(',');
        std::string item(core::trimSpace(rest.substr(0, comma)));
        items.push_back(roles ? identity::CanonicalRole(item) : std::move(item));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
      }
      out[prefix + "[value][]"] = std::move(items);
    } else {
      // Roles are made canonical for a single value too: "roles=People-Operations" sends
      // "people_operations".
      out[prefix + "[value]"] = {roles ? identity::CanonicalRole(f.value) : f.value};
    }
  }
  return out;
}

std::vector<api::Filter> filtersFromValues(const Values& values) {
  struct Group {
    std::string name;
    api::Filter filter;
  };
  std::vector<Group> groups;
  // Returns the filter for a position name, creating it the first time the name is seen; groups
  // keep first-seen order, which is the map's text order.
  auto groupFor = [&](std::string_view name) -> api::Filter& {
    for (auto& g : groups) {
      if (g.name == name) return g.filter;
    }
    groups.push_back({std::string(name), {}});
    return groups.back().filter;
  };

  constexpr std::string_view kPrefix = "filters[";
  for (const auto& [key, list] : values) {
    std::string_view k = key;
    if (!k.starts_with(kPrefix)) continue;
    // The position is the text between "filters[" and the next "]"; a key without that "]" is
    // skipped.
    auto close = k.find(']', kPrefix.size());
    if (close == std::string_view::npos) continue;
    api::Filter& f = groupFor(k.substr(kPrefix.size(), close - kPrefix.size()));
    const std::string first = list.empty() ? "" : list.front();
    // The key's suffix picks which part of the filter to set; a key with any other suffix only
    // creates the group.
    if (endsWith(k, "[field]")) {
      f.Field = first;
    } else if (endsWith(k, "[op]")) {
      f.Op = first;
    } else if (endsWith(k, "[value][]")) {
      // A list value becomes a JSON array of strings, and a single value becomes a JSON string.
      json::Array items;
      for (const auto& item : list) items.emplace_back(item);
      f.Value = json::Value(std::move(items));
    } else if (endsWith(k, "[value]")) {
      f.Value = json::Value(first);
    }
  }

  // Positions compare as numbers, so filter 10 follows filter 9.
  std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
    // The map orders keys as text, so "10" would come before "2"; non-numeric positions count as 0
    // and, because the sort is stable, keep their first-seen order.
    return atoiOrZero(a.name) < atoiOrZero(b.name);
  });
  std::vector<api::Filter> out;
  for (auto& g : groups) {
    if (g.filter.Field.empty()) continue;
    if (g.filter.Op.empty()) g.filter.Op = "==";
    out.push_back(std::move(g.filter));
  }
  return out;
}

api::ListParams listParamsFromValues(const Values& values) {
  api::ListParams p;
  p.Page = atoiOrZero(firstValue(values, "page"));
  p.PageSize = atoiOrZero(firstValue(values, "page_size"));
  // The bracketed key is read first and the plain one is appended after it, so values under both
  // spellings add up.
  for (const char* key : {"order_by[]", "order_by"}) {
    if (auto it = values.find(key); it != values.end()) {
      p.OrderBy.insert(p.OrderBy.end(), it->second.begin(), it->second.end());
    }
  }
  for (const char* key : {"order_directions[]", "order_directions"}) {
    if (auto it = values.find(key); it != values.end()) {
      p.OrderDirections.insert(p.OrderDirections.end(), it->second.begin(), it->second.end());
    }
  }
  p.Filters = filtersFromValues(values);
  return p;
}

}  // namespace kt::listparams
