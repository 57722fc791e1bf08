#pragma once
// Counts the times a file is opened, by this process or any other, from the
// moment the counter is made: the kernel queues an event for each open as it
// happens (inotify), so once an exchange has returned, or a child process has
// ended, every open it made is counted.
#include <string>

namespace kt::testing {

class FileOpens {
 public:
  explicit FileOpens(const std::string& path);  // aborts the test run if it cannot watch
  ~FileOpens();
  FileOpens(const FileOpens&) = delete;
  FileOpens& operator=(const FileOpens&) = delete;

  // The opens seen so far.
  int count();

 private:
  int fd_ = -1;
  int opens_ = 0;
};

}  // namespace kt::testing
