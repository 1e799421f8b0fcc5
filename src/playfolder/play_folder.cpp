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
#include <optional>
#include <system_error>
#include <utility>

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

fs::path wholeSeriesFile(const std::vector<fs::path>& places) {
  for (const fs::path& place : places) {
    std::error_code error;
    if (fs::is_regular_file(place, error)) return place;
  }
  return {};
}

PlayFolder refused(std::string problem) {
  return {{}, std::move(problem), {}, {}};
}

std::string noSeriesProblem(const fs::path& folder, const std::vector<fs::path>& places) {
  std::string problem = "no puzzles to play: " + (folder / kPuzzleFileName).string() +
                        " is missing, and the shipped series is not installed";
  if (!places.empty()) problem += " (looked for " + places.front().string() + ")";
  return problem +
         ". Put a series there (tk5vorn-puzzles pack makes one), or start the game in a folder that holds "
         "one.";
}

std::string noSuchSeriesProblem(const std::string& name, const std::vector<ShippedSeries>& shipped) {
  std::string problem = "there is no shipped series called " + name;
  if (shipped.empty()) return problem + ": the shipped series are not installed";
  problem += "; the series are";
  for (const ShippedSeries& series : shipped) problem += " " + series.name;
  return problem + " (--list-series names each with its title)";
}

// The folder `name` in `parent`, made when missing: one made in a folder that its
// group may write to is the group's to write to as well, so that a class that shares
// a folder shares its series' folders too. No link is followed here.
host::Descriptor folderIn(int parent, const std::string& name, const fs::path& shown, std::string& problem) {
  const bool made = ::mkdirat(parent, name.c_str(), 0777) == 0;
  if (!made && errno != EEXIST) {
    problem = "cannot make the folder " + shown.string() + ": " + reasonOf(errno);
    return host::Descriptor(-1);
  }
  host::Descriptor folder(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder.valid()) {
    problem = "cannot play in " + shown.string() + ": " + reasonOf(errno) +
              (errno == ELOOP || errno == ENOTDIR ? " (it must be a folder, not a link)" : "");
    return folder;
  }
  if (made) {
    host::shareWithFolderGroup(folder.get(), parent);
    struct stat status {};
    if (::fstat(folder.get(), &status) == 0 && (status.st_mode & S_IWGRP) != 0)
      ::fchmod(folder.get(), (status.st_mode & 07777) | S_IXGRP | S_ISGID);
  }
  return folder;
}

// The shipped series `chosen` in series/NAME below the folder reached, made and
// prepared there; `base` is that folder as the player knows it.
PlayFolder chosenSeriesFolder(host::Descriptor reached, const fs::path& base, const ShippedSeries& chosen) {
  std::string problem;
  host::Descriptor series = folderIn(reached.get(), "series", base / "series", problem);
  if (!series.valid()) return refused(problem);
  const fs::path shown = base / "series" / chosen.name;
  host::Descriptor folder = folderIn(series.get(), chosen.name, shown, problem);
  if (!folder.valid()) return refused(problem);
  if (problem = prepareFolder(folder.get(), shown, chosen.file); !problem.empty()) return refused(problem);
  return {shown, {}, std::move(folder), chosen.title};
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
  } else if (!request.series && isThere(start, kPuzzleFileName)) {
    // A series of one's own, as a teacher gives it out: played where it lies.
    host::Descriptor here(::fcntl(start, F_DUPFD_CLOEXEC, 0));
    if (!here.valid())
      return refused("cannot play in " + request.currentDirectory.string() + ": " + reasonOf(errno));
    if (std::string problem = prepareFolder(here.get(), request.currentDirectory, {}); !problem.empty()) {
      return refused(problem);
    }
    return {request.currentDirectory,
            {},
            std::move(here),
            titleOfSeriesFile(request.currentDirectory / kPuzzleFileName, request.shipped)};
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
  // A shipped series asked for by name: the whole one plays in the folder itself,
  // any other in series/NAME there, with records of its own.
  std::optional<ShippedSeries> chosen;
  if (request.series) {
    chosen = shippedSeriesNamed(request.shipped, *request.series);
    if (!chosen) return refused(noSuchSeriesProblem(*request.series, request.shipped));
    if (chosen->puzzleCount == 0) {
      return refused("the shipped series " + chosen->name + " is not installed (looked for " +
                     chosen->file.string() + ")");
    }
  }
  const bool ownFolder = !chosen || chosen->name == kWholeSeriesName;
  const host::FolderWay way{base, request.currentDirectory.string(), path, shown.string()};
  host::FolderReached reached = host::walkToFolder(way, host::MissingFolders::Stop);
  if (!reached.problem.empty()) return refused(reached.problem);
  // A given folder's own series is named by what it holds; one put there now, as in
  // the data folder, is the shipped whole series.
  const bool heldSeries = !reached.missing && isThere(reached.folder.get(), kPuzzleFileName);
  fs::path series;
  if (ownFolder && !heldSeries) {
    series = chosen ? chosen->file : wholeSeriesFile(request.seriesPlaces);
    if (series.empty()) return refused(noSeriesProblem(shown, request.seriesPlaces));
  }
  if (reached.missing) {
    reached = host::walkToFolder(way, host::MissingFolders::Make);
    if (!reached.problem.empty()) return refused(reached.problem);
  }
  if (!ownFolder) return chosenSeriesFolder(std::move(reached.folder), shown, *chosen);
  if (std::string problem = prepareFolder(reached.folder.get(), shown, series); !problem.empty()) {
    return refused(problem);
  }
  const bool named = request.givenFolder && heldSeries;
  return {shown,
          {},
          std::move(reached.folder),
          named ? titleOfSeriesFile(shown / kPuzzleFileName, request.shipped) : std::string()};
}

}  // namespace zorvana::playfolder
