// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/board_solver.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <stdexcept>

#include "console/keys.h"
#include "puzzle/board.h"
#include "support/known_board.h"

namespace zorvana::testing {
namespace {

// Each arrow and the way it makes the tile beside the blank travel.
constexpr std::pair<Key, Direction> kArrows[] = {{Key::Down, Direction::Down},
                                                 {Key::Up, Direction::Up},
                                                 {Key::Right, Direction::Right},
                                                 {Key::Left, Direction::Left}};

}  // namespace

// A breadth-first search: boards are taken in order of their distance from the start, so the first
// solved one gives a shortest list of keys.
std::vector<Key> solvingKeys(const std::string& tiles, const std::string& answer) {
  const std::string goal = answer.substr(0, 5) + static_cast<char>(kBlankTile);
  // Boards by their tiles and blank (some boards hold more than one blank tile):
  // where each came from and by which arrow.
  const auto keyOf = [](const Board& board) { return board.tiles() + std::to_string(board.blankCell()); };
  const Board start(goal, tiles);
  // Serves both as the record of boards already seen and as the way back. The start has no arrow,
  // which is what ends the walk back along the path.
  std::map<std::string, std::pair<std::string, std::optional<Key>>> cameFrom{
      {keyOf(start), {"", std::nullopt}}};
  std::deque<Board> open{start};
  while (!open.empty()) {
    const Board board = open.front();
    open.pop_front();
    if (board.solved()) {
      std::vector<Key> path;
      for (std::string at = keyOf(board); cameFrom.at(at).second; at = cameFrom.at(at).first) {
        path.push_back(*cameFrom.at(at).second);
      }
      // The walk went from the solved board to the start, so the keys were collected last one
      // first.
      std::reverse(path.begin(), path.end());
      return path;
    }
    for (const auto& [key, direction] : kArrows) {
      Board next = board;
      if (next.slide(direction) == SlideOutcome::Refused) continue;
      // emplace does nothing for a board already known, so the earliest and shortest way to it
      // stays and the search must end.
      if (cameFrom.emplace(keyOf(next), std::pair{keyOf(board), std::optional<Key>{key}}).second)
        open.push_back(next);
    }
  }
  throw std::runtime_error("this board cannot reach its answer");
}

std::vector<Key> solvingKeys(const TextScreen& screen, const std::string& answer) {
  return solvingKeys(tilesOnScreen(screen), answer);
}

// The script runs on a game of its own, so the caller's game is untouched and has to be given the
// same script and start time.
std::vector<Key> keysToSolveAfter(const GameScript& script, double startTimeOfDay_s) {
  ScriptedGame probe(startTimeOfDay_s);
  script(probe);
  probe.run();
  if (!probe.scriptEnded) throw std::runtime_error("the game ended before play began");
  return solvingKeys(probe.screen(), probe.answer());
}

}  // namespace zorvana::testing
