#include "tools/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace zorvana::tools {
namespace {

[[noreturn]] void fail(const std::string& path, const std::string& what, int error) {
  throw FileAccessError(path + ": " + what + ": " + std::strerror(error));
}

// Closes the descriptor and removes the temporary file unless the rename took it.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& target) : name_(target + ".XXXXXX") {
    std::vector<char> pattern(name_.begin(), name_.end());
    pattern.push_back('\0');
    descriptor_ = ::mkstemp(pattern.data());
    if (descriptor_ < 0) fail(target, "cannot create a temporary file beside it", errno);
    name_ = pattern.data();
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!renamed_) ::unlink(name_.c_str());
  }

  void write(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t written = ::write(descriptor_, bytes.data() + done, bytes.size() - done);
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) fail(name_, "cannot write", errno);
      done += static_cast<std::size_t>(written);
    }
  }

  void finishAs(const std::string& target) {
    // mkstemp makes the file private; a puzzle file is as readable as any file the user makes.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(descriptor_, 0666 & ~mask) != 0) fail(name_, "cannot set the permissions", errno);
    if (::fsync(descriptor_) != 0) fail(name_, "cannot write", errno);
    const int closed = ::close(descriptor_);
    descriptor_ = -1;
    if (closed != 0) fail(name_, "cannot write", errno);
    if (::rename(name_.c_str(), target.c_str()) != 0) fail(target, "cannot replace it", errno);
    renamed_ = true;
  }

 private:
  std::string name_;
  int descriptor_ = -1;
  bool renamed_ = false;
};

}  // namespace

std::string readWholeFile(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) fail(path, "cannot open", errno);
  std::string bytes;
  constexpr std::size_t kBlockBytes = 65536;
  std::vector<char> block(kBlockBytes);
  for (;;) {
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
  ::close(descriptor);
  return bytes;
}

void writeFileAtomically(const std::string& path, const std::string& bytes) {
  TemporaryFile temporary(path);
  temporary.write(bytes);
  temporary.finishAs(path);
}

}  // namespace zorvana::tools
