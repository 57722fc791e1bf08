#include "http/kept_connections.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace kt::http {
namespace {

// An address as libcurl names it to its callbacks: the IP in text and the port.
struct Endpoint {
  std::string ip;
  int port = -1;
};

bool endpointOf(const sockaddr_storage& address, Endpoint& out) {
  char text[INET6_ADDRSTRLEN] = {0};
  if (address.ss_family == AF_INET) {
    const auto& in = reinterpret_cast<const sockaddr_in&>(address);
    if (::inet_ntop(AF_INET, &in.sin_addr, text, sizeof text) == nullptr) return false;
    out = {text, ntohs(in.sin_port)};
    return true;
  }
  if (address.ss_family == AF_INET6) {
    const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
    if (::inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text) == nullptr) return false;
    out = {text, ntohs(in6.sin6_port)};
    return true;
  }
  return false;
}

// True when fd is connected from local to peer.
bool connects(curl_socket_t fd, const Endpoint& peer, const Endpoint& local) {
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  Endpoint seen;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
      !endpointOf(address, seen) || seen.port != local.port || seen.ip != local.ip) {
    return false;
  }
  size = sizeof address;
  if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    // Reset by the server, the socket is no longer connected; its own end
    // still names it.
    return errno == ENOTCONN;
  }
  return endpointOf(address, seen) && seen.port == peer.port && seen.ip == peer.ip;
}

// True when something waits on an idle connection, or it hung up or failed:
// the server has ended it.
bool endedByServer(curl_socket_t fd) {
  sockaddr_storage peer{};
  socklen_t size = sizeof peer;
  if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0) return true;
  pollfd p{fd, POLLIN | POLLRDHUP, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

// Ends a connection so that libcurl's check sees it closed: once both
// directions are shut down and what waits on it is read, a peek at it finds
// its end (a read of 0 bytes), whatever the server still does. What is read
// (the server's alert, a stray answer) is of no use.
void endConnection(curl_socket_t fd) {
  ::shutdown(fd, SHUT_RDWR);
  char buffer[4096];
  for (int reads = 0; reads < 64; ++reads) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    // A reset is reported once, then the end follows.
    if (n == 0 || (n < 0 && errno != ECONNRESET && errno != EINTR)) return;
  }
}

}  // namespace

curl_socket_t KeptConnections::onOpen(void* user, curlsocktype purpose, curl_sockaddr* address) {
  if (purpose != CURLSOCKTYPE_IPCXN) return CURL_SOCKET_BAD;
  auto* self = static_cast<KeptConnections*>(user);
  const curl_socket_t fd =
      ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  if (fd == CURL_SOCKET_BAD) return fd;
  // A number seen before belonged to a socket closed since.
  std::erase_if(self->sockets_, [fd](const Socket& s) { return s.fd == fd; });
  self->sockets_.push_back(Socket{fd});
  return fd;
}

int KeptConnections::onClose(void* user, curl_socket_t fd) {
  auto* self = static_cast<KeptConnections*>(user);
  std::erase_if(self->sockets_, [fd](const Socket& s) { return s.fd == fd; });
  if (self->current_ == fd) self->current_ = CURL_SOCKET_BAD;
  return ::close(fd);
}

void KeptConnections::watch(CURL* h) {
  curl_easy_setopt(h, CURLOPT_OPENSOCKETFUNCTION, &KeptConnections::onOpen);
  curl_easy_setopt(h, CURLOPT_OPENSOCKETDATA, this);
  curl_easy_setopt(h, CURLOPT_CLOSESOCKETFUNCTION, &KeptConnections::onClose);
  curl_easy_setopt(h, CURLOPT_CLOSESOCKETDATA, this);
}

KeptConnections::Verdict KeptConnections::beforeRequest(const char* peerIP, int peerPort,
                                                        const char* localIP, int localPort) {
  current_ = CURL_SOCKET_BAD;
  if (peerIP == nullptr || localIP == nullptr) return Verdict::Usable;
  const Endpoint peer{peerIP, peerPort};
  const Endpoint local{localIP, localPort};
  const auto it = std::find_if(sockets_.begin(), sockets_.end(),
                               [&](const Socket& s) { return connects(s.fd, peer, local); });
  if (it == sockets_.end()) return Verdict::Usable;
  if (it->carried && endedByServer(it->fd)) {
    endConnection(it->fd);
    return Verdict::Ended;
  }
  current_ = it->fd;
  return Verdict::Usable;
}

void KeptConnections::exchangeDone() {
  for (auto& s : sockets_) {
    if (s.fd == current_) s.carried = true;
  }
  current_ = CURL_SOCKET_BAD;
}

}  // namespace kt::http
