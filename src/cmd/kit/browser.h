#pragma once
// Opening the sign-in page in the default browser.
#include <string>
#include <string_view>

#include "core/result.h"

namespace kt::cmd {

// Starts the system's opener of the default browser on url without waiting for
// it, with an argument vector and never through a shell; only http and https
// addresses are opened. Gives the start failure.
Status openBrowser(const std::string& url);
// An http or https address with something after the scheme and no blank or
// control character.
bool isWebURL(std::string_view url);

}  // namespace kt::cmd
