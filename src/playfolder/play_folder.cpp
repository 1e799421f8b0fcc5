// SPDX-License-Identifier: GPL-2.0-or-later
#include "playfolder/play_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "console/console_failure.h"
#include "console/file_store.h"
#include "console/first_records.h"
#include "console/game_file_names.h"
#include "host/file_writer.h"
#include "host/folder_walk.h"
#include "host/game_file_open.h"
#include "playfolder/file_problems.h"

namespace zorvana::playfolder {
namespace {

namespace fs = std::filesystem;

std::string reasonOf(int error) {
  return std::strerror(error);  // NOLINT(concurrency-mt-unsafe): one thread at start-up
}

bool isThere(int folder, const char* name) {
  struct stat status {};
  return ::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0;
}

std::string readWhole(const fs::path& file, bool& ok) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ok = in.good() || in.eof();
  return bytes;
}

// Every game file already in the folder, opened as the game will open it; the
// problem naming each that cannot be used, or the empty text.
std::string judgeFiles(int folder, const fs::path& shown) {
  std::vector<FileFailure> failures;
  for (const GameFile& file : kGameFiles) {
    if (!isThere(folder, file.name)) continue;
    try {
      ::close(host::openGameFileIn(folder, file.name, file.access, host::WhenMissing::Fail));
    } catch (const FileFailure& failure) {
      failures.push_back(failure);
    }
  }
  return failures.empty() ? std::string() : fileProblemsText(folder, shown, failures);
}

std::string makeMissing(int folder, const fs::path& shown, const char* name, std::string_view bytes) {
  const host::MissingFileMade made = host::makeMissingFile(folder, name, bytes);
  if (made.error != 0) return "cannot make " + (shown / name).string() + ": " + reasonOf(made.error);
  return {};
}

// Judges what is there, then makes what is missing: the series from `series` (none
// when the folder holds one) and the record files.
std::string prepareFolder(int folder, const fs::path& shown, const fs::path& series) {
  if (std::string problem = judgeFiles(folder, shown); !problem.empty()) return problem;
  if (!series.empty() && !isThere(folder, kPuzzleFileName)) {
    bool ok = false;
    const std::string bytes = readWhole(series, ok);
    if (!ok) return "cannot read the shipped series " + series.string();
    if (std::string problem = makeMissing(folder, shown, kPuzzleFileName, bytes); !problem.empty())
      return problem;
  }
  for (const FirstFile& file : kFirstRecords) {
    if (std::string problem = makeMissing(folder, shown, file.name, file.bytes); !problem.empty())
      return problem;
  }
  return {};
}

fs::path shippedSeries(const std::vector<fs::path>& places) {
  for (const fs::path& place : places) {
    std::error_code error;
    if (fs::is_regular_file(place, error)) return place;
  }
  return {};
}

PlayFolder refused(std::string problem) {
  return {{}, std::move(problem), {}};
}

std::string noSeriesProblem(const fs::path& folder, const std::vector<fs::path>& places) {
  std::string problem = "no puzzles to play: " + (folder / kPuzzleFileName).string() +
                        " is missing, and the shipped series is not installed";
  if (!places.empty()) problem += " (looked for " + places.front().string() + ")";
  return problem +
         ". Put a series there (tk5vorn-puzzles pack makes one), or start the game in a folder that holds "
         "one.";
}

}  // namespace

SeriesLayout thisBuildsSeriesLayout() {
  return {ZORVANA_SERIES_FROM_GAMES, ZORVANA_INSTALLED_SERIES_FOLDER};
}

std::vector<fs::path> installedSeriesPlaces(const fs::path& programFile, const SeriesLayout& layout) {
  std::vector<fs::path> folders;
  if (!programFile.empty()) {
    const fs::path programFolder = programFile.parent_path();
    folders.push_back(programFolder / layout.fromProgramFolder);
    folders.push_back(programFolder / ".." / "share" / kFolderName);
  }
  folders.push_back(layout.installedFolder);
  std::vector<fs::path> places;
  for (const fs::path& folder : folders) {
    const fs::path place = (folder / kPuzzleFileName).lexically_normal();
    if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(place);
  }
  return places;
}

fs::path thisProgramFile() {
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : program;
}

PlayFolder findPlayFolder(const FolderRequest& request) {
  host::Descriptor current;
  int start = request.currentFolder.get();
  if (!request.currentFolder.valid()) {
    const std::string here = request.currentDirectory.string();
    host::FolderReached reached = host::walkToFolder({AT_FDCWD, "/", here, here}, host::MissingFolders::Stop);
    if (!reached.folder.valid()) {
      return refused(reached.problem.empty()
                         ? "cannot play in " + request.currentDirectory.string() + ": " + reasonOf(ENOENT)
                         : reached.problem);
    }
    current = std::move(reached.folder);
    start = current.get();
  }
  fs::path shown;
  std::string path;
  int base = start;
  if (request.givenFolder) {
    shown = (request.currentDirectory / *request.givenFolder).lexically_normal();
    path = *request.givenFolder;
  } else if (isThere(start, kPuzzleFileName)) {
    // A series of one's own, as a teacher gives it out: played where it lies.
    host::Descriptor here(::fcntl(start, F_DUPFD_CLOEXEC, 0));
    if (!here.valid())
      return refused("cannot play in " + request.currentDirectory.string() + ": " + reasonOf(errno));
    if (std::string problem = prepareFolder(here.get(), request.currentDirectory, {}); !problem.empty()) {
      return refused(problem);
    }
    return {request.currentDirectory, {}, std::move(here)};
  } else if (const auto data = dataFolder(request.environment)) {
    shown = data->lexically_normal();
    path = shown.string();
    base = AT_FDCWD;
  } else {
    return refused(
        "cannot tell where to keep the game: HOME is not an absolute folder. Set HOME, or start the game "
        "with "
        "--folder DIR.");
  }
  const host::FolderWay way{base, request.currentDirectory.string(), path, shown.string()};
  host::FolderReached reached = host::walkToFolder(way, host::MissingFolders::Stop);
  if (!reached.problem.empty()) return refused(reached.problem);
  fs::path series;
  if (reached.missing || !isThere(reached.folder.get(), kPuzzleFileName)) {
    series = shippedSeries(request.seriesPlaces);
    if (series.empty()) return refused(noSeriesProblem(shown, request.seriesPlaces));
  }
  if (reached.missing) {
    reached = host::walkToFolder(way, host::MissingFolders::Make);
    if (!reached.problem.empty()) return refused(reached.problem);
  }
  if (std::string problem = prepareFolder(reached.folder.get(), shown, series); !problem.empty()) {
    return refused(problem);
  }
  return {shown, {}, std::move(reached.folder)};
}

}  // namespace zorvana::playfolder
