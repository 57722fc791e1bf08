#pragma once
// The roots a handle verifies servers against, read once. libcurl (7.88) reads
// the bundle of a new TLS connection once it has sent its hello, while the
// server's answer is on its way, and keeps what it parsed for the handle's
// later connections; but only when it is given no folder of roots. With the
// system's folder set as well (libcurl's default), every new TLS connection
// reads and parses the whole bundle again, some 145 roots. So libcurl is given
// the bundle alone, and the folder is added to each new TLS context's store,
// which libcurl then fills from the bundle and keeps. The bundle and folder
// are read as OpenSSL's own tools read them: SSL_CERT_FILE and SSL_CERT_DIR,
// each when set and not empty, stand in place of the system's.
#include <curl/curl.h>

#include <string>

namespace kt::http {

class TrustedRoots {
 public:
  // Sets the roots of h for its next exchange (after a reset).
  void use(CURL* h);

 private:
  static CURLcode onContext(CURL*, void* sslContext, void* user);

  std::string folder_;  // looked up by hash when a chain needs a root; "" for none
};

}  // namespace kt::http
