// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The puzzle file: records of 26 bytes, five letters, a sixth byte and a clue of 20.
// Plain functions over bytes, so that the puzzle tool needs nothing of the game.
#include <cstdint>
#include <span>
#include <string>

#include "console/game_file_names.h"

namespace zorvana {

inline constexpr int kPuzzleRecordLength = 26;
inline constexpr int kWordLength = 5;
inline constexpr int kClueLength = 20;
// The count and the history of the puzzles played are 16-bit: the history holds the count + 2 entries.
inline constexpr std::int64_t kMostPuzzles = 32766;

// The number of puzzles the game counts in a file of this length: the length over 26,
// rounded to the nearest whole number, a half to the even one. Not clamped.
std::int64_t countPuzzles(std::int64_t lengthInBytes);

struct PuzzleRecord {
  std::string word;  // the five letters as they are in the file
  std::string clue;  // the 20 bytes of the clue, blanks and all
};

// One record as read (bytes the file does not hold read as 0).
PuzzleRecord parsePuzzleRecord(std::span<const std::uint8_t> record);

}  // namespace zorvana
