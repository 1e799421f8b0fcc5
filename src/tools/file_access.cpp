// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "host/file_writer.h"

namespace zorvana::tools {
namespace {

[[noreturn]] void fail(const std::string& path, const std::string& what, int error) {
  throw FileAccessError(path + ": " + what + ": " + std::strerror(error));
}

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
  throw FileAccessError(path + ": " + why);
}

// What stands at a path that is not a regular file, in words; empty for a regular file.
std::string kindOf(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

bool sameTime(const timespec& one, const timespec& other) {
  return one.tv_sec == other.tv_sec && one.tv_nsec == other.tv_nsec;
}

// The same file with the same contents, as far as the system tells.
bool sameVersion(const struct stat& before, const struct stat& after) {
  return before.st_ino == after.st_ino && before.st_size == after.st_size &&
         sameTime(before.st_mtim, after.st_mtim) && sameTime(before.st_ctim, after.st_ctim);
}

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Where a write to `path` lands: the path itself, or the end of its chain of
// symbolic links, so that the link stays a link and its target is what changes;
// with the permissions of the file found there, if there is one.
struct WriteTarget {
  std::string path;
  std::optional<mode_t> permissions;
};

WriteTarget writeTarget(const std::string& path) {
  constexpr int kMostLinks = 40;  // as the system itself follows
  std::string target = path;
  for (int links = 0; links < kMostLinks; ++links) {
    struct stat status {};
    if (::lstat(target.c_str(), &status) != 0) {
      if (errno == ENOENT) return {target, std::nullopt};  // a new file
      fail(target, "cannot write", errno);
    }
    if (!S_ISLNK(status.st_mode)) {
      const std::string kind = kindOf(status.st_mode);
      if (!kind.empty()) refuse(path, "is " + kind + "; pack writes only a regular file or a new one");
      return {target, status.st_mode & 07777};
    }
    std::vector<char> link(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1);
    const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
    if (length < 0) fail(target, "cannot follow the link", errno);
    if (static_cast<std::size_t>(length) >= link.size())
      refuse(target, "a link that changes while it is read");
    const std::string next(link.data(), static_cast<std::size_t>(length));
    if (next.empty() || next.front() != '/') {
      target = folderOf(target).append(next);
    } else {
      target = next;
    }
  }
  fail(path, "cannot write", ELOOP);
}

// The bytes go to a file beside the target, which takes the permissions of the one
// it replaces, so that a series shared with a group stays shared as it was; a new one
// is as readable as any file the user makes (the file beside was made private), and
// in a class's shared folder, writable by its group like every file the game makes
// there.
void writeBesideAndReplace(const std::string& target, std::optional<mode_t> permissions,
                           const std::string& bytes) {
  host::FileBeside file(target);
  if (const int error = file.made()) fail(target, "cannot create a temporary file beside it", error);
  // On failure the file beside is removed as it goes out of scope; the target is untouched.
  if (const int error = file.write(bytes)) {
    if (error == EFBIG) {
      refuse(target, "cannot write its " + std::to_string(bytes.size()) +
                         " bytes: more than this shell lets a program write (its limit, ulimit -f); nothing "
                         "was changed");
    }
    fail(target, "cannot write it, so nothing was changed", error);
  }
  const bool isNew = !permissions;
  if (!permissions) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    permissions = 0666 & ~mask;
  }
  if (const int error = file.setPermissions(*permissions))
    fail(file.name(), "cannot set the permissions", error);
  if (isNew) host::shareWithGroupOfFolder(file.descriptor(), folderOf(target));
  if (const int error = file.finish()) fail(file.name(), "cannot write", error);
  if (const int error = file.replaceTarget()) fail(target, "cannot replace it", error);
}

}  // namespace

std::string readWholeFile(const std::string& path) {
  // Not waiting for a writer, should the path be a FIFO: it is refused below.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) fail(path, "cannot open", errno);
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    const int error = errno;
    ::close(descriptor);
    fail(path, "cannot open", error);
  }
  if (const std::string kind = kindOf(status.st_mode); !kind.empty()) {
    ::close(descriptor);
    refuse(path, "is " + kind + "; only a regular file is read");
  }
  std::string bytes;
  // Room for the whole file at once, so that its bytes are held once, not twice while they grow.
  if (status.st_size > 0 && status.st_size <= kMostFileBytes)
    bytes.reserve(static_cast<std::size_t>(status.st_size) + 1);
  constexpr std::size_t kBlockBytes = 65536;
  std::vector<char> block(kBlockBytes);
  for (;;) {
    if (static_cast<std::int64_t>(bytes.size()) > kMostFileBytes) {
      ::close(descriptor);
      throw FileAccessError(series::tooLargeText(path));
    }
    const ssize_t got = ::read(descriptor, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(descriptor);
      fail(path, "cannot read", error);
    }
    if (got == 0) break;
    bytes.append(block.data(), static_cast<std::size_t>(got));
  }
  // A file being saved while it is read would give part of the old and part of the
  // new: its size and times before and after must agree, and with the bytes read.
  struct stat after {};
  const bool unchanged = ::fstat(descriptor, &after) == 0 && sameVersion(status, after) &&
                         static_cast<std::int64_t>(bytes.size()) == static_cast<std::int64_t>(after.st_size);
  ::close(descriptor);
  if (!unchanged) refuse(path, "changed while it was read; try again once it has been saved");
  return bytes;
}

void writeFileAtomically(const std::string& path, const std::string& bytes) {
  const WriteTarget target = writeTarget(path);
  writeBesideAndReplace(target.path, target.permissions, bytes);
}

bool isSameFile(const std::string& one, const std::string& other) {
  struct stat first {};
  struct stat second {};
  return ::stat(one.c_str(), &first) == 0 && ::stat(other.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::optional<std::string> bytesToBeReplaced(const std::string& path) {
  const WriteTarget target = writeTarget(path);
  if (!target.permissions) return std::nullopt;
  try {
    return readWholeFile(target.path);
  } catch (const FileAccessError&) {
    return std::nullopt;  // too large for either, or unreadable: the write itself will tell
  }
}

}  // namespace zorvana::tools
