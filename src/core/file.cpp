/*
 * Reads, writes and locks kt's files: on POSIX through raw descriptors and system calls, on
 * Windows through standard streams and std::filesystem. writeFileAtomic writes a mkstemp temporary
 * beside the target, syncs it and renames it over the target, calling the optional step hook
 * between stages. removeStaleTemporaries deletes leftovers with the same name pattern, so both
 * must agree on temporaryPrefix. Read failures carry a ReadFailure kind so that isNotFound can
 * tell a missing file from other errors, even through wrapped causes.
 */
#include "core/file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kt::core {
namespace {

// The result carries no kind, so isNotFound is false for every error made here.
Error osError(std::string_view op, const std::string& path, int err) {
  return Error(std::string(op) + " " + path + ": " + std::strerror(err));
}

#ifndef _WIN32
// Writes all of data to fd, resuming after short writes and interruptions.
bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      // errno is left as write set it; the callers read it right after this returns false.
      return false;
    }
    // A short write returns fewer bytes than asked, so the view advances and the loop writes the
    // rest.
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}
#endif

WriteStepHook writeStepHook = nullptr;

void step(std::string_view name) {
  if (writeStepHook != nullptr) writeStepHook(name);
}

// Splits only on '/', unlike dirName: its only users run on the POSIX side.
std::string baseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "/cfg/a.yaml" gives ".a.yaml.tmp-"; writeFileAtomic appends "XXXXXX" and removeStaleTemporaries
// matches the same prefix plus six characters.
std::string temporaryPrefix(const std::string& path) {
  return "." + baseName(path) + ".tmp-";
}

}  // namespace

void setWriteStepHook(WriteStepHook hook) {
  writeStepHook = hook;
}

Result<std::string> readFile(const std::string& path) {
  auto failure = [&](std::string_view op, int err) {
    auto kind = std::make_shared<ReadFailure>();
    // ENOTDIR counts as missing too: a path through something that is not a directory names no
    // file.
    kind->notFound = err == ENOENT || err == ENOTDIR;
    return Error(std::string(op) + " " + path + ": " + std::strerror(err), std::move(kind));
  };
#ifdef _WIN32
  std::ifstream in(path, std::ios::binary);
  if (!in) return failure("open", errno);
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) return failure("read", errno);
  return buf.str();
#else
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return failure("open", errno);
  std::string out;
  char chunk[8192];
  while (true) {
    // Reads in 8 KiB chunks until read returns 0; EINTR retries without losing what was already
    // appended.
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      // errno is saved first because close may overwrite it.
      const int err = errno;
      ::close(fd);
      return failure("read", err);
    }
    if (n == 0) break;
    out.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
#endif
}

bool isNotFound(const Error& err) {
  const auto* f = find<ReadFailure>(err);
  return f != nullptr && f->notFound;
}

std::string dirName(const std::string& path) {
  // Both separators count: "a\\b" gives "a", "/a" gives "/" (the slash==0 case), "a/" gives "a".
  const auto slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return ".";
  if (slash == 0) return path.substr(0, 1);
  return path.substr(0, slash);
}

std::string joinPath(const std::string& a, const std::string& b) {
  // An empty first part gives b unchanged; a trailing separator of either kind is not doubled:
  // "dir/" and "f" give "dir/f".
  if (a.empty()) return b;
#ifdef _WIN32
  constexpr char kSep = '\\';
#else
  constexpr char kSep = '/';
#endif
  if (a.back() == '/' || a.back() == '\\') return a + b;
  return a + kSep + b;
}

Status makeDirs(const std::string& dir) {
#ifdef _WIN32
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return Error("mkdir " + dir + ": " + ec.message());
  return {};
#else
  if (dir.empty()) return {};
  std::string prefix;
  std::size_t pos = 0;
  // Creates each prefix in turn. For "/a/b": slash at 0 gives "" (skipped), then "/a", then "/a/b"
  // with pos set past the end to stop the loop.
  while (pos <= dir.size()) {
    const auto slash = dir.find('/', pos);
    prefix = dir.substr(0, slash == std::string::npos ? dir.size() : slash);
    pos = slash == std::string::npos ? dir.size() + 1 : slash + 1;
    if (prefix.empty()) continue;
    // EEXIST is accepted whatever the existing entry is; a file in the middle makes the next mkdir
    // fail, and the stat below checks dir itself.
    if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) {
      return osError("mkdir", prefix, errno);
    }
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return osError("stat", dir, errno);
  if (!S_ISDIR(st.st_mode)) return osError("mkdir", dir, ENOTDIR);
  return {};
#endif
}

