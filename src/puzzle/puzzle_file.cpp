#include "puzzle/puzzle_file.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "console/cp437.h"

namespace zorvana {

std::int64_t countPuzzles(std::int64_t lengthInBytes) {
  // nearbyint rounds a half to the even neighbour in the default rounding mode.
  return static_cast<std::int64_t>(std::nearbyint(static_cast<double>(lengthInBytes) / 26.0));
}

void openPuzzleFile(Game& game) {
  GameState& s = game.state;
  RecordFile& file = game.files.puzzles;
  // Only read: a puzzle file the player may not write is played all the same.
  file.open(game.console, kPuzzleFileName, kPuzzleRecordLength, FileAccess::ReadOnly);
  const std::int64_t count = countPuzzles(file.lengthInBytes());
  if (count < 1) {
    throw StartupError(std::string(kPuzzleFileName) + " holds no puzzles: it needs at least one record of " +
                       std::to_string(kPuzzleRecordLength) + " bytes");
  }
  if (count > kMostPuzzles) {
    throw StartupError(std::string(kPuzzleFileName) + " holds " + std::to_string(count) +
                       " puzzles; the game can hold at most " + std::to_string(kMostPuzzles));
  }
  s.puzzleCount = static_cast<std::int16_t>(count);
  s.usedPuzzles.assign(static_cast<std::size_t>(count) + 2, 0);
  s.usedCount = 0;
}

void choosePuzzle(Game& game) {
  Console& c = game.console;
  GameState& s = game.state;
  for (;;) {
    c.seedRandom(c.secondsSinceMidnight());
    s.puzzleNumber = static_cast<std::int16_t>(std::floor(c.randomFraction() * s.puzzleCount) + 1);
    bool repeat = false;
    for (int i = 1; i <= s.usedCount; ++i) {
      if (s.usedPuzzles[static_cast<std::size_t>(i)] == s.puzzleNumber) {
        repeat = true;
        break;
      }
    }
    if (!repeat) break;
  }
  ++s.usedCount;
  if (s.usedCount == s.puzzleCount) {
    // The cycle is complete; the record just accepted may open the next one.
    s.usedCount = 0;
    std::fill(s.usedPuzzles.begin() + 1, s.usedPuzzles.begin() + 1 + s.puzzleCount, std::int16_t{0});
  } else {
    s.usedPuzzles[static_cast<std::size_t>(s.usedCount)] = s.puzzleNumber;
  }
  const auto record = game.files.puzzles.readRecord(s.puzzleNumber);
  s.wordField.assign(record.begin(), record.begin() + 5);
  s.wordField.push_back(static_cast<char>(cp437::kFullBlock));
  s.clueField.assign(record.begin() + 6, record.end());
}

}  // namespace zorvana
