/*
 * Implements IO: either the process streams, with closed descriptors held and the colour profile
 * detected, or in-memory streams for tests. It also provides the write helpers that record the
 * first failure on standard output. writeOut and writeErr flush every text and clear the stream's
 * error state, so later writes are still tried.
 */
#include "output/io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>

namespace kt::output {

IO::IO(std::ostream& out, std::ostream& err, ColorProfile profile, bool outIsTerminal,
       bool errIsTerminal)
    : out_(&out),
      err_(&err),
      profile_(profile),
      outIsTerminal_(outIsTerminal),
      errIsTerminal_(errIsTerminal) {}

namespace {

// /dev/null opened for reading stands in for a closed descriptor: every write
// to it fails with EBADF, as it would have on the closed one.
void holdIfClosed(int fd) {
  // F_GETFD fails with EBADF only when fd is not open; any other outcome leaves fd alone.
  if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) return;
  const int held = ::open("/dev/null", O_RDONLY);
  // open takes the lowest free descriptor, so held equals fd when fd is the lowest closed one, and
  // it then already sits in place.
  if (held < 0 || held == fd) return;
  ::dup2(held, fd);
  ::close(held);
}

}  // namespace

std::shared_ptr<IO> IO::system() {
  holdIfClosed(STDOUT_FILENO);
  holdIfClosed(STDERR_FILENO);
  const bool outTerminal = ::isatty(STDOUT_FILENO) == 1;
  const bool errTerminal = ::isatty(STDERR_FILENO) == 1;
  const auto env = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string(v == nullptr ? "" : v);
  };
  return std::make_shared<IO>(std::cout, std::cerr, detectColorProfile(outTerminal, env),
                              outTerminal, errTerminal);
}

std::shared_ptr<IO> IO::buffered(ColorProfile profile, bool outIsTerminal) {
  // The default constructor is private, so make_shared cannot reach it and new is used;
  // errIsTerminal stays false.
  std::shared_ptr<IO> io(new IO());
  io->outBuffer_ = std::make_unique<std::ostringstream>();
  io->errBuffer_ = std::make_unique<std::ostringstream>();
  io->out_ = io->outBuffer_.get();
  io->err_ = io->errBuffer_.get();
  io->profile_ = profile;
  io->outIsTerminal_ = outIsTerminal;
  return io;
}

void IO::writeOut(std::string_view text) const {
  // errno is reset so that, after a failure, it names this write's cause rather than an older one.
  errno = 0;
  out_->write(text.data(), static_cast<std::streamsize>(text.size()));
  out_->flush();
  if (!out_->fail()) return;
  const int cause = errno;
  // Clearing the fail state lets later writes be tried; only the first failure is recorded.
  out_->clear();
  if (outFailure_ == WriteFailure::None) {
    outFailure_ = cause == EPIPE ? WriteFailure::ReaderGone : WriteFailure::Failed;
  }
}

void IO::writeErr(std::string_view text) const {
  err_->write(text.data(), static_cast<std::streamsize>(text.size()));
  err_->flush();
  err_->clear();
}

}  // namespace kt::output
