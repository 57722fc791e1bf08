#pragma once
// The session client: the small JSON client behind the session endpoint, the
// browser sign-in and sign-out. It keeps the session's cookies itself, merging
// every answer's Set-Cookie headers into its list and reporting each change;
// it maps failed statuses to APIError / UpgradeError (session_errors.h) and
// shows, at most once a day, the notice that a newer client exists.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_record.h"
#include "core/result.h"
#include "http/cookie.h"
#include "http/session_errors.h"
#include "http/transport.h"

namespace kt::http {

namespace json = core::json;

// How the session client reads every answer: a text that the platform sent
// broken (a lone surrogate escape, a byte that is not UTF-8) reads with U+FFFD
// in its place, so that one odd name does not fail the whole answer.
inline constexpr json::ParseOptions kAnswerReading{.repairTexts = true};

// Each exchange of the session client ends after this long, redirects included.
inline constexpr std::chrono::seconds kSessionTimeout{30};
// The redirects an exchange of the session client follows; only the final
// answer is read, its cookies included. The cookies and the impersonation
// header go along only while the redirects stay at the base URL's origin, and
// the final answer's cookies are kept only when it came from there.
inline constexpr int kSessionRedirects = 10;

struct Pagination {
  std::int64_t Page = 0;
  std::int64_t PageCount = 0;
  std::int64_t ItemCount = 0;
  std::optional<std::int64_t> PageNext;
  static const json::Fields& jsonFields();
};

// The envelope of a session answer; data and results are kept undecoded.
struct APIResponse {
  json::Raw Data;  // empty when the key is missing
  std::optional<std::map<std::string, json::Raw>> Results;
  std::optional<http::Pagination> Pagination;
  static const json::Fields& jsonFields();

  // The member key of the data object; when data is missing, null or not an
  // object, the member key of results. Nothing when not found.
  std::optional<json::Raw> DataField(std::string_view key) const;
};

// Query values: key → values, sent with keys sorted.
using Query = std::map<std::string, std::vector<std::string>>;

using CookieChangeHandler = std::function<void(const std::vector<Cookie>&)>;

class SessionClient {
 public:
  // The base URL loses every trailing "/"; the cookies are copied.
  SessionClient(std::string_view baseURL, std::vector<Cookie> cookies);

  const std::string& BaseURL() const { return baseURL_; }
  // Empty until set; with a version the client sends X-Kestrine-CLI-Version and
  // its own User-Agent, and may show the update notice.
  void SetVersion(std::string version) { version_ = std::move(version); }
  const std::string& Version() const { return version_; }
  std::vector<Cookie> Cookies() const { return cookies_; }
  // The cookies that may travel to the base URL (cookiesForURL); what both
  // clients send.
  std::vector<Cookie> SendableCookies() const { return cookiesForURL(cookies_, baseURL_); }
  // Called once after every answer that changed the cookie list, with the whole list.
  void SetCookieChangeHandler(CookieChangeHandler handler) {
    onCookiesChanged_ = std::move(handler);
  }
  // Name and value trimmed; an empty name does nothing, an empty value removes
  // the header, any other value replaces its values.
  void SetHeader(std::string_view name, std::string_view value);
  const std::map<std::string, std::vector<std::string>>& Headers() const { return headers_; }

  // Where the update notice is written (standard error unless set) and the
  // update-check marker file (none: the notice is shown whenever announced and
  // nothing is written).
  void SetNoticeWriter(std::function<void(std::string_view)> writer) {
    noticeWriter_ = std::move(writer);
  }
  void SetUpdateMarkerPath(std::optional<std::string> path) { markerPath_ = std::move(path); }
  // The time of day the marker's age is measured against (the system's unless set).
  void SetClock(std::function<std::chrono::system_clock::time_point()> now) {
    now_ = std::move(now);
  }
  // The transport the client's exchanges go through: the process's one, which
  // the API client shares, or by default one of the client's own, made on
  // first use.
  void SetTransport(std::shared_ptr<Transport> transport) { transport_ = std::move(transport); }
  const std::shared_ptr<Transport>& SharedTransport() const { return transport_; }

  Result<APIResponse> Get(std::string_view path, const Query& query = {});
  // A POST without a body (and without Content-Type).
  Result<APIResponse> Post(std::string_view path) { return doMutate("POST", path, std::nullopt); }
  // A POST of the JSON form of body.
  template <class T>
  Result<APIResponse> Post(std::string_view path, const T& body) {
    auto text = json::encode(body);
    if (!text) return wrap("marshaling request body", std::move(text).error());
    return doMutate("POST", path, std::optional<std::string>(std::move(*text)));
  }
  // Any method; bodyJSON absent sends no body.
  Result<APIResponse> doMutate(std::string_view method, std::string_view path,
                               const std::optional<std::string>& bodyJSON);

 private:
  Result<APIResponse> send(std::string_view method, std::string url,
                           const std::optional<std::string>& body);
  void captureCookies(const Response& response);
  void considerUpdateNotice(const std::string& latest);

  std::string baseURL_;
  std::vector<Cookie> cookies_;
  CookieChangeHandler onCookiesChanged_;
  std::map<std::string, std::vector<std::string>> headers_;
  std::string version_;
  std::function<void(std::string_view)> noticeWriter_;
  std::optional<std::string> markerPath_;
  std::function<std::chrono::system_clock::time_point()> now_;
  std::shared_ptr<Transport> transport_;
};

// A new session client on baseURL carrying a copy of cookies.
std::shared_ptr<SessionClient> NewWithSession(std::string_view baseURL,
                                              std::vector<Cookie> cookies);

// True when err is, or wraps, an UpgradeError.
bool IsUpgradeRequired(const Error& err);

// A version text as three numbers: one leading "v" removed, then blanks
// trimmed, then exactly three "."-separated decimal integers.
std::optional<std::array<std::int64_t, 3>> parseVersion(std::string_view text);
// True when both parse and announced is newer than current.
bool isNewerVersion(std::string_view announced, std::string_view current);

// The form encoding of a query: keys sorted, "key=value" joined by "&".
std::string encodeQuery(const Query& query);

}  // namespace kt::http
