/*
 * Implements the client core: the API error text, the JSON key tables for paging and list
 * requests, URL building, path template filling and the exchange every operation passes through.
 * exchange adds JSON headers and then the client's own headers, sends on the configured transport
 * or on one it makes lazily, and returns a 2xx answer as an optional body. Any other status
 * becomes an APIError carried inside a kt::Error.
 */
#include "api/common.h"

#include <fmt/format.h>

namespace kt::api {
namespace {

// Returns empty for an empty or all-space input; otherwise the slice from the first to the last
// non-space character, so " ab \n" gives "ab".
std::string_view trimSpace(std::string_view s) {
  constexpr std::string_view space = " \t\n\v\f\r";
  const auto b = s.find_first_not_of(space);
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(space);
  return s.substr(b, e - b + 1);
}

}  // namespace

std::string APIError::Error() const {
  const auto body = trimSpace(Body);
  if (body.empty()) return fmt::format("kestrine api error: status {}", StatusCode);
  return fmt::format("kestrine api error: status {}: {}", StatusCode, body);
}

kt::Error makeAPIError(APIError e) {
  std::string text = e.Error();
  // The text is taken before e is moved into the shared payload, so the message and the payload
  // describe the same answer.
  return kt::Error(std::move(text), std::make_shared<const APIError>(std::move(e)));
}

const json::Fields& Pagination::jsonFields() {
  static const json::Fields f =
      json::fields(json::field<&Pagination::Page>("page", json::omitEmpty),
                   json::field<&Pagination::PageSize>("page_size", json::omitEmpty),
                   json::field<&Pagination::PageCount>("page_count", json::omitEmpty),
                   json::field<&Pagination::PageNext>("page_next", json::omitEmpty),
                   json::field<&Pagination::ItemCount>("item_count", json::omitEmpty));
  return f;
}

const json::Fields& Filter::jsonFields() {
  static const json::Fields f = json::fields(json::field<&Filter::Field>("field", json::omitEmpty),
                                             json::field<&Filter::Op>("op", json::omitEmpty),
                                             json::field<&Filter::Value>("value", json::omitEmpty));
  return f;
}

const json::Fields& ListParams::jsonFields() {
  // With omitEmpty on every key, a default ListParams adds no keys, which gives the "{}" body that
  // ListOnlyParams promises.
  static const json::Fields f =
      json::fields(json::field<&ListParams::Filters>("filters", json::omitEmpty),
                   json::field<&ListParams::OrderBy>("order_by", json::omitEmpty),
                   json::field<&ListParams::OrderDirections>("order_directions", json::omitEmpty),
                   json::field<&ListParams::Page>("page", json::omitEmpty),
                   json::field<&ListParams::PageSize>("page_size", json::omitEmpty));
  return f;
}

std::string ClientCore::requestURL(std::string_view path) const {
  std::string_view base = BaseURL;
  while (base.ends_with('/')) base.remove_suffix(1);
  while (path.starts_with('/')) path.remove_prefix(1);
  std::string url(base);
  // Slashes are trimmed first, so base "host/api/" and path "/v1/x" give "host/api/v1/x", and base
  // "host" gives "host/api/v1/x".
  url += base.ends_with("/api") ? "/" : "/api/";
  url += path;
  return url;
}

std::string ClientCore::pathWithParams(std::string_view tmpl,
                                       const std::map<std::string, std::string>& params) {
  // One pass over the template, so a value that itself holds ":name" is never
  // filled in again.
  std::string out;
  out.reserve(tmpl.size());
  for (std::size_t i = 0; i < tmpl.size();) {
    const std::pair<const std::string, std::string>* match = nullptr;
    if (tmpl[i] == ':') {
      // When several names match after a ':', the longest wins, so with "org" and "org_id" the
      // template ":org_id/x" fills "org_id"; a ':' with no match is copied as is.
      for (const auto& p : params) {
        if (tmpl.substr(i + 1).starts_with(p.first) &&
            (match == nullptr || p.first.size() > match->first.size())) {
          match = &p;
        }
      }
    }
    if (match != nullptr) {
      out += http::escapePathSegment(match->second);
      // Skips the colon and the name; the escaped value goes straight to the output and is never
      // rescanned.
      i += 1 + match->first.size();
    } else {
      out.push_back(tmpl[i++]);
    }
  }
  return out;
}

http::Transport& ClientCore::httpClient() const {
  if (HTTPClient) return *HTTPClient;
  // Made on first use and kept in the mutable member so a const client can create it; a later
  // HTTPClient setting takes precedence from the next call.
  if (!ownTransport_) ownTransport_ = std::make_shared<http::Transport>();
  return *ownTransport_;
}

Result<std::optional<std::string>> ClientCore::exchange(
    std::string_view method, std::string_view path, const std::optional<std::string>& body) const {
  http::Request req;
  req.method = std::string(method);
  req.url = requestURL(path);
  req.body = body;
  req.headers.emplace_back("Accept", "application/json");
  // Content-Type is sent only with a body, so a body-less call such as GetUpcomingSurveyStatus
  // sends none.
  if (body) req.headers.emplace_back("Content-Type", "application/json");
  // The client's headers come after, so a client "Accept" is a second value.
  for (const auto& [name, values] : Header) {
    const std::string canonical = http::canonicalHeaderName(name);
    for (const auto& v : values) req.headers.emplace_back(canonical, v);
  }

  auto answer = httpClient().send(req);
  // Transport failures are returned unchanged and are not wrapped as an APIError.
  if (!answer) return std::move(answer).error();
  http::Response& res = *answer;

  if (res.status >= 200 && res.status <= 299) {
    // A 204 or blank body gives nullopt, which doRequest treats as success, leaving the target at
    // its defaults.
    if (res.status == 204 || json::isBlank(res.body)) return std::optional<std::string>();
    return std::optional<std::string>(std::move(res.body));
  }

  APIError err;
  err.StatusCode = res.status;
  // Header stays nullopt when the answer had none; repeated names are merged under one canonical
  // key in arrival order.
  if (!res.headers.empty()) {
    HeaderSet copy;
    for (auto& [name, value] : res.headers) {
      copy[http::canonicalHeaderName(name)].push_back(std::move(value));
    }
    err.Header = std::move(copy);
  }
  err.Body = std::move(res.body);
  return makeAPIError(std::move(err));
}

}  // namespace kt::api
