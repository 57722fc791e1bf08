#include "http/transport.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <mutex>

#include "core/ascii.h"
#include "core/quote.h"
#include "http/kept_connections.h"
#include "http/trusted_roots.h"

namespace kt::http {
namespace {

using core::equalFoldASCII;

// RFC 7230 token characters, the only ones a header name may hold.
bool isTokenChar(unsigned char c) {
  if (c >= '0' && c <= '9') return true;
  if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool isUnreserved(unsigned char c) {
  return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

void appendEscaped(std::string& out, unsigned char c) {
  static constexpr char hex[] = "0123456789ABCDEF";
  out.push_back('%');
  out.push_back(hex[c >> 4]);
  out.push_back(hex[c & 0xF]);
}

std::string_view trimBlanks(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

void initCurlOnce() {
  static std::once_flag once;
  // Never cleaned up: the process ends soon after its last exchange anyway.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Refuses URLs libcurl would otherwise guess a scheme for ("example.com/api")
// or that name a protocol other than HTTP(S).
Status checkURL(const std::string& url) {
  CURLU* u = curl_url();
  if (u == nullptr) return Error("out of memory");
  const CURLUcode rc = curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_PATH_AS_IS);
  std::string scheme;
  if (rc == CURLUE_OK) {
    char* s = nullptr;
    if (curl_url_get(u, CURLUPART_SCHEME, &s, 0) == CURLUE_OK && s != nullptr) scheme = s;
    curl_free(s);
  }
  curl_url_cleanup(u);
  if (rc != CURLUE_OK) {
    // Not shown: a URL that does not parse cannot be cleared of a password.
    return Error(fmt::format("invalid URL: {}", curl_url_strerror(rc)));
  }
  if (!equalFoldASCII(scheme, "http") && !equalFoldASCII(scheme, "https")) {
    return Error(fmt::format("unsupported protocol scheme {}", core::quote(scheme)));
  }
  return {};
}

// The URL for an error message: a password in it is shown as "***".
std::string redactedURL(const std::string& url) {
  std::string out = url;
  CURLU* u = curl_url();
  if (u == nullptr) return out;
  char* password = nullptr;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_PATH_AS_IS) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_PASSWORD, &password, 0) == CURLUE_OK) {
    char* text = nullptr;
    if (curl_url_set(u, CURLUPART_PASSWORD, "***", 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_URL, &text, CURLU_PATH_AS_IS) == CURLUE_OK) {
      out = text;
    } else {
      out = "(URL withheld)";
    }
    curl_free(text);
  }
  curl_free(password);
  curl_url_cleanup(u);
  return out;
}

using Clock = std::chrono::steady_clock;

struct Exchange {
  Response response;
  bool sawStatusLine = false;
  // The status of the answer whose headers are arriving: 1xx answers (such as
  // 100 Continue) come before the final one.
  int blockStatus = 0;
  bool headersDone = false;  // the blank line after the final answer's headers came
  // The connections libcurl keeps, looked at before a request goes out on one.
  KeptConnections* kept = nullptr;
  // The kept connection chosen for the request had been ended by the server:
  // the request was not written, and goes out on a new connection.
  bool connectionEnded = false;
  // Watching for a stalled exchange: set once the connection is made, moved on
  // by every byte received and by every byte of the request sent.
  std::chrono::milliseconds stallLimit{0};
  bool connected = false;
  bool stalled = false;
  // libcurl sends a request again on a new connection when a reused one dies
  // before any byte of the answer; the platform may already have acted on the
  // first, so a second send is refused and the exchange fails instead.
  int sends = 0;
  bool resendRefused = false;
  Clock::time_point lastMove{};
  curl_off_t sent = 0;
  void moved() { lastMove = Clock::now(); }
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* ex = static_cast<Exchange*>(user);
  ex->moved();
  ex->response.body.append(data, size * count);
  return size * count;
}

// Called by libcurl each time the request is about to go out on a connection,
// once it has chosen one: the last moment at which a kept connection that the
// server has ended can be left unused with nothing of the request written.
int onRequestReady(void* user, char* peerIP, char* localIP, int peerPort, int localPort) {
  auto* ex = static_cast<Exchange*>(user);
  if (++ex->sends > 1) {
    ex->resendRefused = true;
    return CURL_PREREQFUNC_ABORT;
  }
  if (ex->kept->beforeRequest(peerIP, peerPort, localIP, localPort) ==
      KeptConnections::Verdict::Ended) {
    // This attempt ends here; the next one is an exchange of its own.
    ex->connectionEnded = true;
    return CURL_PREREQFUNC_ABORT;
  }
  ex->connected = true;
  ex->moved();
  return CURL_PREREQFUNC_OK;
}

// Called by libcurl at least about once a second while an exchange runs; a
// non-zero answer ends it.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow) {
  auto* ex = static_cast<Exchange*>(user);
  if (!ex->connected) return 0;
  if (ulnow != ex->sent) {
    ex->sent = ulnow;
    ex->moved();
    return 0;
  }
  if (Clock::now() - ex->lastMove >= ex->stallLimit) {
    ex->stalled = true;
    return 1;
  }
  return 0;
}

// "30s" or "250ms".
std::string formatLimit(std::chrono::milliseconds d) {
  if (d.count() % 1000 == 0) return fmt::format("{}s", d.count() / 1000);
  return fmt::format("{}ms", d.count());
}

// The status code of a status line ("HTTP/1.1 100 Continue" → 100); 0 when
// it names none.
int statusOfLine(std::string_view line) {
  const auto space = line.find(' ');
  if (space == std::string_view::npos) return 0;
  int status = 0;
  const std::string_view rest = line.substr(space + 1);
  std::from_chars(rest.data(), rest.data() + rest.size(), status);
  return status;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* ex = static_cast<Exchange*>(user);
  ex->moved();
  std::string_view line(data, size * count);
  // libcurl hands over the fields of a chunked answer's trailer too, after its
  // body. They are not headers (RFC 9110, 6.5.1): nothing after the final
  // answer's header block is, whatever it looks like.
  if (ex->headersDone) return line.size();
  if (line.starts_with("HTTP/")) {
    // A new answer begins (after a 100 Continue, say): only the last one's
    // headers are kept.
    ex->response.headers.clear();
    ex->sawStatusLine = true;
    ex->blockStatus = statusOfLine(line);
    return line.size();
  }
  auto& headers = ex->response.headers;
  if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
    // Obsolete line folding: the line continues the previous value.
    if (!headers.empty()) {
      auto more = trimBlanks(line);
      if (!more.empty()) {
        if (!headers.back().second.empty()) headers.back().second.push_back(' ');
        headers.back().second.append(more);
      }
    }
    return line.size();
  }
  const auto colon = line.find(':');
  if (colon == std::string_view::npos) {
    // The blank line ending a block; after an informational answer another
    // block follows.
    if (trimBlanks(line).empty() && (ex->blockStatus < 100 || ex->blockStatus >= 200)) {
      ex->headersDone = true;
    }
    return line.size();
  }
  headers.emplace_back(std::string(trimBlanks(line.substr(0, colon))),
                       std::string(trimBlanks(line.substr(colon + 1))));
  return line.size();
}

