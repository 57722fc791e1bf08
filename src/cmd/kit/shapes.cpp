#include "cmd/kit/shapes.h"

namespace kt::cmd {

api::ListParams listParams(const RunContext& r) {
  return listParams(r, r.rt.filterFlags);
}

api::ListParams listParams(const RunContext& r, const std::vector<std::string>& filters) {
  return parseListParams(r.rt, r.rt.sortFlag, filters);
}

std::string titleWithID(std::string_view title, std::string_view id) {
  if (title.empty() || title == "-") return std::string(id);
  return fmt::format("{} ({})", title, id);
}

}  // namespace kt::cmd
