// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The puzzles of the puzzle file, chosen at random (or in the file's order) with no
// repeat until every record of the file has been played once, those a player solved
// in earlier games of the round counted as played.
#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/record_file.h"
#include "puzzle/choice_plan.h"
#include "puzzle/solved_puzzles.h"

namespace zorvana {

struct Puzzle {
  std::int16_t number = 0;  // the record it was read from, counted from 1
  std::string answer;       // six codes: the five letters and the blank tile
  std::string clue;         // the 20 bytes of the record's clue
};

class PuzzleSource {
 public:
  // Opens the file and counts its puzzles; a file of none, or of more than the game
  // can hold, is a StartupError. With a plan that keeps progress, the puzzles solved
  // before in this round are played already.
  void open(Console& console, const ChoicePlan& plan = {});
  // Draws the next puzzle and reads its record. It never waits: when every draw the
  // clock's present tick can give has been played this round, the draw is that of the
  // first tick to come that gives one not yet played, as redrawing until then would.
  Puzzle choose(Console& console);
  void close() { file_.close(); }
  [[nodiscard]] std::int16_t count() const { return count_; }
  // The puzzle drawn last.
  [[nodiscard]] const Puzzle& current() const { return current_; }

 private:
  std::int16_t drawUnplayed(Console& console);
  [[nodiscard]] std::int16_t firstUnplayed() const;
  SeriesIdentity readIdentity();
  void markSolvedBefore(const std::vector<std::int16_t>& numbers);
  [[nodiscard]] bool isPlayed(std::int16_t number) const {
    return played_[static_cast<std::size_t>(number - 1)] != 0;
  }

  RecordFile file_;
  ChoiceOrder order_ = ChoiceOrder::Random;
  std::int16_t count_ = 0;
  std::vector<std::uint8_t> played_;  // puzzle n at n - 1: 1 once played this round
  int playedCount_ = 0;
  Puzzle current_;
};

}  // namespace zorvana
