/*
 * Out-of-line parts of the subcommand shapes: list parameters from the run's flags, Outcome's line
 * building and printing, and titleWithID.
 */
#include "cmd/kit/shapes.h"

namespace kt::cmd {

api::ListParams listParams(const RunContext& r) {
  // Passes --filter as given. Commands that take some filters out first call the two-argument form
  // with the rest.
  return listParams(r, r.rt.filterFlags);
}

api::ListParams listParams(const RunContext& r, const std::vector<std::string>& filters) {
  return parseListParams(r.rt, r.rt.sortFlag, filters);
}

Outcome& Outcome::field(std::string key, std::string value) {
  // Fields and notes share one vector, so print keeps the order in which they were added.
  lines_.push_back({std::move(key), std::move(value)});
  return *this;
}

Outcome& Outcome::note(std::string text) {
  lines_.push_back({std::nullopt, std::move(text)});
  return *this;
}

void Outcome::print(const output::IO& io) const {
  output::Success(io, success_);
  for (const auto& line : lines_) {
    // A keyed line prints as key/value, a keyless one as a muted note.
    if (line.key) {
      output::KeyValue(io, *line.key, line.text);
    } else {
      output::Muted(io, line.text);
    }
  }
}

std::string titleWithID(std::string_view title, std::string_view id) {
  // Example: titleWithID("", "m1") gives "m1", and titleWithID("Ops", "m1") gives "Ops (m1)".
  if (title.empty() || title == "-") return std::string(id);
  return fmt::format("{} ({})", title, id);
}

}  // namespace kt::cmd