Status writeFileAtomic(const std::string& path, std::string_view data) {
  const std::string dir = dirName(path);
#ifdef _WIN32
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return Error("open " + tmp + ": " + std::strerror(errno));
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.flush();
    if (!out) return Error("write " + tmp + ": " + std::strerror(errno));
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    return Error("rename " + tmp + ": " + ec.message());
  }
  return {};
#else
  // The temporary lives in the target's directory so the rename stays on one file system.
  std::string tmpl = joinPath(dir, temporaryPrefix(path) + "XXXXXX");
  // mkstemp creates the file with mode 0600.
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return osError("open", tmpl, errno);
  step("created");
  // Closes and unlinks so no temporary is left behind; errno is passed in as the argument, read
  // before close and unlink can change it.
  auto fail = [&](std::string_view op, int err) {
    ::close(fd);
    ::unlink(tmpl.c_str());
    return osError(op, tmpl, err);
  };
  // Sets 0600 on the descriptor; the renamed file keeps this mode whatever path had before.
  if (::fchmod(fd, 0600) != 0) return fail("chmod", errno);
  if (!writeAll(fd, data)) return fail("write", errno);
  step("written");
  // Data reaches the disk before the name points at it, so a crash leaves the old file or the full
  // new one.
  if (::fsync(fd) != 0) return fail("sync", errno);
  step("synced");
  // Does not use fail: the descriptor is already closed and must not be closed again.
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmpl.c_str());
    return osError("close", tmpl, err);
  }
  step("closed");
  // rename replaces path in one step; the temporary is removed only when the rename itself fails.
  if (::rename(tmpl.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmpl.c_str());
    return osError("rename", tmpl, err);
  }
  step("renamed");
  // The rename is durable only once the directory entry is on disk.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  // Failure to open or sync the directory is ignored: the new file is already in place.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return {};
#endif
}

void removeStaleTemporaries(const std::string& path) {
#ifndef _WIN32
  const std::string dir = dirName(path);
  const std::string prefix = temporaryPrefix(path);
  DIR* d = ::opendir(dir.c_str());
  // An unreadable directory removes nothing and reports nothing.
  if (d == nullptr) return;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    // Exactly what mkstemp makes of the prefix and "XXXXXX".
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix)) {
      ::unlink(joinPath(dir, std::string(name)).c_str());
    }
  }
  ::closedir(d);
#else
  (void)path;
#endif
}

Result<std::string> resolveLinks(const std::string& path) {
#ifndef _WIN32
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    // A missing file ends the walk: a dangling link resolves to the path it points at.
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno == ENOENT) return current;
      return osError("stat", current, errno);
    }
    if (!S_ISLNK(st.st_mode)) return current;
    // st_size is the target's length; 0 gets a 255-byte buffer. readlink writes no terminator,
    // hence the resize to n.
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
    if (n < 0) return osError("readlink", current, errno);
    target.resize(static_cast<std::size_t>(n));
    // Relative targets are read from the link's directory: link "/etc/x" pointing at "y" gives
    // "/etc/y".
    current = target.starts_with('/') ? target : joinPath(dirName(current), target);
  }
  // Forty hops without reaching a non-link fails with ELOOP.
  return osError("resolve", path, ELOOP);
#else
  return path;
#endif
}

// Blocks until no other descriptor holds the exclusive flock; EINTR retries. On Windows the value
// holds -1 and locks nothing.
Result<FileLock> FileLock::acquire(const std::string& lockPath) {
#ifndef _WIN32
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return osError("open", lockPath, errno);
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    const int err = errno;
    ::close(fd);
    return osError("lock", lockPath, err);
  }
  return FileLock(fd);
#else
  (void)lockPath;
  return FileLock(-1);
#endif
}

// A moved-from lock holds -1 and closes nothing.
FileLock::~FileLock() {
#ifndef _WIN32
  // Closing the descriptor releases the lock.
  if (fd_ >= 0) ::close(fd_);
#endif
}

}  // namespace kt::core
