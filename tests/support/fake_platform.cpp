#include "support/fake_platform.h"

#include <httplib.h>

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/ascii.h"
#include "core/json_value.h"
#include "core/json_writer.h"

namespace kt::testing {
namespace {

namespace json = core::json;
using core::equalFoldASCII;

// The server library adds the peer's address as pseudo headers; they were not sent.
bool isPseudoHeader(std::string_view name) {
  return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
         name == "LOCAL_PORT";
}

// Turns one answer object into a Reply. "status" must be an integer, so 404.5 is refused, and
// "headers" must map names to strings. "body_text" is sent as is and wins over "body", which is
// written out as JSON and gets Content-Type application/json unless the headers already name one,
// compared without case. Other keys, such as an entry's method and path, are ignored, and absent
// fields keep Reply's defaults.
Result<Reply> replyFromJSON(const json::Value& v) {
  if (!v.isObject()) return Error("an answer must be an object");
  Reply r;
  if (const auto* s = v.get("status")) {
    if (!s->isNumber() || !s->asNumber().isInteger()) return Error("\"status\" must be an integer");
    r.status = static_cast<int>(s->asNumber().toDouble());
  }
  bool hasContentType = false;
  if (const auto* h = v.get("headers")) {
    if (!h->isObject()) return Error("\"headers\" must be an object");
    for (const auto& [name, value] : h->asObject()) {
      if (!value.isString()) return Error(fmt::format("header {} must be a string", name));
      if (equalFoldASCII(name, "Content-Type")) hasContentType = true;
      r.headers.emplace_back(name, value.asString());
    }
  }
  if (const auto* text = v.get("body_text")) {
    if (!text->isString()) return Error("\"body_text\" must be a string");
    r.body = text->asString();
  } else if (const auto* body = v.get("body")) {
    auto written = json::write(*body);
    if (!written) return std::move(written).error();
    r.body = std::move(*written);
    if (!hasContentType) r.headers.emplace_back("Content-Type", "application/json");
  }
  return r;
}

}  // namespace

Reply Reply::json(std::string body, int status) {
  Reply r;
  r.status = status;
  r.headers.emplace_back("Content-Type", "application/json");
  r.body = std::move(body);
  return r;
}

bool RecordedRequest::hasHeader(std::string_view name) const {
  return http::findHeader(headers, name) != nullptr;
}

// An absent header and an empty one both give "", so use hasHeader when the difference matters.
std::string RecordedRequest::header(std::string_view name) const {
  const std::string* v = http::findHeader(headers, name);
  return v != nullptr ? *v : "";
}

// A route answers either through its handler or from replies; next counts how often a reply list
// has been used.
struct FakePlatform::Impl {
  struct Route {
    std::string method;
    std::string path;
    std::vector<Reply> replies;  // one, or a sequence
    std::size_t next = 0;
    std::function<Reply(const RecordedRequest&)> handler;
  };

  httplib::Server server;
  std::thread thread;
  std::atomic<bool> ended = false;  // the accept loop has returned
  int port = -1;

  mutable std::mutex mutex;
  std::vector<Route> routes;
  std::vector<RecordedRequest> log;
  std::vector<RecordedRequest> unexpected;
  std::function<void(const RecordedRequest&)> onUnexpected;

  void add(Route r) {
    std::lock_guard lock(mutex);
    routes.push_back(std::move(r));
  }

