#pragma once
// A certificate authority made when a test runs, known to nobody else: a root
// and a server certificate it signed for 127.0.0.1 and localhost. The root is
// written into a fresh temporary folder in the two forms OpenSSL looks roots up
// in: a bundle file, and a folder holding it under its subject-hash name.
#include <openssl/ossl_typ.h>

#include <string>

namespace kt::testing {

class TestCertificates {
 public:
  TestCertificates();
  ~TestCertificates();  // removes the folder
  TestCertificates(const TestCertificates&) = delete;
  TestCertificates& operator=(const TestCertificates&) = delete;

  // The root as a PEM file.
  const std::string& rootFile() const { return rootFile_; }
  // A folder that holds only the root, named "<subject hash>.0".
  const std::string& rootDir() const { return rootDir_; }

  // The server's certificate and key, for a TLS server on loopback.
  X509* serverCertificate() const { return serverCert_; }
  EVP_PKEY* serverKey() const { return serverKey_; }

 private:
  std::string folder_;
  std::string rootFile_;
  std::string rootDir_;
  EVP_PKEY* rootKey_ = nullptr;
  X509* root_ = nullptr;
  EVP_PKEY* serverKey_ = nullptr;
  X509* serverCert_ = nullptr;
};

}  // namespace kt::testing
