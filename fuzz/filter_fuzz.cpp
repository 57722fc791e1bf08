// The --sort and --filter readers on any texts: the first line is the sort,
// every further line one --filter value. Never fails, and every filter kept
// becomes a request record that can be sent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_record.h"
#include "listparams/listparams.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto first = text.find('\n');
  const std::string_view sort = text.substr(0, first);
  std::vector<std::string> filters;
  text = first == std::string_view::npos ? std::string_view() : text.substr(first + 1);
  while (!text.empty()) {
    const auto nl = text.find('\n');
    filters.emplace_back(text.substr(0, nl));
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
  }
  for (const auto& f : filters) (void)kt::listparams::parseFilter(f);
  std::vector<std::string> dropped;
  const auto values = kt::listparams::Parse(sort, filters, &dropped);
  if (dropped.size() > filters.size()) std::abort();
  const auto params = kt::listparams::listParamsFromValues(values);
  (void)kt::listparams::filtersFromValues(values);
  (void)kt::core::json::encode(params);
  return 0;
}
