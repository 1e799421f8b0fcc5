// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The page's lesson: each series' progress kept in the browser's storage, and each
// puzzle solved put on the page's list of words.
#include <string>
#include <vector>

#include "puzzle/puzzle_source.h"
#include "puzzle/solved_puzzles.h"

namespace zorvana::web {

// The puzzle numbers of a progress text ("3 1 7"), each once, or nothing at all when
// the text is not such a list for a series of `count` puzzles.
std::vector<std::int16_t> parseSolvedList(const std::string& text, std::int16_t count, bool& damaged);
std::string solvedListText(const std::vector<std::int16_t>& solved);

class PageProgress : public SolvedPuzzles {
 public:
  std::vector<std::int16_t> solvedBefore(const SeriesIdentity& series) override;
  void solved(const Puzzle& puzzle) override;

 private:
  SeriesIdentity series_;
  std::vector<std::int16_t> solved_;
};

}  // namespace zorvana::web
