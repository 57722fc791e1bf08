// fake-platform: serves a routes file on 127.0.0.1 for trying kt by hand.
//
//   fake-platform --routes FILE [--port N]
//
// Prints its base URL on the first line of standard output, names each request
// that no route answers on standard error, and stops on SIGINT or SIGTERM.
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "support/fake_platform.h"

namespace {

int usage() {
  std::cerr << "usage: fake-platform --routes FILE [--port N]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string routesPath;
  int port = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--routes" || arg == "--port") && i + 1 < argc) {
      const std::string_view value = argv[++i];
      if (arg == "--routes") {
        routesPath = value;
      } else {
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
        if (ec != std::errc() || ptr != value.data() + value.size() || port < 0 || port > 65535) {
          std::cerr << "fake-platform: invalid --port " << value << "\n";
          return 2;
        }
      }
    } else if (arg == "--help" || arg == "-h") {
      usage();
      return 0;
    } else {
      return usage();
    }
  }
  if (routesPath.empty()) return usage();

  std::ifstream in(routesPath, std::ios::binary);
  if (!in) {
    std::cerr << "fake-platform: cannot read " << routesPath << "\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();

  // The server's threads inherit this mask, so the signals reach sigwait below.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  kt::testing::FakePlatform platform(port);
  if (platform.port() < 0) {
    std::cerr << "fake-platform: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  if (auto st = platform.loadRoutes(text.str()); !st) {
    std::cerr << "fake-platform: " << routesPath << ": " << st.error().message() << "\n";
    return 1;
  }
  platform.onUnexpected([](const kt::testing::RecordedRequest& r) {
    std::fprintf(stderr, "fake-platform: no route for %s %s\n", r.method.c_str(), r.path.c_str());
  });
  std::cout << platform.baseURL() << std::endl;

  int sig = 0;
  sigwait(&stop, &sig);
  const auto seen = platform.requests();
  std::fprintf(stderr, "fake-platform: stopping after %zu requests\n", seen.size());
  return 0;
}