// libcurl's own limits on the size of headers (7.88): one answer header line
// (CURL_MAX_HTTP_HEADER), all header lines of one answer, and the buffer a
// request is built in (request line, headers and a body below 64 KB).
constexpr std::size_t kCurlMaxHeaderLine = 100 * 1024;
constexpr std::size_t kCurlMaxAnswerHeaders = 300 * 1024;
constexpr std::size_t kCurlMaxRequest = 1024 * 1024;
constexpr std::size_t kCurlRequestBodyShare = 64 * 1024;

std::string formatSize(std::size_t bytes) {
  return bytes % (1024 * 1024) == 0 ? fmt::format("{} MB", bytes / (1024 * 1024))
                                    : fmt::format("{} KB", bytes / 1024);
}

// The bytes the request's own lines take: the URL (in the request line and
// as Host) and every header line.
std::size_t requestHeadBytes(const Request& request) {
  std::size_t n = 2 * request.url.size();
  for (const auto& [name, value] : request.headers) n += name.size() + value.size() + 4;
  return n;
}

// What to say when libcurl refused headers for their size; nothing when the
// failure is another one. libcurl reports a too-long answer header line, and
// a request too large to build, as running out of memory.
std::optional<std::string> headerSizeFailure(CURLcode rc, const char* errorText, const Exchange& ex,
                                             const Request& request) {
  if (rc == CURLE_OUT_OF_MEMORY && ex.sawStatusLine && !ex.headersDone) {
    return fmt::format("answer header too large: a header line passes libcurl's limit of {}",
                       formatSize(kCurlMaxHeaderLine));
  }
  if (rc == CURLE_OUT_OF_MEMORY && !ex.sawStatusLine &&
      requestHeadBytes(request) > kCurlMaxRequest - kCurlRequestBodyShare) {
    return fmt::format("request headers too large: they pass libcurl's limit of {}",
                       formatSize(kCurlMaxRequest));
  }
  if (rc == CURLE_RECV_ERROR &&
      std::string_view(errorText).starts_with("Too large response headers")) {
    return fmt::format("answer headers too large: together they pass libcurl's limit of {}",
                       formatSize(kCurlMaxAnswerHeaders));
  }
  return std::nullopt;
}

