/*
 * Wraps an error: context prefixed to its text, cause kept for find().
 */
#include "core/error.h"

namespace kt {

Error wrap(std::string_view context, Error cause) {
  Error e(std::string(context) + ": " + cause.message());
  e.cause_ = std::make_shared<const Error>(std::move(cause));
  return e;
}

}  // namespace kt
