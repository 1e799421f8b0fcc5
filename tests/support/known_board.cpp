#include "support/known_board.h"

#include "console/cp437.h"
#include "game/game_flow.h"
#include "puzzle/board.h"
#include "shared/layout.h"

namespace zorvana::testing {

Play revealKnownBoard(Game& game, const std::string& answer, const std::string& tiles,
                      const std::string& clue) {
  Console& c = game.console;
  c.setTextWidth(40);
  c.setCursorVisible(false);
  c.setColors(2, 0);
  Play play{Board(answer + static_cast<char>(cp437::kFullBlock), tiles), clue, 0};
  startPlay(game, play);
  return play;
}

void revealKnownBoard(ScriptedGame& g, const std::string& answer, const std::string& tiles,
                      const std::string& clue) {
  // The files open as in a game, so that keys which read or write them work.
  if (!g.files.exists(kPuzzleFileName)) g.withPuzzles({{answer, clue}});
  if (!g.files.exists(kMovesRecordFileName) || !g.files.exists(kSpeedRecordFileName)) g.withRecords();
  g.game.records.open(g.console);
  g.game.puzzles.open(g.console);
  g.play.emplace(revealKnownBoard(g.game, answer, tiles, clue));
}

std::optional<int> playFromHere(Game& game, Play& play) {
  try {
    if (playPuzzle(game, play) == PuzzleEnd::Quit) return 0;
  } catch (const ProgramEnd& end) {
    return end.exitStatus();
  } catch (const ScriptEnded&) {
  }
  return std::nullopt;
}

void playFromHere(ScriptedGame& g) {
  try {
    if (playPuzzle(g.game, *g.play) == PuzzleEnd::Quit) g.exitStatus = 0;
  } catch (const ProgramEnd& end) {
    g.exitStatus = end.exitStatus();
  } catch (const ScriptEnded&) {
    g.scriptEnded = true;
  }
}

Board board(const std::string& tilesUtf8, const std::string& answer) {
  return {answer + static_cast<char>(cp437::kFullBlock), cp437::fromUtf8(tilesUtf8)};
}

std::string tilesOnScreen(const TextScreen& screen) {
  std::string tiles;
  for (int cell = 1; cell <= kTileCount; ++cell) {
    const ScreenCell& at = layout::kTileCells[static_cast<std::size_t>(cell)];
    tiles.push_back(static_cast<char>(screen.cell(0, at.row, at.column).code));
  }
  return tiles;
}

}  // namespace zorvana::testing
