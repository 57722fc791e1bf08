#pragma once
// The roots a handle verifies servers against, read once. libcurl reads and
// parses the whole bundle again for every new TLS connection when a folder of
// roots is set too (as the system's is), and a system bundle holds some 145
// roots. So the store is built here once, from the same bundle and folder
// libcurl would use, and handed to every TLS context: libcurl loads nothing
// itself. The bundle and folder are read as OpenSSL's own tools read them:
// SSL_CERT_FILE and SSL_CERT_DIR, each when set and not empty, stand in place
// of the system's.
#include <curl/curl.h>
#include <openssl/ossl_typ.h>

#include <string>

namespace kt::http {

class TrustedRoots {
 public:
  TrustedRoots() = default;
  ~TrustedRoots();
  TrustedRoots(const TrustedRoots&) = delete;
  TrustedRoots& operator=(const TrustedRoots&) = delete;

  // Sets the roots of h for an exchange with url (after a reset). For an
  // https URL the store is built first, if it is not yet. A bundle that
  // cannot be read is left to libcurl to load, so that its own error names it.
  void use(CURL* h, const std::string& url);

 private:
  static CURLcode onContext(CURL*, void* sslContext, void* user);

  // What the store was built from.
  std::string file_;
  std::string dir_;
  bool tried_ = false;
  X509_STORE* store_ = nullptr;  // null: not built, or it could not be
};

}  // namespace kt::http
