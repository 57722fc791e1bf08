// The Set-Cookie reader on any header values (one per line), merged into a
// stored list and sent back as a Cookie header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "http/cookie.h"
#include "http/transport.h"

namespace http = kt::http;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<http::Cookie> received;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    if (auto c = http::parseSetCookie(text.substr(0, nl))) received.push_back(std::move(*c));
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
  }
  std::vector<http::Cookie> stored;
  http::mergeCookies(stored, received);
  http::mergeCookies(stored, received);
  for (const auto& c : stored) {
    // Only cookies with a name and a value are ever kept.
    if (c.Name.empty() || c.Value.empty()) std::abort();
  }
  const std::string header = http::requestCookieHeader(stored);
  (void)http::checkHeaderValue("Cookie", header);
  (void)http::cookiesForURL(stored, "http://platform.example/");
  return 0;
}
