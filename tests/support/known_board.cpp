#include "support/known_board.h"

#include "console/cp437.h"
#include "game/play_loop.h"
#include "puzzle/board.h"
#include "puzzle/moves.h"
#include "puzzle/puzzle_file.h"
#include "records/record_files.h"

namespace zorvana::testing {

void revealKnownBoard(Game& game, const std::string& answer, const std::string& tiles,
                      const std::string& clue) {
  Console& c = game.console;
  c.setTextWidth(40);
  c.setCursorVisible(false);
  c.setColors(2, 0);
  GameState& s = game.state;
  s.boxTop = 8;  // where the scramble leaves the box
  s.boxLeft = 17;
  s.wordField = answer + static_cast<char>(cp437::kFullBlock);
  s.scrambledWord = tiles;
  s.clueField = clue;
  revealBoard(game);
  showBoardStrip(game);
}

void revealKnownBoard(ScriptedGame& g, const std::string& answer, const std::string& tiles,
                      const std::string& clue) {
  // The files open as in a game, so that keys which read or write them work.
  if (!g.files.exists(kPuzzleFileName)) g.withPuzzles({{answer, clue}});
  if (!g.files.exists(kMovesRecordFileName) || !g.files.exists(kSpeedRecordFileName)) g.withRecords();
  openRecordFiles(g.game);
  openPuzzleFile(g.game);
  revealKnownBoard(g.game, answer, tiles, clue);
}

std::optional<int> playFromHere(Game& game) {
  try {
    playLoop(game);
  } catch (const ProgramEnd& end) {
    return end.exitStatus();
  } catch (const ScriptEnded&) {
  }
  return std::nullopt;
}

void playFromHere(ScriptedGame& g) {
  g.exitStatus = playFromHere(g.game);
  g.scriptEnded = !g.exitStatus.has_value();
}

std::string tilesOnScreen(const TextScreen& screen) {
  std::string tiles;
  for (int cell = 1; cell <= kTileCount; ++cell) {
    tiles.push_back(static_cast<char>(screen.cell(0, kTileCells[cell].row, kTileCells[cell].column).code));
  }
  return tiles;
}

}  // namespace zorvana::testing
