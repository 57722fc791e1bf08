#include "http/trusted_roots.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <cstdlib>

namespace kt::http {
namespace {

// The environment's choice when set and not empty, else libcurl's built-in one.
std::string rootSetting(const char* variable, CURL* h, CURLINFO builtIn) {
  const char* value = std::getenv(variable);
  if (value != nullptr && *value != '\0') return value;
  char* path = nullptr;
  if (curl_easy_getinfo(h, builtIn, &path) == CURLE_OK && path != nullptr) return path;
  return "";
}

}  // namespace

CURLcode TrustedRoots::onContext(CURL*, void* sslContext, void* user) {
  auto* self = static_cast<TrustedRoots*>(user);
  // Reads nothing now: a root is looked for in the folder, by its hash, only
  // when a chain needs one that the bundle lacks.
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
  if (store != nullptr && X509_STORE_load_path(store, self->folder_.c_str()) != 1) {
    ERR_clear_error();
  }
  return CURLE_OK;
}

void TrustedRoots::use(CURL* h) {
  const std::string file = rootSetting("SSL_CERT_FILE", h, CURLINFO_CAINFO);
  folder_ = rootSetting("SSL_CERT_DIR", h, CURLINFO_CAPATH);
  curl_easy_setopt(h, CURLOPT_CAINFO, file.empty() ? nullptr : file.c_str());
  curl_easy_setopt(h, CURLOPT_CAPATH, nullptr);
  if (!folder_.empty()) {
    curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, &onContext);
    curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, this);
  }
  // A proxy reached over TLS is verified against the same roots, as libcurl
  // loads them: kt meets at most one.
  if (!file.empty()) curl_easy_setopt(h, CURLOPT_PROXY_CAINFO, file.c_str());
  if (!folder_.empty()) curl_easy_setopt(h, CURLOPT_PROXY_CAPATH, folder_.c_str());
}

}  // namespace kt::http
