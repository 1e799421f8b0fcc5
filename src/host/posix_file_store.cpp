// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/posix_file_store.h"

#include "host/file_writer.h"
#include "host/game_file_open.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

namespace zorvana::host {
namespace {

[[noreturn]] void fail(const std::string& name, int error) {
  throw FileFailure(failureKindFor(error), name, std::strerror(error));
}

// Reads until all of `out` is filled or the end of the file; an interrupted call is
// simply made again.
std::size_t readWhole(int descriptor, const std::string& name, std::int64_t offset,
                      std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t count = ::pread(descriptor, out.data() + done, out.size() - done,
                                  static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    if (count < 0) {
      if (errno == EINTR) continue;
      fail(name, errno);
    }
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
  }
  return done;
}

}  // namespace

FailureKind failureKindFor(int error) {
  switch (error) {
    case ENOMEDIUM:
    case ENODEV:
    case ENXIO:
    case EIO:
      return FailureKind::DriveNotReady;
    default:
      return FailureKind::Other;
  }
}

PosixFileStore::~PosixFileStore() {
  for (const auto& entry : open_) ::close(entry.second.descriptor);
  for (const auto& entry : ahead_) ::close(entry.second);
}

const PosixFileStore::OpenFile& PosixFileStore::find(FileId file) const {
  const auto it = open_.find(file);
  if (it == open_.end()) throw FileFailure(FailureKind::Other, "?", "bad file number");
  return it->second;
}

void PosixFileStore::openAhead(const std::string& name, FileAccess access) {
  if (ahead_.contains({name, access})) return;
  ahead_[{name, access}] = openGameFile(name, access);
}

FileId PosixFileStore::open(const std::string& name, FileAccess access) {
  int descriptor = -1;
  if (const auto it = ahead_.find({name, access}); it != ahead_.end()) {
    descriptor = it->second;
    ahead_.erase(it);
  } else {
    descriptor = openGameFile(name, access);
  }
  const FileId id = nextId_++;
  open_[id] = OpenFile{descriptor, name};
  return id;
}

std::int64_t PosixFileStore::length(FileId file) {
  const OpenFile& f = find(file);
  struct stat status {};
  if (::fstat(f.descriptor, &status) != 0) fail(f.name, errno);
  return status.st_size;
}

std::size_t PosixFileStore::readAt(FileId file, std::int64_t offset, std::span<std::uint8_t> out) {
  const OpenFile& f = find(file);
  return readWhole(f.descriptor, f.name, offset, out);
}

void PosixFileStore::writeAt(FileId file, std::int64_t offset, std::span<const std::uint8_t> bytes) {
  const OpenFile& f = find(file);
  if (const int error = writeWhole(f.descriptor, bytes, static_cast<off_t>(offset))) fail(f.name, error);
}

void PosixFileStore::truncate(FileId file, std::int64_t length) {
  const OpenFile& f = find(file);
  while (::ftruncate(f.descriptor, static_cast<off_t>(length)) != 0) {
    if (errno != EINTR) fail(f.name, errno);
  }
}

void PosixFileStore::sync(FileId file) {
  const OpenFile& f = find(file);
  if (::fsync(f.descriptor) != 0) fail(f.name, errno);
}

void PosixFileStore::close(FileId file) {
  const OpenFile f = find(file);
  open_.erase(file);
  // The descriptor is gone whatever close says; only the report remains.
  if (::close(f.descriptor) != 0 && errno != EINTR) fail(f.name, errno);
}

void PosixFileStore::lock(FileId file) {
  const OpenFile& f = find(file);
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kLockWait_s));
  // flock rather than a record lock: it belongs to this open file alone, so no other
  // handle of the game can let it go by closing, and NFS carries it too. Tried without
  // waiting, and again after a short sleep: a wait in flock itself would last as long
  // as anyone holding the lock liked, and no signal would end it.
  for (;;) {
    if (::flock(f.descriptor, LOCK_EX | LOCK_NB) == 0) return;
    if (errno == EINTR) continue;
    // Where the file system keeps no locks, no other game can hold one either.
    if (errno == ENOLCK || errno == EOPNOTSUPP) return;
    if (errno != EWOULDBLOCK) fail(f.name, errno);
    if (ending_) {
      throw FileFailure(FailureKind::Other, f.name,
                        "another program holds its lock, and the game was ending");
    }
    if (Clock::now() >= deadline) {
      throw FileFailure(FailureKind::Other, f.name,
                        "another program has held its lock for " +
                            std::to_string(static_cast<int>(kLockWait_s)) +
                            " seconds, and the record was not written");
    }
    if (whileWaiting_) {
      try {
        whileWaiting_();
      } catch (...) {
        ending_ = true;
        throw;
      }
    }
    // A signal cuts the sleep short, and the next turn sees it.
    const timespec pause{0, kLockRetry_ms * 1000L * 1000L};
    ::nanosleep(&pause, nullptr);
  }
}

void PosixFileStore::unlock(FileId file) {
  const OpenFile& f = find(file);
  if (::flock(f.descriptor, LOCK_UN) != 0) fail(f.name, errno);
}

}  // namespace zorvana::host
