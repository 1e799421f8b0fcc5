// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/file_writer.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

#include "host/descriptor.h"
#include "host/game_file_open.h"

namespace zorvana::host {
namespace {

// Writes files whole: the bytes go to a new file beside the target, which is synced and closed
// before it takes the target's name by a rename or a hard link. makeMissingFile runs those steps
// in that order and skips the rest after the first error. FileBeside owns the descriptor and the
// temporary name, and its destructor clears up whichever is left. Failures travel as errno values,
// with 0 for success.
bool isThere(int folder, const std::string& name) {
  struct stat status {};
  return ::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

// Six letters or digits that no other start is likely to draw at the same moment.
std::string freeSuffix() {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::array<unsigned char, 6> drawn{};
  // GRND_NONBLOCK keeps a start from waiting for the system's random pool. A failed or short draw
  // falls back to the process id and a counter, which is enough because O_EXCL in the constructor
  // catches a name already taken.
  if (::getrandom(drawn.data(), drawn.size(), GRND_NONBLOCK) != static_cast<ssize_t>(drawn.size())) {
    static unsigned counter = 0;
    const unsigned seed = static_cast<unsigned>(::getpid()) * 7919U + counter++;
    for (std::size_t i = 0; i < drawn.size(); ++i) drawn[i] = static_cast<unsigned char>(seed >> (i * 5U));
  }
  std::string suffix;
  for (const unsigned char byte : drawn) suffix += kLetters[byte % kLetters.size()];
  return suffix;
}

}  // namespace

int writeWhole(int descriptor, std::span<const std::uint8_t> bytes, std::optional<off_t> offset) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // After a short write both the pointer and the offset move on by what was done: 10 bytes at
    // offset 100, of which 4 were taken, go on with 6 bytes at 104.
    const ssize_t written = offset ? ::pwrite(descriptor, bytes.data() + done, bytes.size() - done,
                                              *offset + static_cast<off_t>(done))
                                   : ::write(descriptor, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    // A call that takes nothing sets no errno, and trying again could loop for ever.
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
  // O_PATH needs no read permission on the folder. If the folder cannot be opened, the file just
  // keeps the group it has.
  const Descriptor folderDescriptor(
      ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (folderDescriptor.valid()) shareWithFolderGroup(fileDescriptor, folderDescriptor.get());
}

FileBeside::FileBeside(int folder, const std::string& target, mode_t mode)
    : folder_(folder), target_(target) {
  constexpr int kMostTries = 100;
  for (int tries = 0; tries < kMostTries; ++tries) {
    name_ = target + "." + freeSuffix();
    descriptor_ = ::openat(folder_, name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    // Only a name already taken is worth another draw; any other error would come back each time.
    // After the last try errno is still EEXIST and is reported as such.
    if (descriptor_ >= 0 || errno != EEXIST) break;
  }
  if (descriptor_ < 0) {
    madeError_ = errno;
    placed_ = true;  // nothing to remove
  }
}

FileBeside::~FileBeside() {
  if (descriptor_ >= 0) ::close(descriptor_);
  // After a hard link in takeFreeTarget placed_ is still false, so this removes the temporary name
  // and leaves the target's.
  if (!placed_) ::unlinkat(folder_, name_.c_str(), 0);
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
  // Cleared even when close fails, so the destructor cannot close a number that may by then belong
  // to another file.
  descriptor_ = -1;
  // The sync error came first and is the one kept.
  if (closed != 0 && error == 0) error = errno;
  return error;
}

int FileBeside::replaceTarget() {
  if (::renameat(folder_, name_.c_str(), folder_, target_.c_str()) != 0) return errno;
  placed_ = true;
  tookTarget_ = true;
  return 0;
}

int FileBeside::takeFreeTarget() {
  int error = 0;
#ifdef RENAME_NOREPLACE
  if (::renameat2(folder_, name_.c_str(), folder_, target_.c_str(), RENAME_NOREPLACE) == 0) {
    placed_ = true;
    tookTarget_ = true;
    return 0;
  }
  error = errno;
  // Someone else's file stays: tookTarget_ remains false and the destructor removes ours.
  if (error == EEXIST) return 0;
  // These three mean that the kernel or the file system lacks this kind of rename, so the link
  // below is tried; other errors are final.
  if (error != EINVAL && error != ENOSYS && error != ENOTSUP) return error;
#endif
  // No rename that keeps a file in place here (nor in the page's C library, which has
  // none): a second name, the first taken away as this one goes.
  if (::linkat(folder_, name_.c_str(), folder_, target_.c_str(), 0) == 0) {
    tookTarget_ = true;
    return 0;
  }
  error = errno;
  if (error == EEXIST) return 0;
  if ((error == EPERM || error == ENOTSUP) && !isThere(folder_, target_)) return replaceTarget();
  return error;
}

MissingFileMade makeMissingFile(int folder, const std::string& name, std::string_view bytes) {
  // Links are not followed here, so even a dangling link counts as a file that is there.
  if (isThere(folder, name)) return {};
  FileBeside file(folder, name, 0666);
  int error = file.made();
  if (error == 0) error = file.write(bytes);
  if (error == 0) shareWithFolderGroup(file.descriptor(), folder);
  if (error == 0) error = file.finish();
  if (error == 0) error = file.takeFreeTarget();
  return {file.tookTarget(), error};
}

}  // namespace zorvana::host
