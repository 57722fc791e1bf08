#pragma once
// Standard output and standard error of one kt run, whether each is a
// terminal, and the colour profile that every styled text is rendered for.
// All printing goes through an IO, so tests capture output without a terminal.
#include <iosfwd>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "output/style.h"

namespace kt::output {

class IO {
 public:
  // Writes to the given streams; they must outlive the IO.
  IO(std::ostream& out, std::ostream& err, ColorProfile profile, bool outIsTerminal = false,
     bool errIsTerminal = false);
  IO(const IO&) = delete;
  IO& operator=(const IO&) = delete;

  // The process's standard output and error, with the terminal facts and the
  // colour profile taken from the file descriptors and the environment. A
  // closed standard output or error is held by a descriptor that refuses
  // writes, so that no file kt opens later takes its number and receives them.
  static std::shared_ptr<IO> system();
  // Output collected in memory (see outText and errText), for tests.
  static std::shared_ptr<IO> buffered(ColorProfile profile = ColorProfile::Plain,
                                      bool outIsTerminal = false);

  std::ostream& out() const { return *out_; }
  std::ostream& err() const { return *err_; }
  bool outIsTerminal() const { return outIsTerminal_; }
  bool errIsTerminal() const { return errIsTerminal_; }
  // Decided by standard output, and used for standard error as well.
  ColorProfile colorProfile() const { return profile_; }

  // style.render(text) for this IO's colour profile.
  std::string render(const Style& style, std::string_view text) const {
    return style.render(text, profile_);
  }

  // Writes text as it stands and flushes. A failed write to standard error is
  // ignored; the first failed write to standard output is kept in outFailure.
  void writeOut(std::string_view text) const;
  void writeErr(std::string_view text) const;

  // How the writes to standard output have gone so far. ReaderGone: the
  // reader of a pipe closed it early (EPIPE), having read all it wanted.
  enum class WriteFailure { None, Failed, ReaderGone };
  WriteFailure outFailure() const { return outFailure_; }

  // What a buffered IO has collected so far ("" for any other IO).
  std::string outText() const { return outBuffer_ ? outBuffer_->str() : std::string(); }
  std::string errText() const { return errBuffer_ ? errBuffer_->str() : std::string(); }

 private:
  IO() = default;
  std::unique_ptr<std::ostringstream> outBuffer_, errBuffer_;
  std::ostream* out_ = nullptr;
  std::ostream* err_ = nullptr;
  ColorProfile profile_ = ColorProfile::Plain;
  bool outIsTerminal_ = false;
  bool errIsTerminal_ = false;
  mutable WriteFailure outFailure_ = WriteFailure::None;
};

}  // namespace kt::output
