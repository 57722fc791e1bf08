/*
 * Opens a web address in the user's browser by starting the platform opener ("open" on macOS,
 * "xdg-open" elsewhere) directly with posix_spawnp, once isWebURL has accepted the address. The
 * child gets /dev/null for its three standard streams and its own process group, and kt does not
 * wait for it to finish.
 */
#include "cmd/kit/browser.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "core/quote.h"

extern char** environ;

namespace kt::cmd {

bool isWebURL(std::string_view url) {
  auto startsWithNoCase = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      char c = url[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != prefix[i]) return false;
    }
    return true;
  };
  if (!startsWithNoCase("http://") && !startsWithNoCase("https://")) return false;
  // Any space, control byte or DEL anywhere in the address refuses it.
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

Status openBrowser(const std::string& url) {
  if (!isWebURL(url)) {
    return Error("not opening " + core::quote(url) + ": only http and https addresses are opened");
  }
#ifdef __APPLE__
  const char* opener = "open";
#else
  const char* opener = "xdg-open";
#endif
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  // The opener's chatter must not mix with kt's output (JSON on standard output).
  for (int fd : {0, 1, 2}) {
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  // Its own process group: ctrl+c while kt waits must not take the browser down.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  std::vector<char*> argv{const_cast<char*>(opener), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp reports failure through its return code rather than errno, which is why rc goes
  // to strerror; the attribute objects are released in either case.
  const int rc = posix_spawnp(&pid, opener, &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return Error(std::string("starting ") + opener + ": " + std::strerror(rc));
  return {};
}

}  // namespace kt::cmd