// Holds SIGPIPE back while libcurl works. OpenSSL writes to its sockets
// without MSG_NOSIGNAL, and when libcurl drops a TLS connection it may still
// send its close_notify: on a connection that is shut down (as a kept one the
// server ended is, here) or reset, that write must fail, not end kt. A SIGPIPE
// raised meanwhile is taken off before the mask is put back.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &saved_);
    sigset_t pending;
    wasPending_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
  }
  ~SigpipeHeld() {
    sigset_t pending;
    if (!wasPending_ && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
      const timespec now{0, 0};
      sigtimedwait(&pipe_, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

 private:
  sigset_t pipe_;
  sigset_t saved_;
  bool wasPending_ = false;
};

ExchangeStartHook exchangeStartHook = nullptr;

// What one request's exchange uses of its transport besides the handle.
struct Connections {
  KeptConnections& kept;
  TrustedRoots& roots;
};

// One request and its answer on the handle.
struct Hop {
  Response response;
  // Where a redirect answer points, resolved against the request's URL; ""
  // when the answer names no place.
  std::string location;
};

// One attempt at the hop. whole: the overall limit of the exchange that this
// hop is part of, to name when a later hop runs out of what is left of it.
// fresh: a new connection is made even when one is kept. connectionEnded is
// set when the kept connection chosen had been ended by the server, and
// nothing was sent.
Result<Hop> attempt(CURL* h, Connections c, const Request& request, std::chrono::milliseconds whole,
                    bool fresh, bool& connectionEnded) {
  if (exchangeStartHook != nullptr) exchangeStartHook();
  // Reset keeps the connection cache, so the next exchange reuses the connection.
  curl_easy_reset(h);

  char errorText[CURL_ERROR_SIZE] = {0};
  Exchange ex;
  ex.kept = &c.kept;
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_PATH_AS_IS, 1L);
  // One request at a time gains nothing from HTTP/2's streams, and a server
  // closing idle HTTP/2 connections failed exchanges: over TLS too, ALPN
  // offers HTTP/1.1 alone.
  curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  // Redirects are followed hop by hop in send(): libcurl would resend every
  // header, Cookie included, to wherever the answer points.
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  c.roots.use(h);
  c.kept.watch(h);
  if (fresh) curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &ex);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &ex);
  if (request.timeout.count() > 0) {
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
  }
  const Limits limits = exchangeLimits();
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connect.count()));
  ex.stallLimit = limits.stall;
  curl_easy_setopt(h, CURLOPT_PREREQFUNCTION, onRequestReady);
  curl_easy_setopt(h, CURLOPT_PREREQDATA, &ex);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &ex);

  const std::string& method = request.method;
  if (method == "GET" && !request.body) {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  } else if (method == "HEAD") {
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
  } else {
    if (method != "POST") curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.c_str());
    if (request.body || method == "POST") {
      // A POST always states its length, "Content-Length: 0" when it has no body.
      // libcurl reads the bytes during the exchange; they live in the request.
      const std::string_view body = request.body ? std::string_view(*request.body) : "";
      curl_easy_setopt(h, CURLOPT_POST, 1L);
      curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.data());
      curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
  }

  curl_slist* list = nullptr;
  auto add = [&list](const std::string& line) { list = curl_slist_append(list, line.c_str()); };
  for (const auto& [name, value] : request.headers) {
    // "Name;" is libcurl's way to send a header with an empty value.
    add(value.empty() ? name + ";" : name + ": " + value);
  }
  // libcurl's own defaults are switched off: a body gets a Content-Type only
  // when the caller gave one, no Accept is sent unless asked for, and large
  // bodies are not held back waiting for "100 Continue".
  if (!findHeader(request.headers, "Content-Type")) add("Content-Type:");
  if (!findHeader(request.headers, "Accept")) add("Accept:");
  if (!findHeader(request.headers, "Expect")) add("Expect:");
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, list);

  CURLcode rc;
  {
    SigpipeHeld held;
    rc = curl_easy_perform(h);
  }
  c.kept.exchangeDone();
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, nullptr);
  curl_slist_free_all(list);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);

  if (rc == CURLE_ABORTED_BY_CALLBACK && ex.connectionEnded) {
    connectionEnded = true;
    return Error(fmt::format("{} {}: the kept connection was ended by the server", method,
                             core::quote(redactedURL(request.url))));
  }
  if (rc != CURLE_OK) {
    std::string detail = errorText[0] != '\0' ? errorText : curl_easy_strerror(rc);
    const bool overallFirst = request.timeout.count() > 0 && request.timeout < limits.connect;
    if (rc == CURLE_ABORTED_BY_CALLBACK && ex.resendRefused) {
      // libcurl's words when a new connection closes without an answer: the
      // failure reads the same whether or not the connection was reused.
      detail = "Empty reply from server";
    } else if (rc == CURLE_ABORTED_BY_CALLBACK && ex.stalled) {
      detail = fmt::format("no data moved for {} (stall timeout)", formatLimit(limits.stall));
    } else if (rc == CURLE_OPERATION_TIMEDOUT && !ex.connected && !overallFirst) {
      detail =
          fmt::format("could not connect within {} (connect timeout)", formatLimit(limits.connect));
    } else if (rc == CURLE_OPERATION_TIMEDOUT && request.timeout < whole) {
      detail =
          fmt::format("the exchange took longer than {} (redirects included)", formatLimit(whole));
    } else if (auto tooLarge = headerSizeFailure(rc, errorText, ex, request)) {
      detail = std::move(*tooLarge);
    }
    // libcurl's own text never holds the password, the URL may.
    return Error(fmt::format("{} {}: {}", method, core::quote(redactedURL(request.url)), detail));
  }
  if (!ex.headersDone) {
    // libcurl takes a connection closed inside the header block for the end
    // of a whole answer. Nothing of it can be trusted, its headers least: it
    // fails as a body cut short does.
    return Error(fmt::format("{} {}: connection closed before the answer's headers ended", method,
                             core::quote(redactedURL(request.url))));
  }
  Hop hop;
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  ex.response.status = static_cast<int>(status);
  hop.response = std::move(ex.response);
  char* location = nullptr;
  if (curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location != nullptr) {
    hop.location = location;
  }
  return hop;
}

