#pragma once
// Pieces of the rich views that combine several reads into one screen: the
// warnings of side lookups that failed, gathered and printed at the end of the
// view, and the view's own headings and muted values.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "output/io.h"

namespace kt::cmd {

// One text per failed side lookup, in the order the lookups ran.
struct partialLookupWarnings {
  std::vector<std::string> items;

  template <class... Args>
  void addf(fmt::format_string<Args...> format, Args&&... args) {
    items.push_back(fmt::format(format, std::forward<Args>(args)...));
  }
  // Nothing without warnings; else the section "Lookup Warnings" and each
  // text as a warning line.
  void print(const output::IO& io) const;
};

// An empty line, then the heading (which begins with its own two blanks) in
// the section style, with no rule under it.
void viewHeading(const output::IO& io, std::string_view heading);
// The value in the muted style, as one line (see output::sanitizeLine): IDs
// in the views.
std::string mutedValue(const output::IO& io, std::string_view value);

}  // namespace kt::cmd
