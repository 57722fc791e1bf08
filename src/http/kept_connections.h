#pragma once
// The sockets a libcurl handle opens, watched for the server's end of the
// connections it keeps between exchanges. libcurl (7.88) takes a kept TLS
// connection for alive as long as a byte waits on its socket, so one whose
// server has sent its close_notify alert and closed is used again: the request
// is written into a closed connection and the exchange fails although the
// server never read it. So a kept connection is looked at once libcurl has
// chosen it, just before the request is written: nothing else can be waiting
// on an idle connection (an answer comes only after a request), so anything
// readable, or a hang-up, means the server has ended it. A connection made for
// this exchange is not looked at: over TLS 1.3 the server's session tickets
// may still be waiting on it, and they are not a close.
#include <curl/curl.h>
#include <sys/socket.h>

#include <vector>

namespace kt::http {

class KeptConnections {
 public:
  // Installs the socket callbacks on h for the next exchange (after a reset).
  void watch(CURL* h);

  // What the connection libcurl is about to write a request on is: the
  // addresses are those its pre-request callback is given.
  enum class Verdict {
    Usable,  // made for this exchange, still open, or not one of ours
    Ended,   // carried an earlier exchange and the server has ended it since
  };
  // A connection found ended is shut down and emptied here, so that libcurl's
  // own check finds it closed and drops it; nothing is ever written on it.
  Verdict beforeRequest(const char* peerIP, int peerPort, const char* localIP, int localPort);

  // After an exchange: the connection it went out on has carried one, and is
  // looked at before it is used again.
  void exchangeDone();

 private:
  struct Socket {
    curl_socket_t fd;
    bool carried = false;  // an exchange went out on it
  };
  static curl_socket_t onOpen(void* user, curlsocktype purpose, curl_sockaddr* address);
  static int onClose(void* user, curl_socket_t fd);

  std::vector<Socket> sockets_;
  // The socket the current exchange's request goes out on, once known.
  curl_socket_t current_ = CURL_SOCKET_BAD;
};

}  // namespace kt::http
