#include "game/game_flow.h"

#include "clock/game_clock.h"
#include "console/keys.h"
#include "game/error_handler.h"
#include "game/play_loop.h"
#include "info/instructions.h"
#include "info/title_screen.h"
#include "peek/peek_window.h"
#include "puzzle/board.h"
#include "puzzle/moves.h"
#include "puzzle/puzzle_file.h"
#include "records/record_files.h"
#include "screen/frame.h"
#include "screen/side_panels.h"

namespace zorvana {
namespace {

void closeQuietly(RecordFile& file) {
  try {
    file.close();
  } catch (const ConsoleFailure&) {
    // Ending anyway: nothing more can be done for a file that will not close.
  }
}

void closeFilesQuietly(Game& game) {
  game.console.setFailureHandler(nullptr);
  closeQuietly(game.files.speedRecords);
  closeQuietly(game.files.movesRecords);
  closeQuietly(game.files.puzzles);
}

void resetForPuzzle(GameState& s) {
  s.sweepBase = 600;
  s.clockSeconds = 0;
  s.clockMinutes = 0;
  s.clockBase = 0.0F;
  s.clockCarry = 0;
  s.clockStarted = 0;
  s.clockWrapped = 0;
  s.clockText.clear();
  s.secondsText.clear();
  s.minutesText.clear();
  s.peekCount = 0;
  s.movesMade = 0;
  s.frameOnly = 0;
  s.flashDone15 = 0;
  s.flashDone30 = 0;
  s.flashDone45 = 0;
  s.flashDone0 = 0;
  const bool noiseIsOff = s.noiseOff == -1;
  s.noiseIndicatorColor = noiseIsOff ? 12 : 10;
  s.noiseIndicatorText = noiseIsOff ? "OFF" : "ON ";
  const bool flashIsOff = s.frameFlashOff == -1;
  s.flashIndicatorColor = flashIsOff ? 12 : 10;
  s.flashIndicatorText = flashIsOff ? "OFF" : "ON ";
}

}  // namespace

int runGame(Console& console) {
  Game game(console);
  return runGame(game);
}

int runGame(Game& game) {
  try {
    try {
      startGame(game);
      runPuzzleCycle(game);
    } catch (const ConsoleFailure& failure) {
      // A console operation that failed outside the guarded file operations: once the
      // handler is in force it ends the game as any failure does that cannot be retried.
      if (!game.console.hasFailureHandler()) throw;
      game.console.noteFailure(failure);
      handleRunError(game, FailureKind::Other);  // ends the program
    }
    return kUndefinedErrorStatus;
  } catch (const ProgramEnd& end) {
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
  c.hideKeyLabels();
  game.state = GameState{};
  openRecordFiles(game);
  openPuzzleFile(game);
  showTitleScreen(game);
}

void runPuzzleCycle(Game& game) {
  for (;;) {
    try {
      preparePuzzle(game);
      waitForStartKey(game);
      revealBoard(game);
      showBoardStrip(game);
      playLoop(game);
    } catch (const NextPuzzle&) {
      // Enter on the win screen: the next turn starts from the top.
    }
  }
}

void preparePuzzle(Game& game) {
  Console& c = game.console;
  resetForPuzzle(game.state);
  c.selectPages(0, 0);
  c.clearPage();
  if (!c.hasFailureHandler()) {
    c.setFailureHandler([&game](FailureKind kind) { handleRunError(game, kind); });
  }
  c.clearPage();
  c.hideKeyLabels();
  c.setTextWidth(40);
  c.seedRandom(c.secondsSinceMidnight());
  c.clearPage();
  c.hideKeyLabels();
  c.setTextWidth(40);
  renderInstructionPages(game);
  c.selectPages(0, 0);
  c.setColors(7, 0);
  c.clearPage();
  c.hideKeyLabels();
  c.setCursorVisible(false);
  c.setTextWidth(40);
  c.setColors(1, 0);
  preparePeekPage(game);
  drawPlayFrame(game);
  c.setColors(0, 2);
  c.moveCursor(16, 11);
  c.setColors(20);
  c.writeLine("  scrambling word  ");
  c.setColors(2, 0);
  drawKeyLegend(game);
  choosePuzzle(game);
  scrambleBoard(game);
}

void waitForStartKey(Game& game) {
  Console& c = game.console;
  c.setColors(2, 0);
  c.playTone(5000, 8);
  c.moveCursor(16, 11);
  c.writeText(" Type ");
  c.setColors(30);
  c.writeText("<F7>");
  c.setColors(2, 0);
  c.writeText(" to start ");
  for (;;) {
    std::string key;
    do {
      key = c.pollKey();
    } while (key.empty());
    c.flushTypeAhead();
    // F7 (NUL and 65) and a capital A both end in code 65.
    if (static_cast<unsigned char>(key.back()) == keys::scan::kF7) break;
    c.beep();
  }
  c.seedRandom(c.secondsSinceMidnight());
}

void closeGameFiles(Game& game) {
  game.files.puzzles.close();
  game.files.speedRecords.close();
  game.files.movesRecords.close();
}

void endProgram(Game& game, int exitStatus) {
  closeFilesQuietly(game);
  throw ProgramEnd(exitStatus);
}

}  // namespace zorvana
