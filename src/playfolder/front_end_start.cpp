// SPDX-License-Identifier: GPL-2.0-or-later
#include "playfolder/front_end_start.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "console/printable_text.h"
#include "playfolder/file_problems.h"

namespace zorvana::playfolder {
namespace {

// The text asked for on standard output; a failure to write it all (a full disk, a
// closed output) is said where it still can be, and ends the program as a failure.
int printed(const std::string& text, const std::string& program) {
  errno = 0;
  if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  const int error = errno;
  std::fprintf(
      stderr, "%s: cannot write to standard output%s%s\n", program.c_str(), error != 0 ? ": " : "",
      error != 0 ? std::strerror(error) : "");  // NOLINT(concurrency-mt-unsafe): one thread at start-up
  return 1;
}

}  // namespace

std::optional<int> answerWithoutPlaying(const CommandLine& line, const std::string& program) {
  switch (line.request) {
    case Request::ShowHelp:
      return printed(helpText(program), program);
    case Request::ShowVersion:
      return printed(versionText(program), program);
    case Request::ListSeries: {
      const std::vector<ShippedSeries> shipped = shippedSeries(installedSeriesPlaces(thisProgramFile()));
      if (shipped.empty()) {
        std::fprintf(stderr, "%s: the shipped series are not installed\n", program.c_str());
        return 1;
      }
      return printed(seriesListText(shipped), program);
    }
    case Request::Refuse:
      // The problem quotes the command line, which may hold controls: shown as escapes.
      std::fprintf(stderr, "%s: %s\n%s\n", program.c_str(), printableText(line.problem).c_str(),
                   usageLine(program).c_str());
      return kUsageExitStatus;
    case Request::Play:
      break;
  }
  return std::nullopt;
}

PlayFolder playFolderOfThisProcess(const CommandLine& line) {
  std::error_code error;
  FolderRequest request;
  request.givenFolder = line.folder;
  request.currentDirectory = std::filesystem::current_path(error);
  if (error) return PlayFolder{{}, "cannot tell the current directory: " + error.message(), {}, {}};
  // Held from here on: a current directory renamed or swapped meanwhile is not followed.
  request.currentFolder.reset(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!request.currentFolder.valid()) {
    return PlayFolder{{},
                      "cannot play in " + request.currentDirectory.string() + ": " + std::strerror(errno),
                      {},
                      {}};  // NOLINT(concurrency-mt-unsafe)
  }
  request.environment = environmentOfThisProcess();
  request.seriesPlaces = installedSeriesPlaces(thisProgramFile());
  request.series = line.series;
  request.shipped = shippedSeries(request.seriesPlaces);
  return findPlayFolder(request);
}

std::filesystem::path pathInPlayFolder(const std::string& fileName) {
  std::error_code error;
  return std::filesystem::current_path(error) / fileName;
}

std::string adviceForFile(const std::filesystem::path& path, const std::string& reason) {
  return adviceForFileIn(AT_FDCWD, path.string(), path, reason);
}

}  // namespace zorvana::playfolder
