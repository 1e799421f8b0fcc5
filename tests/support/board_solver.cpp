#include "support/board_solver.h"

#include <algorithm>
#include <deque>
#include <map>
#include <stdexcept>

#include "console/keys.h"
#include "puzzle/board.h"
#include "support/known_board.h"

namespace zorvana::testing {
namespace {

// An arrow moves the tile that lies beside the blank, on the side the arrow points
// away from, into the blank. `from` is that tile's offset from the blank.
struct Slide {
  const std::string* key;
  int from;
};

const Slide kSlides[] = {{&keys::kDown, -3}, {&keys::kUp, 3}, {&keys::kRight, -1}, {&keys::kLeft, 1}};

bool canSlide(int blank, int from) {
  const int tile = blank + from;
  if (tile < 0 || tile >= kTileCount) return false;
  return from == -3 || from == 3 || tile / 3 == blank / 3;  // sideways only within a row
}

}  // namespace

std::vector<std::string> solvingKeys(const std::string& tiles, const std::string& answer) {
  const std::string goal = answer.substr(0, 5) + static_cast<char>(kBlankTile);
  std::map<std::string, std::pair<std::string, const std::string*>> cameFrom{{tiles, {"", nullptr}}};
  std::deque<std::string> open{tiles};
  while (!open.empty()) {
    const std::string board = open.front();
    open.pop_front();
    if (board == goal) {
      std::vector<std::string> path;
      for (std::string at = board; cameFrom.at(at).second != nullptr; at = cameFrom.at(at).first) {
        path.push_back(*cameFrom.at(at).second);
      }
      std::reverse(path.begin(), path.end());
      return path;
    }
    const int blank = static_cast<int>(board.find(static_cast<char>(kBlankTile)));
    for (const Slide& slide : kSlides) {
      if (!canSlide(blank, slide.from)) continue;
      const int tile = blank + slide.from;
      std::string next = board;
      std::swap(next[static_cast<std::size_t>(blank)], next[static_cast<std::size_t>(tile)]);
      if (cameFrom.emplace(next, std::pair{board, slide.key}).second) open.push_back(next);
    }
  }
  throw std::runtime_error("this board cannot reach its answer");
}

std::vector<std::string> solvingKeys(const TextScreen& screen, const GameState& state) {
  std::string answer;
  for (int cell = 1; cell <= 5; ++cell) answer.push_back(static_cast<char>(state.answerCodes[cell]));
  return solvingKeys(tilesOnScreen(screen), answer);
}

std::vector<std::string> keysToSolveAfter(const GameScript& script, double startTimeOfDay_s) {
  ScriptedGame probe(startTimeOfDay_s);
  script(probe);
  probe.run();
  if (!probe.scriptEnded) throw std::runtime_error("the game ended before play began");
  return solvingKeys(probe.screen(), probe.state());
}

}  // namespace zorvana::testing
