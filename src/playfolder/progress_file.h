// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A player's progress through one series: the puzzles solved in the present round,
// kept in a small text file of the player's own data folder, named by the series'
// key, so that a series moved, renamed or shared by a class keeps its pupil's
// progress, and two series never share one.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zorvana::playfolder {

// What a load or a save says to the player; empty when all went well.
struct ProgressNote {
  std::vector<std::int16_t> solved;  // by number, ascending, each once
  std::string warning;
};

// The progress folder of a data folder.
std::filesystem::path progressFolder(const std::filesystem::path& dataFolder);

// The text of a progress file, and back: anything that is not exactly such a text,
// or that names another series or a puzzle it cannot hold, is damaged.
std::string progressText(const std::string& seriesKey, const std::vector<std::int16_t>& solved);
bool parseProgress(const std::string& text, const std::string& seriesKey, std::int16_t count,
                   std::vector<std::int16_t>& solved);

// The puzzles solved of the series `seriesKey` of `count` puzzles. A missing file is
// no progress; a damaged one, another user's, a link or anything but a file of one
// name is ignored with a warning.
ProgressNote loadProgress(const std::filesystem::path& folder, const std::string& seriesKey,
                          std::int16_t count);

// Adds `number` to the series' progress as the file holds it now (another game of
// the same player may have added its own), in place and under the file's lock; a
// round solved to its end starts afresh. Makes the folder when it is missing.
ProgressNote addSolved(const std::filesystem::path& folder, const std::string& seriesKey, std::int16_t count,
                       std::int16_t number);

}  // namespace zorvana::playfolder