// One request and its answer, sent once. A kept connection that the server
// has ended is found just before the request would be written on it, and the
// request goes out on a new connection instead: libcurl drops the ended one
// at its next look. Should it still offer that one, the last attempt asks for
// a new connection outright.
Result<Hop> perform(CURL* h, Connections c, const Request& request,
                    std::chrono::milliseconds whole) {
  constexpr int kAttempts = 3;
  for (int n = 1;; ++n) {
    bool connectionEnded = false;
    auto hop = attempt(h, c, request, whole, n == kAttempts, connectionEnded);
    if (!connectionEnded || n == kAttempts) return hop;
  }
}

bool isRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Scheme, host and port of a URL; ports spelled out, names in lower case.
std::optional<std::string> originOf(const std::string& url) {
  CURLU* u = curl_url();
  if (u == nullptr) return std::nullopt;
  std::optional<std::string> out;
  char* scheme = nullptr;
  char* host = nullptr;
  char* port = nullptr;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_PATH_AS_IS) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
    out = core::toLowerASCII(fmt::format("{}://{}:{}", scheme, host, port));
  }
  curl_free(scheme);
  curl_free(host);
  curl_free(port);
  curl_url_cleanup(u);
  return out;
}

// The headers that carry credentials, or name whom the request acts for: they
// go only to the origin they were meant for.
bool isCredentialHeader(std::string_view name) {
  return equalFoldASCII(name, "Cookie") || equalFoldASCII(name, "Authorization") ||
         equalFoldASCII(name, kImpersonationHeader);
}

