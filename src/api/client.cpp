/*
 * Builds clients and header options: NewClient strips trailing slashes and applies options in
 * order, skipping empty ones, while WithHeader canonicalizes the header name once, when the option
 * is made.
 */
#include "api/client.h"

namespace kt::api {

std::shared_ptr<Client> NewClient(std::string_view baseURL,
                                  const std::vector<ClientOption>& options) {
  auto c = std::make_shared<Client>();
  while (baseURL.ends_with('/')) baseURL.remove_suffix(1);
  c->BaseURL = std::string(baseURL);
  for (const auto& option : options) {
    if (option) option(*c);
  }
  return c;
}

ClientOption WithHeader(std::string name, std::string value) {
  return [name = http::canonicalHeaderName(name), value = std::move(value)](Client& c) {
    c.Header[name] = {value};
  };
}

}  // namespace kt::api
