#pragma once
// The puzzle file of 26-byte records and the choice of the next puzzle, with no repeat
// until every record of the file has been played once.
#include <cstdint>

#include "game/game.h"

namespace zorvana {

inline constexpr int kPuzzleRecordLength = 26;
// The count and the history are 16-bit: the history holds puzzleCount + 2 entries.
inline constexpr std::int64_t kMostPuzzles = 32766;

// The number of puzzles the game counts in a file of this length: the length over 26,
// rounded to the nearest whole number, a half to the even one. Not clamped.
std::int64_t countPuzzles(std::int64_t lengthInBytes);

void openPuzzleFile(Game& game);
void choosePuzzle(Game& game);

}  // namespace zorvana
