// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/known_board.h"

#include "console/cp437.h"
#include "console/keys.h"
#include "game/game_flow.h"
#include "puzzle/board.h"
#include "shared/layout.h"

namespace zorvana::testing {

// Puts a chosen board into a game that was started the usual way, then runs the real play loop on
// it and reads the tiles back from the screen. The reveal must come before the play, and both
// exist for a ScriptedGame and for a game the test built itself.
Board board(const std::string& tilesUtf8, const std::string& answer) {
  return {answer + static_cast<char>(cp437::kFullBlock), cp437::fromUtf8(tilesUtf8)};
}

Play revealKnownBoard(Game& game, HeadlessBackend& backend, MemoryFileStore& files, const Board& board,
                      const std::string& clue) {
  // The files must be there before they are opened below. The five letters leave out the blank
  // that ends an answer: "HOLAS█" is stored as "HOLAS".
  if (!files.exists(kPuzzleFileName)) putPuzzles(files, {{board.answer().substr(0, 5), clue}});
  if (!files.exists(kMovesRecordFileName) || !files.exists(kSpeedRecordFileName)) putRecords(files);
  // The start of a game past its title screen, and of its first puzzle.
  game.records.open(game.console);
  game.puzzles.open(game.console);
  Play play = preparePuzzle(game);
  // Queued before the wait, because waiting on an empty script throws ScriptEnded.
  backend.press(Key::F7);
  waitForStartKey(game);
  // Swapped in after the scramble and before startPlay, so that play starts from the chosen tiles.
  play.board = board;
  play.clue = clue;
  startPlay(game, play);
  return play;
}

void revealKnownBoard(ScriptedGame& g, const Board& board, const std::string& clue) {
  g.play.emplace(revealKnownBoard(g.game, g.backend, g.files, board, clue));
}

std::optional<int> playFromHere(Game& game, Play& play) {
  try {
    if (playPuzzle(game, play) == PuzzleEnd::Quit) return 0;
  } catch (const ProgramEnd& end) {
    return end.exitStatus();
  } catch (const ScriptEnded&) {
  }
  // Reached when the script ran out and also when the puzzle ended in any way other than Quit.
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

std::string tilesOnScreen(const TextScreen& screen) {
  std::string tiles;
  for (int cell = 1; cell <= kTileCount; ++cell) {
    const ScreenCell& at = layout::kTileCells[static_cast<std::size_t>(cell)];
    tiles.push_back(static_cast<char>(screen.cell(0, at.row, at.column).code));
  }
  return tiles;
}

std::string boardShown(const TextScreen& screen) {
  return cp437::toUtf8(tilesOnScreen(screen));
}

}  // namespace zorvana::testing
