#pragma once
// The platform API client core: the client value, the request routine through
// which every operation goes, the answer envelopes and the API error.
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
#include "http/transport.h"

namespace kt::api {

namespace json = core::json;

// How the client reads every answer: its first JSON value, anything after it
// ignored, and a text that the platform sent broken (a lone surrogate escape,
// a byte that is not UTF-8) with U+FFFD in its place, so that one odd name does
// not fail the whole answer.
inline constexpr json::ParseOptions kAnswerReading{.allowTrailing = true, .repairTexts = true};

// Header set: canonical name → values in sending order.
using HeaderSet = std::map<std::string, std::vector<std::string>>;

// An answer outside 2xx. Found in an error chain with find<APIError>().
struct APIError : ErrorKind {
  int StatusCode = 0;
  std::optional<HeaderSet> Header;  // absent when the answer carried none
  std::string Body;
  // "kestrine api error: status %d: %s" with the trimmed body, or
  // "kestrine api error: status %d" when the body is blank.
  std::string Error() const;
};

// Wraps an APIError payload into an error value whose text is its Error().
kt::Error makeAPIError(APIError e);

struct Pagination {
  std::int64_t Page = 0;
  std::int64_t PageSize = 0;
  std::int64_t PageCount = 0;
  std::optional<std::int64_t> PageNext;
  std::int64_t ItemCount = 0;
  static const json::Fields& jsonFields();
};

template <class T>
struct APIResponse {
  T Data{};
  std::optional<api::Pagination> Pagination;
  static const json::Fields& jsonFields() {
    static const json::Fields f = json::fields(
        json::field<&APIResponse::Data>("data"),
        json::field<&APIResponse::Pagination>("pagination", json::omitEmpty));
    return f;
  }
};

template <class T>
struct APIListResponse {
  std::vector<T> Data;
  std::optional<api::Pagination> Pagination;
  static const json::Fields& jsonFields() {
    static const json::Fields f = json::fields(
        json::field<&APIListResponse::Data>("data"),
        json::field<&APIListResponse::Pagination>("pagination", json::omitEmpty));
    return f;
  }
};

struct Filter {
  std::string Field{};
  std::string Op{};
  // A text, or a list of texts for "in" and "not_in"; absent only when unset.
  std::optional<json::Value> Value{};
  static const json::Fields& jsonFields();
};

// The list-request part: embedded flat (json::embed) at the top of every list
// request record that takes list parameters. Members default to empty so that
// records can be written with designated initializers.
struct ListParams {
  std::vector<Filter> Filters{};
  std::vector<std::string> OrderBy{};
  std::vector<std::string> OrderDirections{};
  std::int64_t Page = 0;
  std::int64_t PageSize = 0;
  static const json::Fields& jsonFields();
};

// The request record of a list operation whose only keys are the list
// parameters; with nothing set its body is "{}".
struct ListOnlyParams {
  api::ListParams ListParams{};
  static const json::Fields& jsonFields() {
    static const json::Fields f = json::fields(json::embed<&ListOnlyParams::ListParams>());
    return f;
  }
};

// The client core; Client (client.h) adds one method per platform operation.
class ClientCore {
 public:
  std::string BaseURL;
  // Performs the exchanges; absent means a transport of the client's own,
  // made on first use, with no overall time limit.
  std::shared_ptr<http::Transport> HTTPClient;
  HeaderSet Header;

  // The absolute URL of a path: base, "/api/" (only "/" when the base already
  // ends in "/api") and the path without leading "/".
  std::string requestURL(std::string_view path) const;
  // Replaces each ":name" in the template with its value escaped as one segment.
  static std::string pathWithParams(std::string_view tmpl,
                                    const std::map<std::string, std::string>& params);

  // The request routine of every operation: body is the JSON text to send, or
  // absent for none; a 2xx answer is read into target when one is given.
  template <class Target>
  Status doRequest(std::string_view method, std::string_view path,
                   const std::optional<std::string>& body, Target* target) const {
    auto answer = exchange(method, path, body);
    if (!answer) return std::move(answer).error();
    if (target == nullptr || !answer->has_value()) return {};
    return json::decode(**answer, *target, kAnswerReading);
  }

  // Encodes the request record, sends POST to the filled path template and
  // reads the envelope. This is the body of every operation.
  template <class Envelope, class Params>
  Result<Envelope> post(std::string_view tmpl, std::string_view paramName,
                        std::string_view paramValue, const Params& params) const {
    auto body = json::encode(params);
    if (!body) return std::move(body).error();
    return postRaw<Envelope>(tmpl, paramName, paramValue, std::optional<std::string>(*body));
  }
  template <class Envelope>
  Result<Envelope> postRaw(std::string_view tmpl, std::string_view paramName,
                           std::string_view paramValue,
                           const std::optional<std::string>& body) const {
    const std::string path =
        paramName.empty() ? std::string(tmpl)
                          : pathWithParams(tmpl, {{std::string(paramName), std::string(paramValue)}});
    Envelope envelope{};
    if (auto st = doRequest("POST", path, body, &envelope); !st) return std::move(st).error();
    return envelope;
  }

 protected:
  http::Transport& httpClient() const;

 private:
  // Sends the request; the body of a 2xx answer that has one to read (not 204,
  // not blank), nullopt for success without one, or the error.
  Result<std::optional<std::string>> exchange(std::string_view method, std::string_view path,
                                              const std::optional<std::string>& body) const;
  mutable std::shared_ptr<http::Transport> ownTransport_;
};

}  // namespace kt::api
