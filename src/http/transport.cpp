#include "http/transport.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <mutex>

#include "core/ascii.h"
#include "core/quote.h"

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
  // Watching for a stalled exchange: set once the connection is made, moved on
  // by every byte received and by every byte of the request sent.
  std::chrono::milliseconds stallLimit{0};
  bool connected = false;
  bool stalled = false;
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

int onConnected(void* user, char*, char*, int, int) {
  auto* ex = static_cast<Exchange*>(user);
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

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* ex = static_cast<Exchange*>(user);
  ex->moved();
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    // A new answer begins (after a 100 Continue, say): only the last one's
    // headers are kept.
    ex->response.headers.clear();
    ex->sawStatusLine = true;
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
  if (colon == std::string_view::npos) return line.size();  // blank line ending the block
  headers.emplace_back(std::string(trimBlanks(line.substr(0, colon))),
                       std::string(trimBlanks(line.substr(colon + 1))));
  return line.size();
}

}  // namespace

Limits& exchangeLimits() {
  static Limits limits;
  return limits;
}

struct Transport::Impl {
  CURL* easy = nullptr;
  std::mutex mutex;  // one easy handle serves one exchange at a time
};

Transport::Transport() : impl_(std::make_unique<Impl>()) {
  initCurlOnce();
  impl_->easy = curl_easy_init();
}

Transport::~Transport() {
  if (impl_->easy != nullptr) curl_easy_cleanup(impl_->easy);
}

Result<Response> Transport::send(const Request& request) {
  for (const auto& [name, value] : request.headers) {
    if (auto st = checkHeaderValue(name, value); !st) return std::move(st).error();
  }
  if (auto st = checkURL(request.url); !st) return std::move(st).error();

  std::lock_guard lock(impl_->mutex);
  CURL* h = impl_->easy;
  if (h == nullptr) return Error("initialising libcurl failed");
  // Reset keeps the connection cache, so the next exchange reuses the connection.
  curl_easy_reset(h);

  char errorText[CURL_ERROR_SIZE] = {0};
  Exchange ex;
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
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
  curl_easy_setopt(h, CURLOPT_PREREQFUNCTION, onConnected);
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

  const CURLcode rc = curl_easy_perform(h);
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, nullptr);
  curl_slist_free_all(list);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);

  if (rc != CURLE_OK) {
    std::string detail = errorText[0] != '\0' ? errorText : curl_easy_strerror(rc);
    const bool overallFirst = request.timeout.count() > 0 && request.timeout < limits.connect;
    if (rc == CURLE_ABORTED_BY_CALLBACK && ex.stalled) {
      detail = fmt::format("no data moved for {} (stall timeout)", formatLimit(limits.stall));
    } else if (rc == CURLE_OPERATION_TIMEDOUT && !ex.connected && !overallFirst) {
      detail =
          fmt::format("could not connect within {} (connect timeout)", formatLimit(limits.connect));
    }
    // libcurl's own text never holds the password, the URL may.
    return Error(fmt::format("{} {}: {}", method, core::quote(redactedURL(request.url)), detail));
  }
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  ex.response.status = static_cast<int>(status);
  return std::move(ex.response);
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