// The request that follows a redirect answer with status to target. The
// headers are the original ones, in their order, less those that no longer fit.
Request nextHop(const Request& original, const Request& previous, int status, std::string target) {
  Request next;
  next.url = std::move(target);
  next.method = previous.method;
  next.body = previous.body;
  if (status != 307 && status != 308 && next.method != "GET" && next.method != "HEAD") {
    // As browsers do: the place pointed to is fetched, the request not repeated.
    next.method = "GET";
    next.body.reset();
  }
  const bool bodyDropped = original.body && !next.body;
  const bool sameSite = sameOrigin(next.url, original.url);
  for (const auto& header : original.headers) {
    if (isCredentialHeader(header.first) && !sameSite) continue;
    if (bodyDropped && equalFoldASCII(header.first, "Content-Type")) continue;
    next.headers.push_back(header);
  }
  return next;
}

}  // namespace

bool sameOrigin(const std::string& a, const std::string& b) {
  const auto oa = originOf(a);
  return oa && oa == originOf(b);
}

Limits& exchangeLimits() {
  static Limits limits;
  return limits;
}

void setExchangeStartHook(ExchangeStartHook hook) {
  exchangeStartHook = hook;
}

// One easy handle for the life of the transport, made with its first
// exchange: its kept connections, its TLS sessions and the roots it was given
// serve every exchange.
struct Transport::Impl {
  CURL* easy = nullptr;
  KeptConnections kept;  // the sockets easy opened, and which carried an exchange
  TrustedRoots roots;
  std::mutex mutex;  // one easy handle serves one exchange at a time
};

Transport::Transport() : impl_(std::make_unique<Impl>()) {}

Transport::~Transport() {
  if (impl_->easy == nullptr) return;
  // Closing the kept connections may write to ones the server has ended.
  SigpipeHeld held;
  curl_easy_cleanup(impl_->easy);
}

