#include "output/spool.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kt::output {
namespace {

// Past this many bytes in memory the spool moves to its file.
constexpr std::size_t kMemoryLimit = 64 * 1024;

std::FILE* unnamedFile() {
  const char* dir = std::getenv("TMPDIR");
  if (dir == nullptr || *dir == '\0') dir = "/tmp";
  int fd = -1;
#ifdef O_TMPFILE
  fd = ::open(dir, O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
#endif
  if (fd < 0) {
    std::string path = std::string(dir) + "/kt-spool-XXXXXX";
    fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) return nullptr;
    ::unlink(path.c_str());
  }
  std::FILE* f = ::fdopen(fd, "w+b");
  if (f == nullptr) ::close(fd);
  return f;
}

}  // namespace

Spool::Spool() = default;

Spool::~Spool() {
  if (file_ != nullptr) std::fclose(file_);
}

bool Spool::spill() {
  if (file_ == nullptr && !fileFailed_) {
    file_ = unnamedFile();
    fileFailed_ = file_ == nullptr;
  }
  if (file_ == nullptr) return false;
  if (std::fwrite(memory_.data(), 1, memory_.size(), file_) != memory_.size()) {
    // A full disk: part of the bytes may be in the file, so the spool can no
    // longer give them back whole.
    broken_ = true;
  }
  memory_.clear();
  return !broken_;
}

void Spool::append(std::string_view bytes) {
  if (broken_) return;
  size_ += bytes.size();
  if (memory_.size() + bytes.size() < kMemoryLimit || fileFailed_) {
    memory_.append(bytes);
    return;
  }
  // The memory would reach its limit: what it holds goes to the file first,
  // then these bytes are held in memory again, or written through when they
  // are a limit's worth themselves. Memory never holds more than the limit.
  if (!spill()) {
    if (!broken_) memory_.append(bytes);  // no file can be made: all stays in memory
    return;
  }
  if (bytes.size() < kMemoryLimit) {
    memory_.append(bytes);
  } else if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    broken_ = true;
  }
}

bool Spool::complete() {
  if (file_ != nullptr && !broken_ && std::fflush(file_) != 0) broken_ = true;
  return !broken_;
}

Spool::Reader Spool::reader() {
  if (complete() && file_ != nullptr) std::rewind(file_);
  return Reader(*this);
}

Spool::Reader::Reader(Spool& spool) : spool_(&spool) {}

bool Spool::Reader::next(std::string& piece, std::size_t max) {
  piece.clear();
  if (spool_->file_ != nullptr && !std::feof(spool_->file_)) {
    piece.resize(max);
    const std::size_t n = std::fread(piece.data(), 1, max, spool_->file_);
    piece.resize(n);
    if (n > 0) return true;
  }
  // After the file (if any), what is still in memory.
  const std::string& memory = spool_->memory_;
  if (offset_ >= memory.size()) return false;
  const std::size_t n = std::min(max, memory.size() - offset_);
  piece.assign(memory, offset_, n);
  offset_ += n;
  return true;
}

bool Spool::Reader::read(char* out, std::size_t n) {
  while (n > 0) {
    if (pos_ >= buffer_.size()) {
      pos_ = 0;
      std::string piece;
      if (!next(piece)) {
        buffer_.clear();
        return false;
      }
      buffer_ = std::move(piece);
    }
    const std::size_t k = std::min(n, buffer_.size() - pos_);
    std::memcpy(out, buffer_.data() + pos_, k);
    pos_ += k;
    out += k;
    n -= k;
  }
  return true;
}

}  // namespace kt::output
