// SPDX-License-Identifier: GPL-2.0-or-later
#include "playfolder/front_end_start.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "console/printable_text.h"
#include "host/game_file_open.h"

namespace zorvana::playfolder {
namespace {

// For a file the player may not read or write: whose it is, its mode, and how a
// class's folder is made so that every pupil may use the files; empty otherwise.
std::string whenOthersOwnIt(const std::filesystem::path& path, const std::string& reason) {
  if (reason != std::strerror(EACCES)) return {};  // NOLINT(concurrency-mt-unsafe): one thread at start-up
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
  const auto may = [&](int what) { return ::faccessat(AT_FDCWD, path.c_str(), what, AT_EACCESS) == 0; };
  const bool reads = may(R_OK);
  if (reads && may(W_OK)) return {};
  const std::string use = reads ? "write" : "read";
  std::array<char, 8> mode{};
  std::snprintf(mode.data(), mode.size(), "%03o", static_cast<unsigned>(status.st_mode & 0777));
  return "it belongs to " + host::userName(status.st_uid) + ", with mode " + mode.data() +
         ", and the player may not " + use + " it: its owner can let the group " + use + " it with chmod g+" +
         use.substr(0, 1) + " " + path.string() +
         ". A teacher makes a folder that a class shares with install -d -m 2775 -g GROUP DIR; the game then "
         "makes "
         "its files there for the whole group";
}

}  // namespace

std::optional<int> answerWithoutPlaying(const CommandLine& line, const std::string& program) {
  switch (line.request) {
    case Request::ShowHelp:
      std::fputs(helpText(program).c_str(), stdout);
      return 0;
    case Request::ShowVersion:
      std::fputs(versionText(program).c_str(), stdout);
      return 0;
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
  if (error) return PlayFolder{{}, "cannot tell the current directory: " + error.message()};
  request.environment = environmentOfThisProcess();
  request.seriesPlaces = installedSeriesPlaces(thisProgramFile());
  return findPlayFolder(request);
}

std::filesystem::path pathInPlayFolder(const std::string& fileName) {
  std::error_code error;
  return std::filesystem::current_path(error) / fileName;
}

std::string adviceForFile(const std::filesystem::path& path, const std::string& reason) {
  if (std::string owner = whenOthersOwnIt(path, reason); !owner.empty()) return owner;
  return "the game keeps its records beside the series; --folder DIR plays in another folder";
}

}  // namespace zorvana::playfolder
