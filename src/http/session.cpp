/*
 * Implements the session client that sends JSON requests with stored cookies and configured
 * headers, then turns the answer into an APIResponse or an Error. send builds the Request, refuses
 * any header checkHeaderValue rejects, sends it through a lazily created Transport, and only then
 * captures Set-Cookie headers, considers the update notice and maps error statuses. Version
 * helpers compare three-part versions, and a marker file's modification time limits the notice to
 * one showing per day.
 */
#include "http/session.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

#include <fmt/format.h>

#include "core/build_config.h"
#include "core/file.h"
#include "core/text.h"

namespace kt::http {
namespace {

constexpr std::string_view kLatestHeader = "X-Kestrine-CLI-Latest";
constexpr std::chrono::hours kNoticeInterval{24};

Error sessionAPIError(int code, std::string message) {
  auto kind = std::make_shared<APIError>();
  kind->Code = code;
  kind->Message = message;
  return Error(std::move(message), std::move(kind));
}

struct UpgradeBody {
  std::string minimum_version;
  std::string your_version;
  std::string message;
  static const json::Fields& jsonFields() {
    static const json::Fields f =
        json::fields(json::field<&UpgradeBody::minimum_version>("minimum_version"),
                     json::field<&UpgradeBody::your_version>("your_version"),
                     json::field<&UpgradeBody::message>("message"));
    return f;
  }
};

Error upgradeError(const std::string& body) {
  auto kind = std::make_shared<UpgradeError>();
  UpgradeBody parsed;
  // The server's text is used only when the body decodes and carries a non-empty message;
  // otherwise a fixed message stands in and both versions stay empty.
  if (json::decode(body, parsed, kAnswerReading) && !parsed.message.empty()) {
    kind->MinimumVersion = parsed.minimum_version;
    kind->YourVersion = parsed.your_version;
    kind->Message = parsed.message;
  } else {
    kind->Message = "Your CLI version is outdated. Please upgrade to continue.";
  }
  kind->Instructions = std::string("\n\nUpgrade with:\n  ") + build::kUpdateCommand;
  std::string text = kind->Message + kind->Instructions;
  return Error(std::move(text), std::move(kind));
}

// The failure a status stands for, if any.
std::optional<Error> statusError(int status, const std::string& body) {
  switch (status) {
    case 401:
      return sessionAPIError(
          401,
          "unauthorized — run 'kt auth login' or 'kt auth whoami' to inspect your current session");
    case 403:
      return sessionAPIError(403, "forbidden — you do not have permission for this action");
    case 404:
      return sessionAPIError(404, "not found");
    case 426:
      return upgradeError(body);
    case 429:
      return sessionAPIError(429, "rate limited — please wait and try again");
    default:
      // Statuses below 400 are no failure; other codes carry the raw body, e.g. status 500 with
      // body oops gives "API error 500: oops".
      if (status < 400) return std::nullopt;
      return sessionAPIError(status, fmt::format("API error {}: {}", status, body));
  }
}

// True when the marker exists and was touched less than a day ago (a time in
// the future counts as recent).
bool markerIsRecent(const std::string& path, std::chrono::system_clock::time_point now) {
  std::error_code ec;
  const auto mtime = std::filesystem::last_write_time(path, ec);
  if (ec) return false;
  // A modification time in the future makes the difference negative, which still counts as recent.
  const auto modified = std::chrono::file_clock::to_sys(mtime);
  return now - modified < kNoticeInterval;
}

void writeToStderr(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

const json::Fields& Pagination::jsonFields() {
  static const json::Fields f = json::fields(json::field<&Pagination::Page>("page"),
                                             json::field<&Pagination::PageCount>("page_count"),
                                             json::field<&Pagination::ItemCount>("item_count"),
                                             json::field<&Pagination::PageNext>("page_next"));
  return f;
}

const json::Fields& APIResponse::jsonFields() {
  static const json::Fields f =
      json::fields(json::field<&APIResponse::Data>("data"),
                   json::field<&APIResponse::Results>("results", json::omitEmpty),
                   json::field<&APIResponse::Pagination>("pagination", json::omitEmpty));
  return f;
}

std::optional<json::Raw> APIResponse::DataField(std::string_view key) const {
  // An object in Data takes precedence: when it lacks the key the result is empty even if Results
  // has it. Data that is empty, null or not an object falls through to Results.
  if (!Data.text.empty() && Data.text != "null") {
    if (auto parsed = json::parse(Data.text); parsed && parsed->isObject()) {
      const json::Value* member = parsed->get(key);
      if (member == nullptr) return std::nullopt;
      auto text = json::write(*member);
      if (!text) return std::nullopt;
      return json::Raw{std::move(*text)};
    }
  }
  if (Results) {
    auto it = Results->find(std::string(key));
    if (it == Results->end()) return std::nullopt;
    return it->second;
  }
  return std::nullopt;
}

SessionClient::SessionClient(std::string_view baseURL, std::vector<Cookie> cookies)
    : cookies_(std::move(cookies)) {
  while (!baseURL.empty() && baseURL.back() == '/') baseURL.remove_suffix(1);
  baseURL_ = std::string(baseURL);
}

std::shared_ptr<SessionClient> NewWithSession(std::string_view baseURL,
                                              std::vector<Cookie> cookies) {
  return std::make_shared<SessionClient>(baseURL, std::move(cookies));
}

void SessionClient::SetHeader(std::string_view name, std::string_view value) {
  name = core::trimSpace(name);
  value = core::trimSpace(value);
  if (name.empty()) return;
  const std::string key = canonicalHeaderName(name);
  // An empty value after trimming removes the header; otherwise one value replaces all earlier
  // ones.
  if (value.empty()) {
    headers_.erase(key);
  } else {
    headers_[key] = {std::string(value)};
  }
}

std::string encodeQuery(const Query& query) {
  std::string out;
  for (const auto& [key, values] : query) {
    for (const auto& v : values) {
      if (!out.empty()) out += '&';
      // Each value of a repeated key becomes its own pair, e.g. tag with values a and b gives
      // tag=a&tag=b.
      out += escapeQueryValue(key) + "=" + escapeQueryValue(v);
    }
  }
  return out;
}

Result<APIResponse> SessionClient::Get(std::string_view path, const Query& query) {
  std::string url = baseURL_ + std::string(path);
  if (const std::string q = encodeQuery(query); !q.empty()) {
    // A path that already carries a query gets the encoded pairs after '&'.
    url += url.find('?') == std::string::npos ? '?' : '&';
    url += q;
  }
  return send("GET", std::move(url), std::nullopt);
}

Result<APIResponse> SessionClient::doMutate(std::string_view method, std::string_view path,
                                            const std::optional<std::string>& bodyJSON) {
  return send(method, baseURL_ + std::string(path), bodyJSON);
}

Result<APIResponse> SessionClient::send(std::string_view method, std::string url,
                                        const std::optional<std::string>& body) {
  Request req;
  req.method = std::string(method);
  req.url = std::move(url);
  req.body = body;
  req.timeout = kSessionTimeout;
  req.maxRedirects = kSessionRedirects;
  req.headers.emplace_back("Accept", "application/json");
  if (body) req.headers.emplace_back("Content-Type", "application/json");
  // Cookies are chosen per request URL, so Secure ones stay off plain-http requests.
  if (std::string cookie = requestCookieHeader(cookiesForURL(cookies_, req.url)); !cookie.empty()) {
    req.headers.emplace_back("Cookie", std::move(cookie));
  }
  if (!version_.empty()) {
    req.headers.emplace_back("X-Kestrine-CLI-Version", version_);
    req.headers.emplace_back("User-Agent", "kt/" + version_);
  }
  for (const auto& [name, values] : headers_) {
    for (const auto& v : values) req.headers.emplace_back(name, v);
  }
  // Text from the profile or the environment must not be able to end a header
  // line early; refuse it before anything is sent.
  for (const auto& [name, value] : req.headers) {
    if (auto st = checkHeaderValue(name, value); !st) {
      return wrap("building request", std::move(st).error());
    }
  }

  // One Transport is created on first use and reused afterwards.
  if (!transport_) transport_ = std::make_shared<Transport>();
  auto response = transport_->send(req);
  if (!response) return wrap("request failed", std::move(response).error());

  // Cookies and the update notice are handled before the status check, so error answers still
  // apply them.
  captureCookies(*response);
  if (std::string latest = response->value(kLatestHeader); !latest.empty()) {
    considerUpdateNotice(latest);
  }
  if (auto err = statusError(response->status, response->body)) return std::move(*err);

  APIResponse envelope;
  // Only a non-error status reaches decoding; a body that does not decode becomes a parsing error.
  if (auto st = json::decode(response->body, envelope, kAnswerReading); !st) {
    return wrap("parsing response", std::move(st).error());
  }
  return envelope;
}

void SessionClient::captureCookies(const Response& response) {
  // Another origin that a redirect led to cannot set the platform's session.
  if (!sameOrigin(response.url, baseURL_)) return;
  std::vector<Cookie> received;
  for (const auto& header : response.values("Set-Cookie")) {
    if (auto c = parseSetCookie(header)) received.push_back(std::move(*c));
  }
  if (received.empty()) return;
  // The callback fires only when mergeCookies reports a change, and receives the whole merged
  // list.
  if (mergeCookies(cookies_, received) && onCookiesChanged_) onCookiesChanged_(cookies_);
}

void SessionClient::considerUpdateNotice(const std::string& latest) {
  // Empty and "dev" versions never show the notice.
  if (version_.empty() || version_ == "dev") return;
  if (!isNewerVersion(latest, version_)) return;
  if (markerPath_ &&
      markerIsRecent(*markerPath_, now_ ? now_() : std::chrono::system_clock::now())) {
    return;
  }
  // The announced text may or may not start with "v"; show it with one.
  std::string_view shown = latest;
  // Removing a leading v keeps the format's own v from doubling: "v1.4.0" and "1.4.0" both show
  // v1.4.0.
  if (shown.starts_with('v')) shown.remove_prefix(1);
  const std::string notice =
      fmt::format("\nA newer version of kt is available (v{}). Update with:\n  {}\n\n", shown,
                  build::kUpdateCommand);
  if (noticeWriter_) {
    noticeWriter_(notice);
  } else {
    writeToStderr(notice);
  }
  // markerIsRecent reads only the marker's modification time, which this write renews after every
  // notice shown.
  if (markerPath_) {
    // Best effort: when the marker cannot be written the notice shows again next time.
    if (core::makeDirs(core::dirName(*markerPath_))) {
      (void)core::writeFileAtomic(*markerPath_, latest);
    }
  }
}

bool IsUpgradeRequired(const Error& err) {
  return find<UpgradeError>(err) != nullptr;
}

std::optional<std::array<std::int64_t, 3>> parseVersion(std::string_view text) {
  // The v is stripped before trimming, so only a v at the very start is removed.
  if (text.starts_with('v')) text.remove_prefix(1);
  text = core::trimSpace(text);
  std::array<std::int64_t, 3> parts{};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto dot = text.find('.');
    if ((i < 2) == (dot == std::string_view::npos)) return std::nullopt;
    std::string_view piece = text.substr(0, dot);
    text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    // A single '+' is accepted because from_chars refuses it, but "+-" is rejected.
    if (!piece.empty() && piece.front() == '+') {
      piece.remove_prefix(1);
      if (!piece.empty() && piece.front() == '-') return std::nullopt;
    }
    if (piece.empty()) return std::nullopt;
    auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), parts[i]);
    if (ec != std::errc() || ptr != piece.data() + piece.size()) return std::nullopt;
  }
  return parts;
}

bool isNewerVersion(std::string_view announced, std::string_view current) {
  const auto a = parseVersion(announced);
  const auto c = parseVersion(current);
  if (!a || !c) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    // Parts compare numerically, most significant first: 1.10.0 is newer than 1.9.5 since 10 > 9.
    if ((*a)[i] != (*c)[i]) return (*a)[i] > (*c)[i];
  }
  // Equal versions are not newer, and an unparsable one on either side also gives false.
  return false;
}

}  // namespace kt::http
