/*
 * Builds a throwaway certificate authority for tests. The constructor makes a fresh temporary
 * folder, generates two P-256 keys, issues a self-signed root and a server certificate signed by
 * that root, and writes the root both as a PEM file and under its subject-hash name in a
 * subfolder. Any OpenSSL or file step that fails goes through fail, which ends the process, so no
 * test runs against a half-made authority. The destructor frees both certificates and both keys
 * and removes the whole folder.
 */
#include "support/test_certificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

namespace kt::testing {
namespace {

// Prints the failing step, or the path or extension value given, then aborts; it never returns, so
// callers need no error path after it.
[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "test certificates: %s failed\n", what);
  std::abort();
}

// Adds one v3 extension given as an OpenSSL config string; issuer and subject go into the context
// because "hash" reads the subject's key and "keyid:always" reads the issuer's key identifier.
// X509_add_ext keeps its own copy, so ext is freed here.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (ext == nullptr || X509_add_ext(cert, ext, -1) != 1) fail(value);
  X509_EXTENSION_free(ext);
}

// A certificate for key with the common name, valid from an hour ago for a
// day. issuer: null for a self-signed one.
X509* makeCertificate(EVP_PKEY* key, const char* commonName, long serial, X509* issuer,
                      EVP_PKEY* issuerKey) {
  X509* cert = X509_new();
  if (cert == nullptr) fail("X509_new");
  // Version value 2 means X.509 v3, which the extensions below require.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  // Backdated by 3600 seconds, so a verifier whose clock lags by less than an hour still accepts
  // it; it expires 24 hours after creation.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  // For a root the certificate is its own issuer, so its issuer name and authority key identifier
  // come from itself.
  X509* signer = issuer != nullptr ? issuer : cert;
  X509_set_issuer_name(cert, X509_get_subject_name(signer));
  addExtension(cert, signer, NID_subject_key_identifier, "hash");
  addExtension(cert, signer, NID_authority_key_identifier, "keyid:always");
  if (issuer == nullptr) {
    addExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    addExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert, signer, NID_key_usage, "critical,digitalSignature");
    addExtension(cert, signer, NID_ext_key_usage, "serverAuth");
    addExtension(cert, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  }
  // Signed with the issuer's key when one is given, else with its own key (self-signed).
  if (X509_sign(cert, issuerKey != nullptr ? issuerKey : key, EVP_sha256()) == 0) {
    fail("X509_sign");
  }
  return cert;
}

void writePEM(const std::string& path, X509* cert) {
  FILE* f = std::fopen(path.c_str(), "w");
  // Fails if the open, the write or the close fails; a failed fclose can mean buffered bytes never
  // reached the file.
  if (f == nullptr || PEM_write_X509(f, cert) != 1 || std::fclose(f) != 0) fail(path.c_str());
}

}  // namespace

TestCertificates::TestCertificates() {
  // mkdtemp replaces the trailing XXXXXX in place, so pattern ends up as the real folder's path.
  std::string pattern = (std::filesystem::temp_directory_path() / "kt-certs-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) fail("mkdtemp");
  folder_ = pattern;

  rootKey_ = EVP_EC_gen("P-256");
  serverKey_ = EVP_EC_gen("P-256");
  if (rootKey_ == nullptr || serverKey_ == nullptr) fail("EVP_EC_gen");
  root_ = makeCertificate(rootKey_, "kt test root", 1, nullptr, nullptr);
  // Serials 1 and 2 keep the two certificates of the chain distinct.
  serverCert_ = makeCertificate(serverKey_, "127.0.0.1", 2, root_, rootKey_);

  rootFile_ = folder_ + "/root.pem";
  writePEM(rootFile_, root_);
  rootDir_ = folder_ + "/roots";
  std::filesystem::create_directory(rootDir_);
  // A hashed lookup folder finds a CA by the file name "<8 hex digits of subject hash>.<n>";
  // {:08x} pads to eight digits, so a hash of 0x1a2b becomes 00001a2b.0.
  writePEM(fmt::format("{}/{:08x}.0", rootDir_, X509_subject_name_hash(root_)), root_);
}

// The error_code overload of remove_all keeps the destructor from throwing if the folder is
// already gone.
TestCertificates::~TestCertificates() {
  X509_free(serverCert_);
  X509_free(root_);
  EVP_PKEY_free(serverKey_);
  EVP_PKEY_free(rootKey_);
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

}  // namespace kt::testing
