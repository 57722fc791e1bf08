#include "http/kept_connections.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kt::http {
namespace {

bool sameAddress(const sockaddr_storage& a, socklen_t aSize, const sockaddr_storage& b,
                 socklen_t bSize) {
  return aSize == bSize && std::memcmp(&a, &b, aSize) == 0;
}

}  // namespace

void KeptConnections::note(CURL* h) {
  curl_socket_t fd = CURL_SOCKET_BAD;
  // CURL_SOCKET_BAD when the exchange's connection was closed rather than kept.
  if (curl_easy_getinfo(h, CURLINFO_ACTIVESOCKET, &fd) != CURLE_OK || fd == CURL_SOCKET_BAD) {
    return;
  }
  Connection c{};
  c.fd = fd;
  c.localSize = sizeof c.local;
  c.peerSize = sizeof c.peer;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&c.local), &c.localSize) != 0 ||
      ::getpeername(fd, reinterpret_cast<sockaddr*>(&c.peer), &c.peerSize) != 0) {
    return;
  }
  std::erase_if(connections_, [fd](const Connection& known) { return known.fd == fd; });
  connections_.push_back(c);
}

KeptConnections::Seen KeptConnections::look(const Connection& c) {
  sockaddr_storage local{};
  socklen_t localSize = sizeof local;
  // libcurl closed it since, and the number may now be another file's.
  if (::getsockname(c.fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
      !sameAddress(local, localSize, c.local, c.localSize)) {
    return Seen::Gone;
  }
  sockaddr_storage peer{};
  socklen_t peerSize = sizeof peer;
  if (::getpeername(c.fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) {
    // Reset by the server: the socket is no longer connected.
    return errno == ENOTCONN ? Seen::Ended : Seen::Gone;
  }
  if (!sameAddress(peer, peerSize, c.peer, c.peerSize)) return Seen::Gone;
  pollfd p{c.fd, POLLIN | POLLRDHUP, 0};
  const bool waiting =
      ::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLRDHUP | POLLHUP | POLLERR)) != 0;
  return waiting ? Seen::Ended : Seen::Idle;
}

bool KeptConnections::anyEndedByServer() {
  bool ended = false;
  std::erase_if(connections_, [&ended](const Connection& c) {
    const Seen seen = look(c);
    ended = ended || seen == Seen::Ended;
    return seen == Seen::Gone;
  });
  return ended;
}

}  // namespace kt::http
