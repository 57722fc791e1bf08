#pragma once
// The two texts that introduce kt: the banner above the generated help of the
// root (`kt --help`, `kt help`) and the styled help screen that `kt` alone
// prints. Both are rendered for the colour profile of standard output.
#include <string>

#include "output/style.h"

namespace kt::cmd {

// An empty line, "  Kestrine CLI v<version>" and the tagline.
std::string styledBanner(output::ColorProfile profile);
// The overview of the most used commands in sixteen sections.
std::string styledHelp(output::ColorProfile profile);

}  // namespace kt::cmd
