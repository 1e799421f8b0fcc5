// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/game_flow.h"

#include "game/error_handler.h"
#include "game/play_loop.h"
#include "game/puzzle_start.h"
#include "game/win_sequence.h"
#include "info/title_screen.h"

namespace zorvana {
namespace {

void closeQuietly(auto&& close) {
  try {
    close();
  } catch (const ConsoleFailure&) {
    // Ending anyway: nothing more can be done for a file that will not close.
  }
}

}  // namespace

void closeFilesQuietly(Game& game) {
  game.console.setFailureHandler(nullptr);
  closeQuietly([&] { game.records.closeSpeedFile(); });
  closeQuietly([&] { game.records.closeMovesFile(); });
  closeQuietly([&] { game.puzzles.close(); });
}

int runGame(Console& console) {
  Game game(console);
  return runGame(game);
}

int runGame(Game& game) {
  try {
    try {
      startGame(game);
      runPuzzleCycle(game);
      // The page that the game cleared on its way out is the last the player sees.
      game.console.showPage();
      return 0;
    } catch (const ConsoleFailure& failure) {
      // A console operation that failed outside the guarded file operations: once the
      // handler is in force it ends the game as any failure does that cannot be retried.
      if (!game.console.hasFailureHandler()) throw;
      game.console.noteFailure(failure);
      handleRunError(game, FailureKind::Other);  // ends the program
    }
    return kUndefinedErrorStatus;
  } catch (const ProgramEnd& end) {
    game.console.showPage();
    return end.exitStatus();
  } catch (...) {
    closeFilesQuietly(game);
    throw;
  }
}

void startGame(Game& game) {
  Console& c = game.console;
  c.setTextWidth(80);
  c.clearPage();
  game.records.open(c);
  game.puzzles.open(c, game.plan);
  showTitleScreen(c, game.seriesTitle);
}

void runPuzzleCycle(Game& game) {
  for (;;) {
    Play inPlay = preparePuzzle(game);
    waitForStartKey(game);
    startPlay(game, inPlay);
    if (playPuzzle(game, inPlay) == PuzzleEnd::Quit) return;
  }
}

PuzzleEnd playPuzzle(Game& game, Play& inPlay) {
  if (playLoop(game, inPlay) == PlayEnd::Quit) {
    game.console.clearPage();
    closeFilesQuietly(game);
    return PuzzleEnd::Quit;
  }
  // Kept at once: a game can be ended at any moment of its celebration.
  if (game.plan.progress != nullptr) game.plan.progress->solved(game.puzzles.current());
  const Result result{inPlay.score, game.clock.text(), game.clock.wrapped()};
  return runWinSequence(game, result) == WinChoice::Quit ? PuzzleEnd::Quit : PuzzleEnd::NextPuzzle;
}

void closeGameFiles(Game& game) {
  game.puzzles.close();
  game.records.closeSpeedFile();
  game.records.closeMovesFile();
}

void endProgram(Game& game, int exitStatus) {
  closeFilesQuietly(game);
  throw ProgramEnd(exitStatus);
}

}  // namespace zorvana
