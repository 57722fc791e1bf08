#pragma once
// Small file-system helpers for the files kt keeps in the user's configuration
// directory. Failures come back with the operating system's message.
#include <string>
#include <string_view>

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
Status writeFileAtomic(const std::string& path, std::string_view data);

// Creates a directory and its missing parents with mode 0755.
Status makeDirs(const std::string& dir);

// The directory part of a path ("a/b/c.yaml" → "a/b"; "c.yaml" → ".").
std::string dirName(const std::string& path);
// Joins two path parts with the platform's separator.
std::string joinPath(const std::string& a, const std::string& b);

}  // namespace kt::core