Result<Response> Transport::send(const Request& request) {
  initCurlOnce();
  for (const auto& [name, value] : request.headers) {
    if (auto st = checkHeaderValue(name, value); !st) return std::move(st).error();
  }
  if (auto st = checkURL(request.url); !st) return std::move(st).error();

  std::lock_guard lock(impl_->mutex);
  const auto deadline = Clock::now() + request.timeout;
  Request hop = request;
  for (int redirects = 0;; ++redirects) {
    if (impl_->easy == nullptr) impl_->easy = curl_easy_init();
    CURL* h = impl_->easy;
    if (h == nullptr) return Error("initialising libcurl failed");
    auto answer = perform(h, Connections{impl_->kept, impl_->roots}, hop, request.timeout);
    if (!answer) return std::move(answer).error();
    const int status = answer->response.status;
    if (request.maxRedirects <= 0 || !isRedirect(status) || answer->location.empty()) {
      answer->response.url = std::move(hop.url);
      return std::move(answer->response);
    }
    std::string target = std::move(answer->location);
    auto fail = [&](std::string_view why) {
      return Error(fmt::format("{} {}: {}", hop.method, core::quote(redactedURL(target)), why));
    };
    if (redirects == request.maxRedirects) {
      return fail(fmt::format("stopped after {} redirects", request.maxRedirects));
    }
    if (auto st = checkURL(target); !st) return fail(st.error().message());
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (request.timeout.count() > 0 && left.count() <= 0) {
      return fail(fmt::format("the exchange took longer than {} (redirects included)",
                              formatLimit(request.timeout)));
    }
    hop = nextHop(request, hop, status, std::move(target));
    if (request.timeout.count() > 0) hop.timeout = left;
  }
}
bool isPrivateChannel(std::string_view url) {
  CURLU* u = curl_url();
  if (u == nullptr) return false;
  std::string scheme, host;
  if (curl_url_set(u, CURLUPART_URL, std::string(url).c_str(), CURLU_PATH_AS_IS) == CURLUE_OK) {
    char* s = nullptr;
    if (curl_url_get(u, CURLUPART_SCHEME, &s, 0) == CURLUE_OK && s != nullptr) scheme = s;
    curl_free(s);
    s = nullptr;
    if (curl_url_get(u, CURLUPART_HOST, &s, 0) == CURLUE_OK && s != nullptr) host = s;
    curl_free(s);
  }
  curl_url_cleanup(u);
  if (equalFoldASCII(scheme, "https")) return true;
  if (!equalFoldASCII(scheme, "http")) return false;
  if (equalFoldASCII(host, "localhost") || host == "[::1]") return true;
  // 127.0.0.0/8 written as a dotted quad of decimal numbers.
  int parts = 0;
  std::size_t pos = 0;
  bool loopback = host.starts_with("127.");
  while (loopback && pos <= host.size()) {
    const auto dot = std::min(host.find('.', pos), host.size());
    const std::string_view part = std::string_view(host).substr(pos, dot - pos);
    int value = -1;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    loopback = !part.empty() && part.size() <= 3 && ec == std::errc() &&
               ptr == part.data() + part.size() && value <= 255;
    ++parts;
    pos = dot + 1;
  }
  return loopback && parts == 4;
}

std::vector<std::string> Response::values(std::string_view name) const {
  std::vector<std::string> out;
  for (const auto& [k, v] : headers) {
    if (equalFoldASCII(k, name)) out.push_back(v);
  }
  return out;
}

std::string Response::value(std::string_view name) const {
  const std::string* v = findHeader(headers, name);
  return v != nullptr ? *v : "";
}

const std::string* findHeader(const HeaderList& headers, std::string_view name) {
  for (const auto& [k, v] : headers) {
    if (equalFoldASCII(k, name)) return &v;
  }
  return nullptr;
}

std::string canonicalHeaderName(std::string_view name) {
  for (unsigned char c : name) {
    // Names with characters outside a token are left as they are.
    if (!isTokenChar(c)) return std::string(name);
  }
  std::string out(name);
  bool upper = true;
  for (char& c : out) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    upper = c == '-';
  }
  return out;
}

Status checkHeaderValue(std::string_view name, std::string_view value) {
  if (name.empty()) return Error("invalid header name \"\"");
  for (unsigned char c : name) {
    if (!isTokenChar(c)) return Error(fmt::format("invalid header name {}", core::quote(name)));
  }
  // The value itself is not shown: it may be a cookie.
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
    return Error(fmt::format("invalid value for header {}: it contains CR, LF or NUL", name));
  }
  return {};
}

std::string escapePathSegment(std::string_view segment) {
  std::string out;
  if (segment == "." || segment == "..") {
    for (std::size_t i = 0; i < segment.size(); ++i) out += "%2E";
    return out;
  }
  out.reserve(segment.size());
  for (unsigned char c : segment) {
    // Unreserved characters and the sub-delimiters that mean nothing inside a
    // segment stay; "/", "?", "#", ";", "," and everything else are escaped.
    if (isUnreserved(c) ||
        std::string_view("$&+:=@").find(static_cast<char>(c)) != std::string_view::npos) {
      out.push_back(static_cast<char>(c));
    } else {
      appendEscaped(out, c);
    }
  }
  return out;
}

std::string escapeQueryValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (unsigned char c : value) {
    if (isUnreserved(c)) {
      out.push_back(static_cast<char>(c));
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      appendEscaped(out, c);
    }
  }
  return out;
}

}  // namespace kt::http
