#pragma once
// The HTTP transport under both platform clients, one per process: a libcurl
// easy handle reused for every exchange (connections are kept alive between
// requests, and a request to an origin goes out on its kept connection,
// whichever client sends it), speaking HTTP/1.1 over plain connections and
// TLS alike. Redirects are followed only when a request asks for it, one
// exchange per hop; only the final answer is kept; paths are sent exactly as
// built, TLS is always verified against the system's roots (or those
// SSL_CERT_FILE and SSL_CERT_DIR name, as for OpenSSL's own tools), read once
// for the transport's life, and proxies come from the environment.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/result.h"

namespace kt::http {

// Header lines in the order they are sent or were received; names as given.
using HeaderList = std::vector<std::pair<std::string, std::string>>;

// The first value of a header, matched ignoring case; nullptr when absent.
const std::string* findHeader(const HeaderList& headers, std::string_view name);

// How long an exchange may wait. Past connect without a connection, or past
// stall with no byte moving either way once connected, the exchange fails with
// an error naming the limit; an answer that keeps arriving is read to its end.
struct Limits {
  std::chrono::milliseconds connect{std::chrono::seconds(30)};
  std::chrono::milliseconds stall{std::chrono::seconds(300)};
};

// The limits of every exchange of this process. Only tests change them, to
// make a server that never answers fail within moments.
Limits& exchangeLimits();

struct Request {
  std::string method = "GET";
  std::string url;
  HeaderList headers;
  // Absent: the request has no body (and no Content-Type is added for it).
  std::optional<std::string> body;
  // Zero: no overall limit on the exchange. When redirects are followed, the
  // limit covers every hop together.
  std::chrono::milliseconds timeout{0};
  // How many redirects (301, 302, 303, 307, 308 with a Location) are followed
  // before the exchange fails; 0: a redirect answer is given back as it is.
  // A hop to another origin (scheme, host and port) goes without the Cookie,
  // Authorization and impersonation headers; 301, 302 and 303 turn any method but GET and
  // HEAD into a GET without a body, 307 and 308 keep method and body.
  int maxRedirects = 0;
};

struct Response {
  int status = 0;
  // Of the final answer only (after redirects too); never the fields of a
  // chunked answer's trailer.
  HeaderList headers;
  std::string body;
  std::string url;  // where the final answer came from
  // All values of a header, matched ignoring case.
  std::vector<std::string> values(std::string_view name) const;
  // The first value of a header, or "" when absent.
  std::string value(std::string_view name) const;
};

class Transport {
 public:
  Transport();
  ~Transport();
  Transport(const Transport&) = delete;
  Transport& operator=(const Transport&) = delete;

  // Performs one exchange. A header value holding CR, LF or NUL is refused
  // before anything is sent. A request goes out at most once: when a reused
  // connection dies after it was sent and before the answer, the exchange
  // fails rather than sending it again (a kept connection that the server
  // already closed, over TLS too, is found so at the last moment before the
  // request is written on it, and replaced). An answer whose
  // header block never ended is a failure. Transport failures come back with
  // libcurl's message, or naming the limit of exchangeLimits() that ran out,
  // or naming libcurl's size limit when headers too large to handle were
  // refused.
  Result<Response> send(const Request& request);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Test seam: called as each attempt at an exchange begins, before libcurl
// chooses the connection it goes out on, so that a test can have a server end
// a kept connection at that moment. None by default.
using ExchangeStartHook = void (*)();
void setExchangeStartHook(ExchangeStartHook hook);

// The header that names the member a session acts as. Like Cookie and
// Authorization it is meant only for the platform's origin.
inline constexpr std::string_view kImpersonationHeader = "X-Impersonate-Member-Id";

// True when both URLs parse and have the same scheme, host and port (ports
// spelled out, names compared in lower case).
bool sameOrigin(const std::string& a, const std::string& b);

// True when what is sent to url cannot be read on the way: an https URL, or an
// http one whose host is loopback (localhost, 127.0.0.0/8, [::1]).
bool isPrivateChannel(std::string_view url);

// Canonical header name: first letter and each letter after "-" upper case,
// all others lower case ("x-kestrine-cli-version" → "X-Kestrine-Cli-Version").
std::string canonicalHeaderName(std::string_view name);

// Refuses a header value that could end the header line early.
Status checkHeaderValue(std::string_view name, std::string_view value);

// RFC 3986 escaping of one path segment ("/" → %2F, " " → %20, "?" → %3F);
// "." and ".." are escaped too so that no one collapses them.
std::string escapePathSegment(std::string_view segment);
// Form encoding of a query value (" " → "+").
std::string escapeQueryValue(std::string_view value);

}  // namespace kt::http
