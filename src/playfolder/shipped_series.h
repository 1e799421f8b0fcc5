// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The series that ship with the game, as an installation lays them out: the whole
// series as tk5vorn.rnd, and each series by level or topic as series/NAME.rnd, named
// with its title in series/index.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvana::playfolder {

// The series the game plays when none is asked for.
inline constexpr std::string_view kWholeSeriesName = "whole";

struct ShippedSeries {
  std::string name;              // as --series takes it
  std::string title;             // the title line of its text
  std::filesystem::path file;    // its puzzle file
  std::int64_t puzzleCount = 0;  // 0 when the file is not there
};

// The series of the index in the folder of the first of `seriesPlaces` (the places
// of the whole series' puzzle file) that has one, in its order; just the whole
// series when no index is found but the whole series is.
std::vector<ShippedSeries> shippedSeries(const std::vector<std::filesystem::path>& seriesPlaces);

// The one called `name`, or none.
std::optional<ShippedSeries> shippedSeriesNamed(const std::vector<ShippedSeries>& all, std::string_view name);

// What --list-series prints: a line for each series, its name, count and title.
std::string seriesListText(const std::vector<ShippedSeries>& all);

// The title the game shows for the puzzle file `file`: that of the shipped series
// whose puzzles it holds, byte for byte, else its folder's and its own name.
std::string titleOfSeriesFile(const std::filesystem::path& file, const std::vector<ShippedSeries>& all);

}  // namespace zorvana::playfolder
