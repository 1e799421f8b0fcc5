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

std::optional<int> answerWithoutPlaying(const CommandLine& line, const std::string& program) {
  switch (line.request) {
    case Request::ShowHelp:
      std::fputs(helpText(program).c_str(), stdout);
      return 0;
    case Request::ShowVersion:
      std::fputs(versionText(program).c_str(), stdout);
      return 0;
    case Request::ListSeries: {
      const std::vector<ShippedSeries> shipped = shippedSeries(installedSeriesPlaces(thisProgramFile()));
      if (shipped.empty()) {
        std::fprintf(stderr, "%s: the shipped series are not installed\n", program.c_str());
        return 1;
      }
      std::fputs(seriesListText(shipped).c_str(), stdout);
      return 0;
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
