#pragma once
// Error values: a message, an optional cause and an optional kind payload.
// Errors travel up the call chain as values; only the entry point prints them.
#include <memory>
#include <string>
#include <string_view>

namespace kt {

// Base of the typed payloads an error may carry (API errors, upgrade demands).
// find<T>() walks a chain looking for one of them.
class ErrorKind {
 public:
  virtual ~ErrorKind() = default;
  // Lines of kt's own that end the error's text, from the line break that
  // opens them (the suggestions after an unknown command, the instructions
  // after a demand for a newer client): printed as they stand under the error
  // line, whose own text, with texts from data in it, is one line. Most kinds
  // have none.
  virtual std::string_view closingLines() const { return {}; }
};

class Error {
 public:
  Error() = default;
  explicit Error(std::string message) : message_(std::move(message)) {}
  Error(std::string message, std::shared_ptr<const ErrorKind> kind)
      : message_(std::move(message)), kind_(std::move(kind)) {}

  // The whole text, causes included ("saving config: permission denied").
  const std::string& message() const { return message_; }
  const Error* cause() const { return cause_.get(); }
  const ErrorKind* kind() const { return kind_.get(); }

  // "context: <cause text>", keeping the cause for find().
  friend Error wrap(std::string_view context, Error cause);

 private:
  std::string message_;
  std::shared_ptr<const Error> cause_;
  std::shared_ptr<const ErrorKind> kind_;
};

Error wrap(std::string_view context, Error cause);

// The first payload of type T along the chain, starting with err itself.
template <class T>
const T* find(const Error& err) {
  for (const Error* e = &err; e != nullptr; e = e->cause()) {
    if (const auto* k = dynamic_cast<const T*>(e->kind())) return k;
  }
  return nullptr;
}

}  // namespace kt
