#pragma once
// A small hostile HTTP server on 127.0.0.1 (a free port) for tests: it answers
// each request with bytes given exactly as they go on the wire, so that it can
// send what no real server library would: a truncated body, a Content-Length
// that is too long, headers and then nothing, or nothing at all. Each answer
// closes its connection unless it is left hanging or kept alive for the next
// request. Requests in absolute form (as through a proxy) are matched by their
// path. Given test certificates it speaks TLS, and closes a connection as TLS
// servers do: a close_notify alert, then the end of the connection.
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kt::testing {

class TestCertificates;

struct RawAnswer {
  std::string bytes;  // sent as they are
  // After the bytes, keep the connection open and send nothing more (until
  // the server is destroyed), instead of closing it.
  bool hang = false;
  // Then these bytes, with a pause before each: an answer that arrives slowly
  // but keeps arriving.
  std::string slowly{};
  std::chrono::milliseconds pace{0};
  // After the bytes, read the next request on the same connection instead of
  // closing it.
  bool keepAlive = false;

  // A whole answer: status line, the headers, Content-Length and
  // "Connection: close", the body.
  static RawAnswer http(int status, const std::string& body,
                        const std::vector<std::string>& headers = {
                            "Content-Type: application/json"});
  // The same without "Connection: close", so the client may keep the
  // connection for its next request. keepAlive: the server does too; without,
  // it closes the connection right after the answer all the same, as a server
  // that drops idle connections does.
  static RawAnswer persistent(int status, const std::string& body, bool keepAlive,
                              const std::vector<std::string>& headers = {
                                  "Content-Type: application/json"});
  // Reads the request and closes the connection without a byte of answer.
  static RawAnswer none() { return RawAnswer{}; }
};

struct RawRequest {
  std::string requestLine;  // "GET /api/session/ HTTP/1.1"
  std::string path;         // without the query, absolute form reduced to its path
  std::string head;         // the request line and every header line, as received
  std::string body;
  // The value of a header (first occurrence, name matched ignoring case), ""
  // when absent.
  std::string header(const std::string& name) const;
  bool hasHeader(const std::string& name) const;
};

class RawServer {
 public:
  RawServer();  // listening before the constructor returns
  // Over TLS, with the server certificate of certificates (which must outlive
  // the server).
  explicit RawServer(const TestCertificates& certificates);
  ~RawServer();  // closes every connection, hanging ones included
  RawServer(const RawServer&) = delete;
  RawServer& operator=(const RawServer&) = delete;

  std::string baseURL() const;  // "http://127.0.0.1:<port>", or https over TLS
  int port() const;

  // The answer to every request for path; unknown paths get 404.
  void on(const std::string& path, RawAnswer answer);
  // The answers to the requests for path in turn; the last one answers every
  // request after it.
  void onSequence(const std::string& path, std::vector<RawAnswer> answers);
  std::vector<RawRequest> requests() const;
  // How many connections clients opened.
  int connections() const;
  // Over TLS, the application protocols (ALPN) each handshake offered, in order.
  std::vector<std::vector<std::string>> protocolOffers() const;

  // How a server ends a connection that waits for its next request.
  enum class IdleEnd {
    Close,  // over TLS a close_notify alert, then the FIN
    Reset,  // a reset (RST), with no alert before it
  };
  // Ends every connection kept open for a next request, and returns once the
  // ends are sent: the client ports of the connections ended.
  std::vector<int> endIdleConnections(IdleEnd how);

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace kt::testing
