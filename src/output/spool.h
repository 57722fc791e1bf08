#pragma once
// Output held back until a command knows it succeeded: a long listing is
// written here as it is made and copied to standard output only once every
// page has been read, so a failure part-way prints nothing. Past a small
// buffer the bytes go to an unnamed temporary file (mode 0600, in $TMPDIR or
// /tmp, never linked into a directory), so a listing of any length costs a
// fixed amount of memory; where no such file can be made they stay in memory.
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace kt::output {

class Spool {
 public:
  Spool();
  ~Spool();
  Spool(const Spool&) = delete;
  Spool& operator=(const Spool&) = delete;

  void append(std::string_view bytes);
  std::size_t size() const { return size_; }
  // The temporary file could not take every byte (a full disk): what the
  // spool gives back would be incomplete.
  bool broken() const { return broken_; }
  // Every byte appended is held (written through to the file, when there is
  // one): the spool will give back the whole. Call after the last append.
  bool complete();

  // Reads the bytes back from the start, in pieces of at most max bytes; false
  // once they are all read. Only after the last append; check broken() after
  // taking the reader.
  class Reader {
   public:
    bool next(std::string& piece, std::size_t max = 1 << 16);
    // Exactly n bytes into out; false when fewer are left.
    bool read(char* out, std::size_t n);

   private:
    friend class Spool;
    explicit Reader(Spool& spool);
    Spool* spool_;
    std::size_t offset_ = 0;  // into the memory buffer when there is no file
    std::string buffer_;
    std::size_t pos_ = 0;
  };
  Reader reader();

 private:
  bool spill();
  std::string memory_;
  std::FILE* file_ = nullptr;
  bool fileFailed_ = false;
  bool broken_ = false;
  std::size_t size_ = 0;
};

}  // namespace kt::output
