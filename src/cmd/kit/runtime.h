#pragma once
// The process-wide state of one kt invocation: global flag values, the loaded
// configuration and the two platform clients. Owned by the command tree for the
// life of the process; a test builds a fresh one.
#include <memory>
#include <string>
#include <vector>

namespace kt::api {
class Client;
}
namespace kt::config {
struct Config;
class Store;
}  // namespace kt::config
namespace kt::http {
class SessionClient;
}
namespace kt::output {
class IO;
}

namespace kt::cmd {

struct Runtime {
  // Global flags.
  std::string outputFormat;      // "table", "json" or "card" once settled
  std::string organizationFlag;  // --organization, or the profile's organization
  bool organizationFromFlag = false;  // organizationFlag came from --organization
  std::string matchFlag;         // --match
  std::string sortFlag;          // --sort
  std::vector<std::string> filterFlags;  // --filter, one entry per occurrence

  std::shared_ptr<config::Config> activeConfig;
  std::shared_ptr<config::Store> configStore;
  std::shared_ptr<http::SessionClient> sessionClient;  // absent until signed in
  std::shared_ptr<api::Client> apiClient;              // absent until signed in

  // Standard output and error with their terminal facts and colour profile.
  std::shared_ptr<output::IO> io;
};

}  // namespace kt::cmd
