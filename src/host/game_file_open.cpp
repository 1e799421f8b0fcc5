// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/game_file_open.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "console/first_records.h"
#include "host/descriptor.h"
#include "host/file_writer.h"
#include "host/posix_file_store.h"

namespace zorvana::host {
namespace {

// A chain of links longer than this is taken for a loop, as the system would.
constexpr int kMostLinks = 8;

[[noreturn]] void fail(const std::string& name, int error) {
  throw FileFailure(failureKindFor(error), name, std::strerror(error));  // NOLINT(concurrency-mt-unsafe)
}

[[noreturn]] void refuse(const std::string& name, const std::string& reason) {
  throw FileFailure(FailureKind::Other, name, reason);
}

// The first bytes of a file the game makes with them, or null for one made empty.
const std::string_view* firstBytesOf(const std::string& name) {
  for (const FirstFile& file : kFirstRecords) {
    if (name == file.name) return &file.bytes;
  }
  return nullptr;
}

int retrying(auto call) {
  int result = -1;
  do {
    result = call();
  } while (result < 0 && errno == EINTR);
  return result;
}

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// The open file, checked to be a regular file, with its non-blocking mode cleared.
int regularFileOrRefuse(Descriptor& file, const std::string& name) {
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) fail(name, errno);
  if (!S_ISREG(status.st_mode)) {
    refuse(name, "it is " + kindOf(status.st_mode) +
                     ", not a regular file, and the game plays only with regular files");
  }
  // A second name may be another's, made where the system lets anyone link a file
  // they cannot read (protected_hardlinks off): a write through it would reach the
  // player's file elsewhere, as through another's symbolic link.
  if (status.st_nlink != 1) {
    refuse(name,
           "it has " + std::to_string(status.st_nlink) +
               " names (hard links), and the game plays only with a file of one name, as another's link to "
               "a file of the player's could be one of them");
  }
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) fail(name, errno);
  return file.release();
}

// What the link open as `link` (an O_PATH descriptor of the link itself) points at.
std::string linkTarget(int link, const std::string& name) {
  std::vector<char> text(PATH_MAX + 1);
  const ssize_t length = ::readlinkat(link, "", text.data(), text.size());
  if (length < 0) fail(name, errno);
  if (static_cast<std::size_t>(length) >= text.size()) fail(name, ENAMETOOLONG);
  return {text.data(), static_cast<std::size_t>(length)};
}

struct Place {
  int folder;        // the descriptor of the folder the path is relative to
  std::string path;  // as the link or the game names it
};

int openThrough(const Place& place, FileAccess access, WhenMissing missing, int links,
                const std::string& name);

// Follows the link found at `base` in `folder`, when its owner may be trusted.
int followLink(int folder, const std::string& base, FileAccess access, int links, const std::string& name) {
  const Descriptor link(
      retrying([&] { return ::openat(folder, base.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC); }));
  if (link.get() < 0) fail(name, errno);
  struct stat status {};
  if (::fstat(link.get(), &status) != 0) fail(name, errno);
  if (!S_ISLNK(status.st_mode)) fail(name, ELOOP);  // what O_NOFOLLOW said was not about a link
  if (!linkMayBeFollowed(status.st_uid)) {
    refuse(name, "it is a symbolic link that belongs to " + userName(status.st_uid) +
                     ", and the game follows only the player's own links and root's");
  }
  if (links >= kMostLinks) fail(name, ELOOP);
  // Read from the very link whose owner was checked: a link put in its place meanwhile
  // is not the one followed.
  const std::string target = linkTarget(link.get(), name);
  // A link that leads nowhere makes no file: whoever made it chose where it leads.
  return openThrough({folder, target}, access, WhenMissing::Fail, links + 1, name);
}

int openThrough(const Place& place, FileAccess access, WhenMissing missing, int links,
                const std::string& name) {
  // The folders on the way are taken as the path names them; the last part is
  // opened on its own, so that a link there is seen and judged.
  const auto slash = place.path.rfind('/');
  const std::string base = slash == std::string::npos ? place.path : place.path.substr(slash + 1);
  std::optional<Descriptor> subfolder;
  int folder = place.folder;
  if (slash != std::string::npos) {
    const std::string way = slash == 0 ? "/" : place.path.substr(0, slash);
    subfolder.emplace(
        retrying([&] { return ::openat(place.folder, way.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); }));
    if (subfolder->get() < 0) fail(name, errno);
    folder = subfolder->get();
  }
  if (base.empty() || base == "." || base == "..") fail(name, EISDIR);
  const int mode = access == FileAccess::ReadOnly ? O_RDONLY : O_RDWR;
  const int flags = mode | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  // Each turn either opens, or finds the name taken or freed by another game meanwhile.
  constexpr int kMostTurns = 8;
  for (int turn = 0; turn < kMostTurns; ++turn) {
    Descriptor file(retrying([&] { return ::openat(folder, base.c_str(), flags); }));
    if (file.get() >= 0) return regularFileOrRefuse(file, name);
    if (errno == ELOOP) return followLink(folder, base, access, links, name);
    if (errno != ENOENT) fail(name, errno);
    if (missing == WhenMissing::Fail) {
      if (links == 0) fail(name, ENOENT);
      refuse(name, "it is a symbolic link to " + place.path +
                       ", which does not exist, and the game makes no file through a link");
    }
    if (const std::string_view* first = firstBytesOf(base)) {
      // A record file is made as every new folder gets it, holding the records a win beats.
      if (const MissingFileMade made = makeMissingFile(folder, base, *first); made.error != 0)
        fail(name, made.error);
      continue;
    }
    Descriptor made(retrying([&] { return ::openat(folder, base.c_str(), flags | O_CREAT | O_EXCL, 0666); }));
    if (made.get() >= 0) {
      shareWithFolderGroup(made.get(), folder);
      return regularFileOrRefuse(made, name);
    }
    if (errno != EEXIST) fail(name, errno);
  }
  fail(name, EAGAIN);
}

}  // namespace

int openGameFile(const std::string& name, FileAccess access, WhenMissing missing) {
  return openThrough({AT_FDCWD, name}, access, missing, 0, name);
}

int openGameFileIn(int folder, const std::string& name, FileAccess access, WhenMissing missing) {
  return openThrough({folder, name}, access, missing, 0, name);
}

void shareWithFolderGroup(int fileDescriptor, int folderDescriptor) {
  struct stat folder {};
  struct stat file {};
  if (::fstatat(folderDescriptor, ".", &folder, 0) != 0 || ::fstat(fileDescriptor, &file) != 0) return;
  if ((folder.st_mode & S_IWGRP) == 0) return;
  // A setgid folder has given the file its group already; elsewhere the player may
  // give it, being in that group.
  if (file.st_gid != folder.st_gid && ::fchown(fileDescriptor, static_cast<uid_t>(-1), folder.st_gid) != 0) {
    return;
  }
  ::fchmod(fileDescriptor, (file.st_mode & 0777) | S_IRGRP | S_IWGRP);
}

std::string userName(uid_t uid) {
  std::array<char, 4096> buffer{};
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_name != nullptr) {
    return found->pw_name;
  }
  return "uid " + std::to_string(uid);
}

bool linkMayBeFollowed(uid_t owner) {
  return owner == 0 || owner == ::geteuid();
}

}  // namespace zorvana::host
