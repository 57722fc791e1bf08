#include "http/trusted_roots.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <cstdlib>

#include "core/ascii.h"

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

bool isHttps(const std::string& url) {
  return url.size() >= 6 && core::equalFoldASCII(std::string_view(url).substr(0, 6), "https:");
}

// The store libcurl itself would build from the bundle and the folder: the
// bundle's roots read now, the folder's looked up by hash when a chain needs
// them. Null when the bundle or the folder cannot be used.
X509_STORE* buildStore(const std::string& file, const std::string& dir) {
  X509_STORE* store = X509_STORE_new();
  if (store == nullptr) return nullptr;
  // As libcurl does: the trusted roots are tried first when a chain is built,
  // and an intermediate in the store is trusted as a root would be.
  X509_STORE_set_flags(store, X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN);
  const bool loaded = (file.empty() || X509_STORE_load_file(store, file.c_str()) == 1) &&
                      (dir.empty() || X509_STORE_load_path(store, dir.c_str()) == 1);
  ERR_clear_error();
  if (!loaded) {
    X509_STORE_free(store);
    return nullptr;
  }
  return store;
}

}  // namespace

TrustedRoots::~TrustedRoots() {
  X509_STORE_free(store_);
}

CURLcode TrustedRoots::onContext(CURL*, void* sslContext, void* user) {
  auto* self = static_cast<TrustedRoots*>(user);
  // The context takes a reference of its own.
  SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslContext), self->store_);
  return CURLE_OK;
}

void TrustedRoots::use(CURL* h, const std::string& url) {
  const std::string file = rootSetting("SSL_CERT_FILE", h, CURLINFO_CAINFO);
  const std::string dir = rootSetting("SSL_CERT_DIR", h, CURLINFO_CAPATH);
  // A proxy reached over TLS is verified against the same roots, loaded by
  // libcurl: kt meets at most one.
  if (!file.empty()) curl_easy_setopt(h, CURLOPT_PROXY_CAINFO, file.c_str());
  if (!dir.empty()) curl_easy_setopt(h, CURLOPT_PROXY_CAPATH, dir.c_str());

  if (tried_ && (file != file_ || dir != dir_)) {
    // Other roots are named than the store holds (only tests change them
    // within a process).
    X509_STORE_free(store_);
    store_ = nullptr;
    tried_ = false;
  }
  if (!tried_ && isHttps(url)) {
    store_ = buildStore(file, dir);
    file_ = file;
    dir_ = dir;
    tried_ = true;
  }
  if (store_ != nullptr && curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, &onContext) == CURLE_OK) {
    curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, this);
    curl_easy_setopt(h, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(h, CURLOPT_CAPATH, nullptr);
    return;
  }
  curl_easy_setopt(h, CURLOPT_CAINFO, file.empty() ? nullptr : file.c_str());
  curl_easy_setopt(h, CURLOPT_CAPATH, dir.empty() ? nullptr : dir.c_str());
}

}  // namespace kt::http
