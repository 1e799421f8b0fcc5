// SPDX-License-Identifier: GPL-2.0-or-later
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "tools/puzzle_tool.h"

namespace {

// A standard descriptor that the tool was started without takes /dev/null, read
// only: the first file the tool opens would otherwise take its number, and a message
// meant for the terminal could land in a puzzle file. Written to, it fails as the
// closed one would, and the tool says so.
void holdClosedStandardDescriptors() {
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    const int nowhere = ::open("/dev/null", O_RDONLY);
    if (nowhere >= 0 && nowhere != descriptor) {
      ::dup2(nowhere, descriptor);
      ::close(nowhere);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  holdClosedStandardDescriptors();
  // Past a file-size limit (ulimit -f) a write then fails with EFBIG, which is told and
  // cleaned up after, rather than ending the tool with a file half made.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return zorvana::tools::runPuzzleTool(arguments, std::cout, std::cerr);
}
