#include "support/raw_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

#include <fmt/format.h>

#include "core/ascii.h"
#include "support/test_certificates.h"

namespace kt::testing {
namespace {

// One accepted connection, plain or over TLS.
class Channel {
 public:
  Channel(int fd, SSL* ssl) : fd_(fd), ssl_(ssl) {}

  // What arrived, at most n bytes; 0 or less at the end or on a failure.
  ssize_t read(char* buf, std::size_t n) {
    if (ssl_ != nullptr) return SSL_read(ssl_, buf, static_cast<int>(n));
    return ::recv(fd_, buf, n, 0);
  }

  void write(std::string_view data) {
    while (!data.empty()) {
      const ssize_t n = ssl_ != nullptr
                            ? SSL_write(ssl_, data.data(), static_cast<int>(data.size()))
                            : ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
      if (n <= 0) return;
      data.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  // Ends the sending side as a server that closes a connection does: over
  // TLS a close_notify alert, then the FIN.
  void finish() {
    if (ssl_ != nullptr) SSL_shutdown(ssl_);
    ::shutdown(fd_, SHUT_WR);
  }

 private:
  int fd_;
  SSL* ssl_;
};

// A request's head ends with an empty line; its body is Content-Length long.
bool readRequest(Channel& channel, RawRequest& out) {
  std::string data;
  char buf[4096];
  std::size_t headEnd = std::string::npos;
  while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
    const ssize_t n = channel.read(buf, sizeof buf);
    if (n <= 0) return false;
    data.append(buf, static_cast<std::size_t>(n));
  }
  out.head = data.substr(0, headEnd + 2);
  out.requestLine = out.head.substr(0, out.head.find("\r\n"));
  const auto sp1 = out.requestLine.find(' ');
  const auto sp2 = out.requestLine.find(' ', sp1 + 1);
  std::string target = out.requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
  if (const auto scheme = target.find("://"); scheme != std::string::npos) {
    const auto slash = target.find('/', scheme + 3);
    target = slash == std::string::npos ? "/" : target.substr(slash);
  }
  out.path = target.substr(0, target.find('?'));
  std::size_t length = 0;
  if (const std::string cl = out.header("Content-Length"); !cl.empty()) length = std::stoul(cl);
  out.body = data.substr(headEnd + 4);
  while (out.body.size() < length) {
    const ssize_t n = channel.read(buf, sizeof buf);
    if (n <= 0) return false;
    out.body.append(buf, static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

namespace {

std::string answerBytes(int status, const std::string& body,
                        const std::vector<std::string>& headers, bool close) {
  std::string out = fmt::format("HTTP/1.1 {} Status\r\n", status);
  for (const auto& h : headers) out += h + "\r\n";
  out += fmt::format("Content-Length: {}\r\n{}\r\n", body.size(),
                     close ? "Connection: close\r\n" : "");
  out += body;
  return out;
}

}  // namespace

RawAnswer RawAnswer::http(int status, const std::string& body,
                          const std::vector<std::string>& headers) {
  return RawAnswer{answerBytes(status, body, headers, true)};
}

RawAnswer RawAnswer::persistent(int status, const std::string& body, bool keepAlive,
                                const std::vector<std::string>& headers) {
  RawAnswer answer{answerBytes(status, body, headers, false)};
  answer.keepAlive = keepAlive;
  return answer;
}

std::string RawRequest::header(const std::string& name) const {
  std::size_t pos = head.find("\r\n");
  while (pos != std::string::npos && pos + 2 < head.size()) {
    const std::size_t start = pos + 2;
    const std::size_t end = head.find("\r\n", start);
    const std::string line = head.substr(start, end - start);
    const auto colon = line.find(':');
    if (colon != std::string::npos && core::equalFoldASCII(line.substr(0, colon), name)) {
      const auto value = line.find_first_not_of(' ', colon + 1);
      return value == std::string::npos ? "" : line.substr(value);
    }
    pos = end;
  }
  return "";
}

bool RawRequest::hasHeader(const std::string& name) const {
  const std::string needle = "\r\n" + core::toLowerASCII(name) + ":";
  return core::toLowerASCII(head).find(needle) != std::string::npos;
}

struct RawServer::Impl {
  int listenFd = -1;
  int port = 0;
  int stopPipe[2] = {-1, -1};
  std::thread acceptor;
  mutable std::mutex mutex;
  std::condition_variable stopped;
  bool stopping = false;
  // Per path, the answers still to give; the last one stays.
  std::map<std::string, std::vector<RawAnswer>> routes;
  std::vector<RawRequest> requests;
  std::set<int> open;
  std::vector<std::thread> workers;
  SSL_CTX* tls = nullptr;  // null: plain HTTP; set before the acceptor starts
  std::vector<std::vector<std::string>> protocolOffers;
  int accepted = 0;
  // The connections waiting for their next request: the writing end of the
  // pipe that tells each to end, by its client port.
  std::map<int, int> idle;
  int idleEnded = 0;  // connections ended by endIdleConnections so far
  std::condition_variable idleEndSent;

  // Notes a connection as waiting for its next request, before the answer
  // that leads there goes out: a client that has read the answer and asks the
  // server to end its idle connections finds this one among them. The pipe
  // tells the connection to end; false when none could be made.
  bool noteIdle(int clientPort, int (&wake)[2]) {
    if (::pipe(wake) != 0) return false;
    std::lock_guard lock(mutex);
    idle[clientPort] = wake[1];
    return true;
  }

  // Waits on a connection noted idle until the client's next request: false
  // when the client sent nothing and the server is told to end it, with how.
  bool waitForRequest(int fd, int clientPort, int (&wake)[2], char& how) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake[0], POLLIN, 0}};
    while (::poll(fds, 2, -1) < 0 && errno == EINTR) {
    }
    const bool told = (fds[1].revents & POLLIN) != 0 && ::read(wake[0], &how, 1) == 1;
    {
      std::lock_guard lock(mutex);
      idle.erase(clientPort);
    }
    ::close(wake[0]);
    ::close(wake[1]);
    return !told;
  }

  void idleEndDone() {
    {
      std::lock_guard lock(mutex);
      ++idleEnded;
    }
    idleEndSent.notify_all();
  }

  RawAnswer answerFor(const RawRequest& req) {
    std::lock_guard lock(mutex);
    requests.push_back(req);
    auto it = routes.find(req.path);
    if (it == routes.end() || it->second.empty()) return RawAnswer::http(404, "no route", {});
    RawAnswer answer = it->second.front();
    if (it->second.size() > 1) it->second.erase(it->second.begin());
    return answer;
  }

  // Answers the requests of one connection until an answer ends it.
  void serve(int fd, int clientPort) {
    // A write to a connection the client has closed fails instead of raising
    // SIGPIPE in the test process (OpenSSL writes without MSG_NOSIGNAL).
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    SSL* ssl = nullptr;
    if (tls != nullptr) {
      ssl = SSL_new(tls);
      SSL_set_fd(ssl, fd);
      if (SSL_accept(ssl) != 1) {
        SSL_free(ssl);
        ssl = nullptr;
        closeConnection(fd);
        return;
      }
    }
    Channel channel(fd, ssl);
    RawRequest req;
    int wake[2] = {-1, -1};
    bool noted = false;  // the connection waits for a next request
    for (bool first = true;; first = false) {
      char how = 0;
      if (!first && noted && !waitForRequest(fd, clientPort, wake, how)) {
        if (how == 'r') {
          SSL_free(ssl);
          resetConnection(fd);
        } else {
          channel.finish();
          SSL_free(ssl);
          closeConnection(fd);
        }
        idleEndDone();
        return;
      }
      if (!readRequest(channel, req)) break;
      const RawAnswer answer = answerFor(req);
      const bool closesNow = !answer.keepAlive && !answer.hang && answer.slowly.empty();
      // Closing right after the answer: the answer and the end of the
      // connection leave in one segment, so a client that has read the whole
      // answer has the connection's end waiting too.
      const int cork = closesNow ? 1 : 0;
      ::setsockopt(fd, IPPROTO_TCP, TCP_CORK, &cork, sizeof cork);
      // An answer that goes out at once is followed by the wait at once.
      const bool whole = answer.slowly.empty() && !answer.hang;
      noted = answer.keepAlive && whole && noteIdle(clientPort, wake);
      channel.write(answer.bytes);
      if (closesNow) channel.finish();
      for (char c : answer.slowly) {
        std::unique_lock lock(mutex);
        if (stopped.wait_for(lock, answer.pace, [&] { return stopping; })) break;
        lock.unlock();
        channel.write(std::string_view(&c, 1));
      }
      if (answer.hang) {
        std::unique_lock lock(mutex);
        stopped.wait(lock, [&] { return stopping; });
      }
      if (!answer.keepAlive) break;
      if (!whole) noted = noteIdle(clientPort, wake);
      req = RawRequest{};
    }
    SSL_free(ssl);
    closeConnection(fd);
  }

  void closeConnection(int fd) {
    std::lock_guard lock(mutex);
    open.erase(fd);
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
  }

  // Closes with a reset: no lingering, and no FIN before it.
  void resetConnection(int fd) {
    std::lock_guard lock(mutex);
    open.erase(fd);
    const linger abort{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    ::close(fd);
  }

  // Keeps what the client offered and takes HTTP/1.1 when it is among it.
  static int selectProtocol(SSL*, const unsigned char** out, unsigned char* outlen,
                            const unsigned char* in, unsigned int inlen, void* arg) {
    auto* self = static_cast<Impl*>(arg);
    std::vector<std::string> offered;
    int result = SSL_TLSEXT_ERR_NOACK;
    // Each protocol name comes after a byte giving its length.
    for (unsigned int i = 0; i < inlen && i + 1 + in[i] <= inlen; i += 1 + in[i]) {
      offered.emplace_back(reinterpret_cast<const char*>(in + i + 1), in[i]);
      if (offered.back() == "http/1.1") {
        *out = in + i + 1;
        *outlen = in[i];
        result = SSL_TLSEXT_ERR_OK;
      }
    }
    std::lock_guard lock(self->mutex);
    self->protocolOffers.push_back(std::move(offered));
    return result;
  }

  // Listens on a free loopback port and accepts from another thread.
  void start() {
    listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    ::setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd, 64) != 0 ||
        ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        ::pipe(stopPipe) != 0) {
      std::perror("raw server");
      std::abort();
    }
    port = ntohs(addr.sin_port);
    acceptor = std::thread([this] { acceptLoop(); });
  }

