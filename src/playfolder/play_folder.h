// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The folder a game is played in: the series of the current directory, a folder
// the player names, or the player's data folder, which the first start fills with
// the shipped series and records that a first win beats.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/descriptor.h"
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
  std::filesystem::path folder;  // as the player knows it; empty when there is none
  std::string problem;           // for the player, when there is no folder
  // The folder itself, reached once by its path: the game plays there by this
  // descriptor (fchdir), never by looking the path up again.
  host::Descriptor descriptor;
  // The series' title for the title screen; empty for the shipped whole series in
  // the data folder, which the game names as it always has.
  std::string seriesTitle;
};

struct FolderRequest {
  std::optional<std::string> givenFolder;  // --folder DIR, relative to the current directory
  std::filesystem::path currentDirectory;  // as the player knows it
  // The current directory itself; when not given, it is reached by currentDirectory.
  host::Descriptor currentFolder;
  Environment environment;
  std::vector<std::filesystem::path> seriesPlaces;
  std::optional<std::string> series;  // --series NAME
  std::vector<ShippedSeries> shipped;
};

// Finds the folder: a given one, else the current directory when it holds a series,
// else the data folder. Every game file already there is judged as the game opens
// it, and a start is refused with every file that cannot be used named at once,
// before anything is made; so is a folder that holds no series, with no shipped
// series to put there. Then what is missing is made: the folders on the way, the
// series (copied from the shipped one) and the record files that a first win beats.
// Nothing there is replaced. A shipped series asked for by name is played in
// series/NAME of the given folder or the data folder, so that it keeps records of
// its own; the whole series stays in the folder itself, as it always was.
PlayFolder findPlayFolder(const FolderRequest& request);

}  // namespace zorvana::playfolder
