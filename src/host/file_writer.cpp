// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "host/game_file_open.h"

namespace zorvana::host {
namespace {

// lstat looks at the name itself, so a symbolic link that leads nowhere still counts as there.
bool isThere(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

}  // namespace

int writeWhole(int descriptor, std::span<const std::uint8_t> bytes, std::optional<off_t> offset) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A short write goes on behind what was taken: with 4 of 10 bytes done at offset 100, the next
    // call passes 6 bytes at 104.
    const ssize_t written = offset ? ::pwrite(descriptor, bytes.data() + done, bytes.size() - done,
                                              *offset + static_cast<off_t>(done))
                                   : ::write(descriptor, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    // Taking nothing without an error would keep this loop turning for ever, so it ends as a full
    // disk.
    if (written == 0) return ENOSPC;
    done += static_cast<std::size_t>(written);
  }
  return 0;
}

int writeWhole(int descriptor, std::string_view bytes) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the same bytes, seen unsigned
  return writeWhole(descriptor, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

void shareWithGroupOfFolder(int fileDescriptor, const std::string& folder) {
  const int folderDescriptor =
      ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folderDescriptor < 0) return;
  shareWithFolderGroup(fileDescriptor, folderDescriptor);
  ::close(folderDescriptor);
}

FileBeside::FileBeside(const std::string& target) : target_(target), name_(target + ".XXXXXX") {
  // mkstemp puts the name it chose over the X's in place, so it needs a writable copy that ends in
  // a null.
  std::vector<char> pattern(name_.begin(), name_.end());
  pattern.push_back('\0');
  descriptor_ = ::mkstemp(pattern.data());
  if (descriptor_ < 0) {
    madeError_ = errno;
    placed_ = true;  // nothing to remove
    return;
  }
  name_ = pattern.data();
}

FileBeside::~FileBeside() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!placed_) ::unlink(name_.c_str());
}

int FileBeside::write(std::string_view bytes) const {
  return writeWhole(descriptor_, bytes);
}

int FileBeside::setPermissions(mode_t permissions) const {
  return ::fchmod(descriptor_, permissions) == 0 ? 0 : errno;
}

int FileBeside::finish() {
  int error = ::fsync(descriptor_) == 0 ? 0 : errno;
  const int closed = ::close(descriptor_);
  // Keeps the destructor from closing the same number again, which may by then belong to another
  // file.
  descriptor_ = -1;
  // An fsync error came first and is the one reported; close's error counts only without it.
  if (closed != 0 && error == 0) error = errno;
  return error;
}

int FileBeside::replaceTarget() {
  if (::rename(name_.c_str(), target_.c_str()) != 0) return errno;
  // The temporary name is gone after the rename, so the destructor must not unlink it.
  placed_ = true;
  return 0;
}

int FileBeside::takeFreeTarget() {
  // link never replaces an existing name, so testing and taking are one step. placed_ stays false:
  // the destructor then unlinks only the temporary name, and the file lives on under the target.
  if (::link(name_.c_str(), target_.c_str()) == 0) return 0;  // this name is removed as it goes
  const int error = errno;
  if (error == EEXIST) return 0;
  if ((error == EPERM || error == ENOTSUP) && !isThere(target_)) return replaceTarget();
  return error;
}

}  // namespace zorvana::host
