// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/error_capture.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <string_view>

#include "host/file_writer.h"

namespace zorvana::terminal {
namespace {

void writeAll(int fd, const char* data, std::size_t size) {
  // Failed, there is nowhere to say it: it is lost with the output.
  [[maybe_unused]] const int error = host::writeWhole(fd, std::string_view(data, size));
}

}  // namespace

ErrorCapture::ErrorCapture() {
  std::array<int, 2> fds{};
  if (::pipe2(fds.data(), O_CLOEXEC) != 0) return;
  savedFd_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (savedFd_ < 0 || ::dup2(fds[1], STDERR_FILENO) < 0) {
    // Standard error stays where it was: better a message over the page than none.
    if (savedFd_ >= 0) ::close(savedFd_);
    savedFd_ = -1;
    ::close(fds[0]);
    ::close(fds[1]);
    return;
  }
  ::close(fds[1]);
  readFd_ = fds[0];
  ::fcntl(readFd_, F_SETFL, O_NONBLOCK);
  // Only the pages that messages fill are ever touched.
  kept_ = std::make_unique_for_overwrite<char[]>(kMostKeptBytes);
}

ErrorCapture::~ErrorCapture() {
  release();
}

void ErrorCapture::drain() {
  if (readFd_ < 0) return;
  std::array<char, 4096> bytes{};
  for (;;) {
    const ssize_t count = ::read(readFd_, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    const auto got = static_cast<std::size_t>(count);
    const std::size_t length = keptLength_.load();
    const std::size_t kept = std::min(got, kMostKeptBytes - length);
    std::copy_n(bytes.data(), kept, kept_.get() + length);
    keptLength_.store(length + kept);  // counted only once they are in place
    dropped_ += got - kept;
  }
}

void ErrorCapture::release() {
  if (readFd_ < 0) return;
  // The pipe's own end goes first, so that what is still in it can be read to its end.
  ::dup2(savedFd_, STDERR_FILENO);
  ::close(savedFd_);
  savedFd_ = -1;
  drain();
  ::close(readFd_);
  readFd_ = -1;
  const std::string_view caughtBytes = caught();
  writeAll(STDERR_FILENO, caughtBytes.data(), caughtBytes.size());
  if (dropped_ > 0) {
    const std::string note = "(" + std::to_string(dropped_) + " more bytes of messages were not kept)\n";
    writeAll(STDERR_FILENO, note.data(), note.size());
  }
}

}  // namespace zorvana::terminal
