#include "host/posix_file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zorvana::host {
namespace {

[[noreturn]] void fail(const std::string& name, int error) {
  throw FileFailure(failureKindFor(error), name, std::strerror(error));
}

// A rename is durable only once the directory that holds both names is.
void syncDirectory(const std::string& name) {
  const int directory = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) fail(name, errno);
  const int result = ::fsync(directory);
  const int error = errno;
  ::close(directory);
  if (result != 0 && error != EINVAL) fail(name, error);
}

// Runs a read or write until all `size` bytes are done or it moves no more (the end
// of the file); an interrupted call is simply made again.
template <typename Transfer>
std::size_t transferAll(const std::string& name, std::size_t size, Transfer transfer) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count = transfer(done);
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
}

const PosixFileStore::OpenFile& PosixFileStore::find(FileId file) const {
  const auto it = open_.find(file);
  if (it == open_.end()) throw FileFailure(FailureKind::Other, "?", "bad file number");
  return it->second;
}

FileId PosixFileStore::open(const std::string& name) {
  int descriptor = -1;
  do {
    descriptor = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) fail(name, errno);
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
  return transferAll(f.name, out.size(), [&](std::size_t done) {
    return ::pread(f.descriptor, out.data() + done, out.size() - done,
                   static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
  });
}

void PosixFileStore::writeAt(FileId file, std::int64_t offset, std::span<const std::uint8_t> bytes) {
  const OpenFile& f = find(file);
  const std::size_t done = transferAll(f.name, bytes.size(), [&](std::size_t written) {
    return ::pwrite(f.descriptor, bytes.data() + written, bytes.size() - written,
                    static_cast<off_t>(offset + static_cast<std::int64_t>(written)));
  });
  if (done < bytes.size()) fail(f.name, ENOSPC);  // the system took no more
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

void PosixFileStore::rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) fail(from, errno);
  syncDirectory(to);
}

void PosixFileStore::remove(const std::string& name) {
  if (::unlink(name.c_str()) != 0 && errno != ENOENT) fail(name, errno);
}

}  // namespace zorvana::host
