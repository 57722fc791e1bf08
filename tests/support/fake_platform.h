#pragma once
// A fake Kestrine platform on 127.0.0.1 (a free port) for tests, benchmarks and
// trying kt by hand. It answers from a route table (method + path → status,
// headers, body, or a sequence of answers for paging and polls) and records every
// request it receives.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "http/transport.h"

namespace kt::testing {

struct Reply {
  int status = 200;
  http::HeaderList headers;
  std::string body;
  // Convenience: a JSON answer with Content-Type application/json.
  static Reply json(std::string body, int status = 200);
};

struct RecordedRequest {
  std::string method;
  std::string path;    // as received on the wire, without the query string
  std::string query;   // the raw query string, "" when none
  http::HeaderList headers;
  std::string body;    // exactly as received
  int clientPort = 0;  // the sender's port: equal for requests on one connection
  bool hasHeader(std::string_view name) const;
  std::string header(std::string_view name) const;  // first value, "" when absent
};

class FakePlatform {
 public:
  FakePlatform();  // listening before the constructor returns
  // On a given port (0: any free one); port() is -1 when it could not be bound.
  explicit FakePlatform(int port);
  ~FakePlatform();
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;

  std::string baseURL() const;  // "http://127.0.0.1:<port>"
  int port() const;

  // The same answer to every matching request.
  void on(std::string method, std::string path, Reply reply);
  // One answer per request, in order; the last one repeats.
  void onSequence(std::string method, std::string path, std::vector<Reply> replies);
  // Computes the answer from the request.
  void onRequest(std::string method, std::string path,
                 std::function<Reply(const RecordedRequest&)> handler);

  // Routes from a JSON document:
  // {"routes":[{"method":"POST","path":"/api/v1/...","status":200,"headers":{"K":"V"},
  //   "body":<any JSON, sent compact> | "body_text":"...", "sequence":[<route answers>]}]}
  Status loadRoutes(std::string_view jsonText);

  // Every request received, in order (unexpected ones included).
  std::vector<RecordedRequest> requests() const;
  // Requests that matched no route (answered 599 "no route").
  std::vector<RecordedRequest> unexpected() const;
  // Called for each request that matched no route (tests fail there).
  void onUnexpected(std::function<void(const RecordedRequest&)> callback);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kt::testing