  void acceptLoop() {
    while (true) {
      pollfd fds[2] = {{listenFd, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (fds[1].revents != 0) return;
      sockaddr_in client{};
      socklen_t size = sizeof client;
      const int fd = ::accept(listenFd, reinterpret_cast<sockaddr*>(&client), &size);
      if (fd < 0) continue;
      const int clientPort = ntohs(client.sin_port);
      std::lock_guard lock(mutex);
      open.insert(fd);
      ++accepted;
      workers.emplace_back([this, fd, clientPort] { serve(fd, clientPort); });
    }
  }
};

RawServer::RawServer() : impl_(std::make_shared<Impl>()) {
  impl_->start();
}

RawServer::RawServer(const TestCertificates& certificates) : impl_(std::make_shared<Impl>()) {
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  if (ctx == nullptr || SSL_CTX_use_certificate(ctx, certificates.serverCertificate()) != 1 ||
      SSL_CTX_use_PrivateKey(ctx, certificates.serverKey()) != 1) {
    std::fprintf(stderr, "raw server: setting up TLS failed\n");
    std::abort();
  }
  SSL_CTX_set_alpn_select_cb(ctx, &Impl::selectProtocol, impl_.get());
  impl_->tls = ctx;
  impl_->start();
}

RawServer::~RawServer() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->stopped.notify_all();
  (void)!::write(impl_->stopPipe[1], "x", 1);
  impl_->acceptor.join();
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(impl_->mutex);
    // Unblocks workers still reading a request.
    for (int fd : impl_->open) ::shutdown(fd, SHUT_RDWR);
    workers.swap(impl_->workers);
  }
  for (auto& t : workers) t.join();
  ::close(impl_->listenFd);
  ::close(impl_->stopPipe[0]);
  ::close(impl_->stopPipe[1]);
  SSL_CTX_free(impl_->tls);
}

std::string RawServer::baseURL() const {
  return fmt::format("{}://127.0.0.1:{}", impl_->tls != nullptr ? "https" : "http", impl_->port);
}

int RawServer::port() const {
  return impl_->port;
}

void RawServer::on(const std::string& path, RawAnswer answer) {
  onSequence(path, {std::move(answer)});
}

void RawServer::onSequence(const std::string& path, std::vector<RawAnswer> answers) {
  std::lock_guard lock(impl_->mutex);
  impl_->routes[path] = std::move(answers);
}

std::vector<RawRequest> RawServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

int RawServer::connections() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->accepted;
}

std::vector<int> RawServer::endIdleConnections(IdleEnd how) {
  std::unique_lock lock(impl_->mutex);
  std::vector<int> ports;
  const char command = how == IdleEnd::Reset ? 'r' : 'c';
  for (const auto& [port, wake] : impl_->idle) {
    if (::write(wake, &command, 1) == 1) ports.push_back(port);
  }
  const int target = impl_->idleEnded + static_cast<int>(ports.size());
  impl_->idleEndSent.wait(lock, [&] { return impl_->idleEnded >= target; });
  return ports;
}

std::vector<std::vector<std::string>> RawServer::protocolOffers() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->protocolOffers;
}

}  // namespace kt::testing
