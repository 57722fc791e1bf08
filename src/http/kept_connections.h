#pragma once
// The connections a libcurl handle keeps open between exchanges, watched for
// the server's end of them. libcurl (7.88) takes a kept TLS connection for
// alive as long as a byte waits on its socket, so one whose server has sent
// its close_notify alert and closed is used again: the request is written into
// a closed connection and the exchange fails although the server never read
// it. Between exchanges nothing else can be waiting on an idle connection (an
// answer comes only after a request), so anything readable, or a hang-up,
// means the server has ended it.
#include <curl/curl.h>
#include <sys/socket.h>

#include <vector>

namespace kt::http {

class KeptConnections {
 public:
  // After an exchange on h: notes the connection h kept for the next one, if any.
  void note(CURL* h);
  // True when the server has ended one of the noted connections that is still
  // open. A noted socket that is no longer that connection is forgotten.
  bool anyEndedByServer();
  void clear() { connections_.clear(); }

 private:
  // A socket and both of its ends: the same number with other ends is
  // another connection (or no longer a socket) and is not watched.
  struct Connection {
    curl_socket_t fd;
    sockaddr_storage local;
    socklen_t localSize;
    sockaddr_storage peer;
    socklen_t peerSize;
  };
  // What a noted connection is now: no longer that connection, idle and
  // open, or ended by the server.
  enum class Seen { Gone, Idle, Ended };
  static Seen look(const Connection& c);

  std::vector<Connection> connections_;
};

}  // namespace kt::http
