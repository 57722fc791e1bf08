#include "output/io.h"

#include <unistd.h>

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

std::shared_ptr<IO> IO::system() {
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
  out_->write(text.data(), static_cast<std::streamsize>(text.size()));
  out_->flush();
  out_->clear();
}

void IO::writeErr(std::string_view text) const {
  err_->write(text.data(), static_cast<std::streamsize>(text.size()));
  err_->flush();
  err_->clear();
}

}  // namespace kt::output
