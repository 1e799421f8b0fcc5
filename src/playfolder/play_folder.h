// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The folder a game is played in: the series of the current directory, a folder
// the player names, or the player's data folder, which the first start fills with
// the shipped series and records that a first win beats.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "playfolder/data_folder.h"
#include "playfolder/shipped_series.h"

namespace zorvana::playfolder {

// Where an installation keeps the shipped series, as this build was configured: the
// games' folder and the series' folder need not be neighbours (Debian keeps the
// games in /usr/games and their data in /usr/share/games).
struct SeriesLayout {
  std::filesystem::path fromProgramFolder;  // the series' folder, relative to the games'
  std::filesystem::path installedFolder;    // the series' folder, absolute
};

SeriesLayout thisBuildsSeriesLayout();

// Where the shipped series may be, in the order looked at: beside the program, as an
// installation lays it out, so that an installed tree may be moved as a whole; as
// the build tree lays it out (../share/zorvana-letter-box from the program's folder);
// then where this build installs it. Each place is given once.
std::vector<std::filesystem::path> installedSeriesPlaces(
    const std::filesystem::path& programFile, const SeriesLayout& layout = thisBuildsSeriesLayout());

// The program file of this process, or empty when the system does not say.
std::filesystem::path thisProgramFile();

struct PlayFolder {
  std::filesystem::path folder;  // empty when there is none
  std::string problem;           // for the player, when there is no folder
  // The series' title for the title screen; empty for the shipped whole series in
  // the data folder, which the game names as it always has.
  std::string seriesTitle;
};

struct FolderRequest {
  std::optional<std::string> givenFolder;  // --folder DIR
  std::filesystem::path currentDirectory;
  Environment environment;
  std::vector<std::filesystem::path> seriesPlaces;
  std::optional<std::string> series;  // --series NAME
  std::vector<ShippedSeries> shipped;
};

// Finds the folder and prepares it when it is the data folder or a given one. A
// folder that holds no series, with no shipped series to put there, is refused
// before anything is made. A shipped series asked for by name is played in
// series/NAME of the given folder or the data folder, so that it keeps records of
// its own; the whole series stays in the folder itself, as it always was.
PlayFolder findPlayFolder(const FolderRequest& request);

// Puts what is missing into `folder`: the series copied from `series`, and the two
// record files holding 999 moves and 59:59. Nothing there is replaced. Returns the
// problem, or the empty text.
std::string prepareFolder(const std::filesystem::path& folder, const std::filesystem::path& series);

}  // namespace zorvana::playfolder
