#pragma once
// A file size limit that a write runs into, as on a full disk, for tests of
// what kt does when its temporary files cannot take their bytes. Run inside
// EXPECT_EXIT: the limit stays in the child process.
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace kt::testing {

// Sets a limit of 100,000 bytes per file, runs check, and exits 0.
inline void underAFileSizeLimit(void (*check)()) {
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit {};
  limit.rlim_cur = limit.rlim_max = 100000;
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
    std::fprintf(stderr, "setrlimit failed\n");
    std::_Exit(1);
  }
  check();
  std::_Exit(0);
}

}  // namespace kt::testing
