#pragma once
// Small file-system helpers for the files kt keeps in the user's configuration
// directory. Failures come back with the operating system's message.
#include <string>
#include <string_view>
#include <utility>

#include "core/result.h"

namespace kt::core {

// Reads a whole file. A file that does not exist gives an error whose
// notFound() is true.
struct ReadFailure : ErrorKind {
  bool notFound = false;
};
Result<std::string> readFile(const std::string& path);
// True when err came from readFile on a missing file.
bool isNotFound(const Error& err);

// Writes data to path atomically: a temporary file in the same directory with
// mode 0600, synced, renamed over path, the directory synced. A crash leaves the
// old file or the new one. path ends with mode 0600 whatever mode it had before.
// The temporary file is named "." + the file's name + ".tmp-" + six characters.
Status writeFileAtomic(const std::string& path, std::string_view data);

// Removes the temporary files that interrupted writeFileAtomic calls for path
// left behind. Only safe while no other write of path can be running (under
// the file's lock).
void removeStaleTemporaries(const std::string& path);

// The file that path stands for: symbolic links followed (relative targets
// read from the link's directory), up to 40 of them. A path that is not a link,
// or a link to a file that does not exist yet, is the file itself.
Result<std::string> resolveLinks(const std::string& path);

// An exclusive lock on a lock file, held until the value is destroyed. The
// file is created (mode 0600) when missing and left in place afterwards, so
// that every process locks the same file.
class FileLock {
 public:
  static Result<FileLock> acquire(const std::string& lockPath);
  FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileLock& operator=(FileLock&&) = delete;
  FileLock(const FileLock&) = delete;
  ~FileLock();

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// Test seam: called between the steps of writeFileAtomic ("created",
// "written", "synced", "closed", "renamed"), so that a test can stop the
// process at each of them. None by default.
using WriteStepHook = void (*)(std::string_view step);
void setWriteStepHook(WriteStepHook hook);

// Creates a directory and its missing parents with mode 0755.
Status makeDirs(const std::string& dir);

// The directory part of a path ("a/b/c.yaml" → "a/b"; "c.yaml" → ".").
std::string dirName(const std::string& path);
// Joins two path parts with the platform's separator.
std::string joinPath(const std::string& a, const std::string& b);

}  // namespace kt::core
