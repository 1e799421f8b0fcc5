#include "puzzle/puzzle_source.h"

#include <algorithm>
#include <cmath>

#include "console/cp437.h"
#include "puzzle_file/puzzle_format.h"
#include "shared/startup_error.h"

namespace zorvana {

void PuzzleSource::open(Console& console) {
  // Only read: a puzzle file the player may not write is played all the same.
  file_.open(console, kPuzzleFileName, kPuzzleRecordLength, FileAccess::ReadOnly);
  const std::int64_t count = countPuzzles(file_.lengthInBytes());
  if (count < 1) {
    throw StartupError(std::string(kPuzzleFileName) + " holds no puzzles: it needs at least one record of " +
                       std::to_string(kPuzzleRecordLength) + " bytes");
  }
  if (count > kMostPuzzles) {
    throw StartupError(std::string(kPuzzleFileName) + " holds " + std::to_string(count) +
                       " puzzles; the game can hold at most " + std::to_string(kMostPuzzles));
  }
  count_ = static_cast<std::int16_t>(count);
  played_.clear();
}

Puzzle PuzzleSource::choose(Console& console) {
  std::int16_t number = 0;
  do {
    console.seedRandom(console.secondsSinceMidnight());
    number = static_cast<std::int16_t>(std::floor(console.randomFraction() * count_) + 1);
  } while (std::find(played_.begin(), played_.end(), number) != played_.end());
  played_.push_back(number);
  // The round is complete; the puzzle just drawn may open the next one.
  if (static_cast<int>(played_.size()) == count_) played_.clear();
  const PuzzleRecord record = parsePuzzleRecord(file_.readRecord(number));
  current_ = {number, record.word + static_cast<char>(cp437::kFullBlock), record.clue};
  return current_;
}

}  // namespace zorvana
