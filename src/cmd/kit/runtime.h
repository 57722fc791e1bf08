#pragma once
// The process-wide state of one kt invocation: global flag values, the loaded
// configuration, the two platform clients and the seams to the world outside
// (clock, browser). Owned by the command tree for the life of the process; a
// test builds a fresh one.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "core/result.h"

namespace kt::api {
class Client;
}
namespace kt::config {
struct Config;
class Store;
}  // namespace kt::config
namespace kt::http {
class SessionClient;
class Transport;
}  // namespace kt::http
namespace kt::output {
class IO;
}

namespace kt::cmd {

// How results are printed, settled once before a command runs.
enum class OutputFormat { Table, JSON, Card };

// "table", "json" or "card"; anything else fails with "invalid output format
// %q: must be table, json, or card".
Result<OutputFormat> parseOutputFormat(std::string_view text);
std::string_view outputFormatName(OutputFormat format);

// Starts the default browser on an address without waiting for it.
using BrowserOpener = std::function<Status(const std::string& url)>;
Status openBrowser(const std::string& url);  // the system's opener (browser.h)

struct Runtime {
  // Global flags, as given on the command line.
  std::string outputFlag;                // --output
  std::string organizationFlag;          // --organization, or the profile's organization
  bool organizationFromFlag = false;     // organizationFlag came from --organization
  std::string matchFlag;                 // --match
  std::string sortFlag;                  // --sort
  std::vector<std::string> filterFlags;  // --filter, one entry per occurrence

  // --output, else the profile's output, else table.
  OutputFormat outputFormat = OutputFormat::Table;
  bool json() const { return outputFormat == OutputFormat::JSON; }

  std::shared_ptr<config::Config> activeConfig;
  std::shared_ptr<config::Store> configStore;
  std::shared_ptr<http::SessionClient> sessionClient;  // absent until signed in
  std::shared_ptr<api::Client> apiClient;              // absent until signed in
  // The one transport of the process, under every session client and API
  // client it builds, so that their requests share a kept connection and the
  // roots are read once. Made with the first session client.
  std::shared_ptr<http::Transport> transport;

  // Standard output and error with their terminal facts and colour profile.
  std::shared_ptr<output::IO> io;

  // The time of day, the waits of the browser sign-in and the dates sent.
  core::Clock clock = core::Clock::system();
  // Opens the sign-in page.
  BrowserOpener browser = openBrowser;
};

}  // namespace kt::cmd