  void serve(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest rec;
    rec.method = req.method;
    const std::string& target = req.target;
    // The path ends at the first '?', and the query is what follows it, without the '?', or stays
    // empty when there is none.
    const auto q = target.find('?');
    rec.path = target.substr(0, q);
    if (q != std::string::npos) rec.query = target.substr(q + 1);
    for (const auto& [k, v] : req.headers) {
      if (!isPseudoHeader(k)) rec.headers.emplace_back(k, v);
    }
    rec.body = req.body;
    rec.clientPort = req.remote_port;

    std::optional<Reply> reply;
    std::function<Reply(const RecordedRequest&)> handler;
    std::function<void(const RecordedRequest&)> report;
    {
      std::lock_guard lock(mutex);
      // Logged before matching, so requests() also shows the ones that found no route.
      log.push_back(rec);
      // The route registered last wins, so a test can replace an answer.
      for (auto it = routes.rbegin(); it != routes.rend(); ++it) {
        if (it->method != rec.method || it->path != rec.path) continue;
        // The handler is copied out and run after the lock is released, so it may call requests()
        // or register routes without blocking on the mutex.
        if (it->handler) {
          handler = it->handler;
        } else {
          // Past the end of a sequence the last reply repeats: with two replies, the third request
          // takes index min(2, 1) = 1.
          reply = it->replies[std::min(it->next, it->replies.size() - 1)];
          ++it->next;
        }
        break;
      }
      if (!reply && !handler) {
        unexpected.push_back(rec);
        report = onUnexpected;
      }
    }
    if (handler) reply = handler(rec);
    if (!reply) {
      if (report) report(rec);
      // Reached only when no route matched, since a handler always returns a Reply.
      reply = Reply{599,
                    {{"Content-Type", "text/plain"}},
                    fmt::format("no route for {} {}", rec.method, rec.path)};
    }

    res.status = reply->status;
    // The headers go into a multimap, so a name given twice is sent twice.
    for (const auto& [k, v] : reply->headers) res.headers.emplace(k, v);
    res.body = reply->body;
  }
};

FakePlatform::FakePlatform() : FakePlatform(0) {}

// Port 0 lets the system pick a free port, which port() then reports.
FakePlatform::FakePlatform(int port) : impl_(std::make_unique<Impl>()) {
  auto& server = impl_->server;
  auto handler = [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) {
    impl->serve(req, res);
  };
  // Every path, including ones that decode to a line break.
  const std::string any = "[\\s\\S]*";
  server.Get(any, handler);
  server.Post(any, handler);
  server.Put(any, handler);
  server.Patch(any, handler);
  server.Delete(any, handler);
  server.Options(any, handler);
  // An idle kept-alive connection is closed after one second.
  server.set_keep_alive_timeout(1);
  // Answers go out in several writes; without this, Nagle and delayed ACKs
  // hold every exchange on a kept-alive connection for about 40 ms.
  server.set_tcp_nodelay(true);
  // Address reuse only: the library's default also shares the port with any
  // other listener, so a second fake on one port would silently split traffic.
  server.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });

  if (port == 0) {
    impl_->port = server.bind_to_any_port("127.0.0.1");
  } else {
    impl_->port = server.bind_to_port("127.0.0.1", port) ? port : -1;
  }
  // On a failed bind, port() reports -1 and no thread starts, so the destructor has nothing to
  // stop.
  if (impl_->port <= 0) {
    impl_->port = -1;
    return;
  }
  // The socket already listens, so connections made from here on wait in its
  // backlog until the thread accepts them.
  auto& ended = impl_->ended;
  impl_->thread = std::thread([&server, &ended] {
    server.listen_after_bind();
    // Set even when listen_after_bind returns at once, so the wait below cannot spin forever.
    ended = true;
  });
  // Until the accept loop runs, a stop request would be missed.
  while (!server.is_running() && !ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The thread is joinable only if the bind succeeded in the constructor.
FakePlatform::~FakePlatform() {
  if (impl_->thread.joinable()) {
    impl_->server.stop();
    impl_->thread.join();
  }
}

std::string FakePlatform::baseURL() const {
  return fmt::format("http://127.0.0.1:{}", port());
}

int FakePlatform::port() const {
  return impl_->port;
}

void FakePlatform::on(std::string method, std::string path, Reply reply) {
  impl_->add({std::move(method), std::move(path), {std::move(reply)}, 0, nullptr});
}

void FakePlatform::onSequence(std::string method, std::string path, std::vector<Reply> replies) {
  // An empty list becomes one default Reply, so the route still answers.
  if (replies.empty()) replies.emplace_back();
  impl_->add({std::move(method), std::move(path), std::move(replies), 0, nullptr});
}

void FakePlatform::onRequest(std::string method, std::string path,
                             std::function<Reply(const RecordedRequest&)> handler) {
  // No reply list: the handler decides every answer for this method and path.
  impl_->add({std::move(method), std::move(path), {}, 0, std::move(handler)});
}

// All or nothing: entries are checked into a local list and added only when every one is valid, so
// a bad document leaves the existing routes as they were. Errors name the entry from 1. Entries
// are added in document order, so a later entry for the same method and path answers instead of an
// earlier one.
Status FakePlatform::loadRoutes(std::string_view jsonText) {
  auto doc = json::parse(jsonText);
  if (!doc) return wrap("routes", std::move(doc).error());
  const json::Value* list = doc->isObject() ? doc->get("routes") : nullptr;
  if (list == nullptr || !list->isArray()) return Error("routes: expected {\"routes\":[...]}");
  std::vector<Impl::Route> routes;
  for (std::size_t i = 0; i < list->asArray().size(); ++i) {
    const auto& entry = list->asArray()[i];
    const auto fail = [i](const Error& e) {
      return wrap(fmt::format("routes: entry {}", i + 1), e);
    };
    const json::Value* method = entry.isObject() ? entry.get("method") : nullptr;
    const json::Value* path = entry.isObject() ? entry.get("path") : nullptr;
    if (method == nullptr || !method->isString() || path == nullptr || !path->isString()) {
      return fail(Error("\"method\" and \"path\" must be strings"));
    }
    Impl::Route r;
    r.method = method->asString();
    r.path = path->asString();
    // With "sequence", each element is an answer object; without it, the entry itself is the
    // single answer.
    if (const auto* seq = entry.get("sequence")) {
      if (!seq->isArray() || seq->asArray().empty()) {
        return fail(Error("\"sequence\" must be a non-empty list"));
      }
      for (const auto& answer : seq->asArray()) {
        auto reply = replyFromJSON(answer);
        if (!reply) return fail(reply.error());
        r.replies.push_back(std::move(*reply));
      }
    } else {
      auto reply = replyFromJSON(entry);
      if (!reply) return fail(reply.error());
      r.replies.push_back(std::move(*reply));
    }
    routes.push_back(std::move(r));
  }
  for (auto& r : routes) impl_->add(std::move(r));
  return {};
}

// Returns a copy taken under the lock, so a test can read it while requests are still arriving.
std::vector<RecordedRequest> FakePlatform::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->log;
}

std::vector<RecordedRequest> FakePlatform::unexpected() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->unexpected;
}

// The callback runs on a server thread, after the mutex is released.
void FakePlatform::onUnexpected(std::function<void(const RecordedRequest&)> callback) {
  std::lock_guard lock(impl_->mutex);
  impl_->onUnexpected = std::move(callback);
}

}  // namespace kt::testing
