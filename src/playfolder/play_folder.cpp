// SPDX-License-Identifier: GPL-2.0-or-later
#include "playfolder/play_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <system_error>

#include "console/first_records.h"
#include "console/game_file_names.h"
#include "host/file_writer.h"
#include "host/game_file_open.h"

namespace zorvana::playfolder {
namespace {

namespace fs = std::filesystem;

std::string reasonOf(int error) {
  return std::strerror(error);  // NOLINT(concurrency-mt-unsafe): one thread at start-up
}

bool isThere(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

std::string readWhole(const fs::path& file, bool& ok) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ok = in.good() || in.eof();
  return bytes;
}

// Makes `target` with `bytes` when nothing of that name is there: written whole
// beside it first, so that a start cut short leaves no half-made file, and linked
// into place, so that a file made meanwhile by another start is kept.
std::string createMissing(const fs::path& target, std::string_view bytes) {
  if (isThere(target)) return {};
  host::FileBeside file(target.string());
  int error = file.made();
  if (error == 0) error = file.write(bytes);
  if (error == 0) error = file.setPermissions(0644);
  if (error == 0) host::shareWithGroupOfFolder(file.descriptor(), target.parent_path().string());
  if (error == 0) error = file.finish();
  if (error == 0) error = file.takeFreeTarget();
  if (error != 0) return "cannot make " + target.string() + ": " + reasonOf(error);
  return {};
}

// The first symbolic link on the way to `folder` that another user made, named with
// its owner for the player; empty when there is none. The way is followed as the
// system would follow it, link by link, up to where it leads to nothing yet.
std::string foreignLinkOnTheWay(const fs::path& folder) {
  constexpr int kMostLinks = 40;  // as the system itself follows
  std::deque<fs::path> parts(folder.begin(), folder.end());
  fs::path reached = "/";
  for (int links = 0; !parts.empty();) {
    const fs::path part = parts.front();
    parts.pop_front();
    if (part.empty() || part == "/" || part == ".") continue;
    if (part == "..") {
      reached = reached.parent_path();
      continue;
    }
    const fs::path next = reached / part;
    struct stat status {};
    if (lstat(next.c_str(), &status) != 0) return {};  // made below, as the player's own
    if (!S_ISLNK(status.st_mode)) {
      reached = next;
      continue;
    }
    if (!host::linkMayBeFollowed(status.st_uid)) {
      return "cannot play in " + folder.string() + ": " + next.string() +
             " is a symbolic link that belongs to " + host::userName(status.st_uid) +
             ", and the game follows only the player's own links and root's";
    }
    std::error_code error;
    const fs::path target = fs::read_symlink(next, error);
    if (error || ++links > kMostLinks) return {};  // the system's own failure will tell
    if (target.is_absolute()) reached = "/";
    parts.insert(parts.begin(), target.begin(), target.end());
  }
  return {};
}

std::string noSeriesProblem(const fs::path& folder, const std::vector<fs::path>& places) {
  std::string problem = "no puzzles to play: " + (folder / kPuzzleFileName).string() +
                        " is missing, and the shipped series is not installed";
  if (!places.empty()) problem += " (looked for " + places.front().string() + ")";
  return problem +
         ". Put a series there (tk5vorn-puzzles pack makes one), or start the game in a folder that holds "
         "one.";
}

// Makes `folder` below `base`, one level at a time; a level made in a folder that
// its group may write to is the group's to write to as well, so that a class that
// shares a folder shares its series' folders too.
std::string makeFolderBelow(const fs::path& base, const fs::path& folder) {
  fs::path reached = base;
  for (const fs::path& part : folder.lexically_relative(base)) {
    const fs::path next = reached / part;
    if (::mkdir(next.c_str(), 0777) == 0) {
      const int made = ::open(next.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (made >= 0) {
        host::shareWithGroupOfFolder(made, reached.string());
        struct stat status {};
        if (::fstat(made, &status) == 0 && (status.st_mode & S_IWGRP) != 0)
          ::fchmod(made, (status.st_mode & 07777) | S_IXGRP | S_ISGID);
        ::close(made);
      }
    } else if (errno != EEXIST) {
      return "cannot make the folder " + next.string() + ": " + reasonOf(errno);
    }
    reached = next;
  }
  return {};
}

std::string noSuchSeriesProblem(const std::string& name, const std::vector<ShippedSeries>& shipped) {
  std::string problem = "there is no shipped series called " + name;
  if (shipped.empty()) return problem + ": the shipped series are not installed";
  problem += "; the series are";
  for (const ShippedSeries& series : shipped) problem += " " + series.name;
  return problem + " (--list-series names each with its title)";
}

// The shipped series `name` in series/NAME below `base`, or the whole series in
// `base` itself.
PlayFolder chosenSeriesFolder(const fs::path& base, const std::string& name,
                              const std::vector<ShippedSeries>& shipped, bool givenFolder) {
  const std::optional<ShippedSeries> chosen = shippedSeriesNamed(shipped, name);
  if (!chosen) return {{}, noSuchSeriesProblem(name, shipped), {}};
  if (chosen->puzzleCount == 0) {
    return {{},
            "the shipped series " + name + " is not installed (looked for " + chosen->file.string() + ")",
            {}};
  }
  const fs::path folder = name == kWholeSeriesName ? base : base / "series" / name;
  if (std::string problem = foreignLinkOnTheWay(folder); !problem.empty()) return {{}, problem, {}};
  std::error_code error;
  fs::create_directories(base, error);
  if (error) return {{}, "cannot make the folder " + base.string() + ": " + error.message(), {}};
  if (std::string problem = makeFolderBelow(base, folder); !problem.empty()) return {{}, problem, {}};
  // The whole series is the folder's own: a given folder may hold another already.
  const bool folderHadSeries = givenFolder && name == kWholeSeriesName && isThere(folder / kPuzzleFileName);
  if (std::string problem = prepareFolder(folder, chosen->file); !problem.empty()) return {{}, problem, {}};
  if (folderHadSeries) return {folder, {}, titleOfSeriesFile(folder / kPuzzleFileName, shipped)};
  return {folder, {}, name == kWholeSeriesName ? std::string() : chosen->title};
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

std::string prepareFolder(const fs::path& folder, const fs::path& series) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return "cannot make the folder " + folder.string() + ": " + error.message();
  if (!isThere(folder / kPuzzleFileName)) {
    bool ok = false;
    const std::string bytes = readWhole(series, ok);
    if (!ok) return "cannot read the shipped series " + series.string();
    if (std::string problem = createMissing(folder / kPuzzleFileName, bytes); !problem.empty())
      return problem;
  }
  if (std::string problem = createMissing(folder / kMovesRecordFileName, kFirstMovesRecord);
      !problem.empty()) {
    return problem;
  }
  return createMissing(folder / kSpeedRecordFileName, kFirstSpeedRecord);
}

PlayFolder findPlayFolder(const FolderRequest& request) {
  fs::path folder;
  if (request.givenFolder) {
    folder = request.currentDirectory / *request.givenFolder;
  } else if (!request.series && isThere(request.currentDirectory / kPuzzleFileName)) {
    // A series of one's own, as a teacher gives it out: played where it lies.
    return {request.currentDirectory,
            {},
            titleOfSeriesFile(request.currentDirectory / kPuzzleFileName, request.shipped)};
  } else if (const auto data = dataFolder(request.environment)) {
    folder = *data;
  } else {
    return {{},
            "cannot tell where to keep the game: HOME is not an absolute folder. Set HOME, or start "
            "the game with --folder DIR.",
            {}};
  }
  folder = folder.lexically_normal();
  if (request.series)
    return chosenSeriesFolder(folder, *request.series, request.shipped, request.givenFolder.has_value());
  if (std::string problem = foreignLinkOnTheWay(folder); !problem.empty()) return {{}, problem, {}};
  fs::path series;
  const bool ownSeries = request.givenFolder && isThere(folder / kPuzzleFileName);
  if (!isThere(folder / kPuzzleFileName)) {
    for (const fs::path& place : request.seriesPlaces) {
      std::error_code error;
      if (fs::is_regular_file(place, error)) {
        series = place;
        break;
      }
    }
    if (series.empty()) return {{}, noSeriesProblem(folder, request.seriesPlaces), {}};
  }
  if (std::string problem = prepareFolder(folder, series); !problem.empty()) return {{}, problem, {}};
  // The series a player's folder already holds is named by what it is; one put
  // there now, as in the data folder, is the shipped whole series.
  return {
      folder, {}, ownSeries ? titleOfSeriesFile(folder / kPuzzleFileName, request.shipped) : std::string()};
}

}  // namespace zorvana::playfolder
