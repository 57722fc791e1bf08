#pragma once
// Error kinds of the session client (the transport behind sign-in and the
// session endpoint). Found in an error chain with find<T>().
#include <string>

#include "core/error.h"

namespace kt::http {

// A session answer of status 400 or more (other than 426).
struct APIError : ErrorKind {
  int Code = 0;
  std::string Message;  // also the error's text
};

// Status 426: the platform demands a newer client.
struct UpgradeError : ErrorKind {
  std::string MinimumVersion;
  std::string YourVersion;
  std::string Message;
  // How to upgrade, after the message in the error's text.
  std::string Instructions;
  std::string_view closingLines() const override { return Instructions; }
};

}  // namespace kt::http
