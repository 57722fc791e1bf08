/*
 * Renders the shared pieces of the rich views through the IO's styles. Gathered lookup warnings
 * print only when at least one exists. Heading and value texts pass through sanitizeLine before
 * they are styled.
 */
#include "cmd/kit/show_view.h"

#include "output/print.h"
#include "output/style.h"

namespace kt::cmd {

void partialLookupWarnings::print(const output::IO& io) const {
  // Returning early keeps a view without failed lookups free of an empty warnings section.
  if (items.empty()) return;
  output::Section(io, "Lookup Warnings");
  for (const auto& text : items) output::Warn(io, text);
}

void viewHeading(const output::IO& io, std::string_view heading) {
  io.writeOut("\n" + io.render(output::SectionStyle, output::sanitizeLine(heading)) + "\n");
}

std::string mutedValue(const output::IO& io, std::string_view value) {
  return io.render(output::MutedStyle, output::sanitizeLine(value));
}

}  // namespace kt::cmd
