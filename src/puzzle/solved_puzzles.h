// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a player keeps of a series from one game to the next: the puzzles solved so
// far in the present round, so that a game started again deals the others first.
// The game tells it each puzzle solved; where it is kept is the front end's affair.
#include <cstdint>
#include <string>
#include <vector>

namespace zorvana {

struct Puzzle;

// A series as the game read it: the same bytes give the same key, whatever the
// file is called or wherever it lies.
struct SeriesIdentity {
  std::string key;
  std::int16_t count = 0;
};

class SolvedPuzzles {
 public:
  SolvedPuzzles() = default;
  virtual ~SolvedPuzzles() = default;
  SolvedPuzzles(const SolvedPuzzles&) = delete;
  SolvedPuzzles& operator=(const SolvedPuzzles&) = delete;

  // The puzzles of this series, by number, solved in earlier games of the present
  // round; asked once, when the series has been opened.
  virtual std::vector<std::int16_t> solvedBefore(const SeriesIdentity& series) = 0;
  // A puzzle of it has just been solved.
  virtual void solved(const Puzzle& puzzle) = 0;
};

}  // namespace zorvana
