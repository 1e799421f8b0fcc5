#include "records/win_sequence.h"

#include <string>

#include "console/keys.h"
#include "console/outside_end.h"
#include "game/game_flow.h"
#include "game/saved_cursor.h"
#include "records/record_files.h"
#include "records/win_messages.h"
#include "screen/frame.h"

namespace zorvana {
namespace {

// Blinking blue, green, cyan, red, magenta, brown, light blue, light green: one
// rising sweep after each.
constexpr int kSweepColors[] = {17, 18, 19, 20, 21, 22, 25, 26};
constexpr int kClosingColor = 30;  // blinking yellow, held through the closing sweep

constexpr int kSweepTones = 16;
constexpr int kSweepStep_hz = 40;
constexpr int kSweepRise_hz = 100;         // from one sweep's first pitch to the next one's
constexpr double kSweepHzPerTick = 900.0;  // a higher sweep plays longer tones

constexpr int kClosingLow_hz = 360;
constexpr int kClosingHigh_hz = 1510;
constexpr int kClosingStep_hz = 10;

constexpr int kTallCursorStart = 2;
constexpr int kTallCursorStop = 10;

void drawGridIn(Game& game, int color) {
  GameState& s = game.state;
  s.frameDrawMode = 2;
  game.console.setColors(color);
  s.boxTop = 8;
  s.boxLeft = 17;
  drawTileGrid(game);
}

// Up and back down again; the top pitch sounds twice at the turn.
void playClosingSweep(Console& c) {
  for (int f = kClosingLow_hz; f <= kClosingHigh_hz; f += kClosingStep_hz) c.playTone(f, 1);
  for (int f = kClosingHigh_hz; f >= kClosingLow_hz; f -= kClosingStep_hz) c.playTone(f, 1);
}

void celebrate(Game& game) {
  for (const int color : kSweepColors) {
    drawGridIn(game, color);
    playRisingSweep(game);
  }
  drawGridIn(game, kClosingColor);
  playClosingSweep(game.console);
}

void showPrompt(Console& c) {
  c.moveCursor(22, 14);
  c.setColors(14);
  c.writeLine("Esc to QUIT");
  c.moveCursor(23, 7);
  c.writeText("RETURN key to PLAY AGAIN ");
  c.setCursorVisible(true, kTallCursorStart, kTallCursorStop);
}

[[noreturn]] void quitGame(Game& game) {
  Console& c = game.console;
  c.clearPage();
  saveRecords(game);
  closeGameFiles(game);
  c.clearPage();
  throw ProgramEnd(0);
}

[[noreturn]] void playAgain(Game& game) {
  game.console.clearPage();
  saveRecords(game);
  game.state.playAgain = 1;
  throw NextPuzzle{};
}

// The program is ended from outside (an interrupt, a closed terminal) after a win:
// the records it beat are written as Esc would write them, before the end goes on.
// Writing a file needs no terminal; nothing is asked of the player now, so a failure
// is only let go.
void saveRecordsOnTheWayOut(Game& game) {
  game.console.setFailureHandler(nullptr);
  try {
    saveRecords(game);
  } catch (const ConsoleFailure&) {
    // The old records stay; the end that is under way is what the player sees.
  }
}

[[noreturn]] void celebrateAndAsk(Game& game) {
  Console& c = game.console;
  GameState& s = game.state;
  if (s.noiseOff != 0) {
    c.beep();
    c.clearPage();
  } else {
    celebrate(game);
    c.selectPages(0, 0);
    c.setColors(7, 0);
    c.clearPage();
  }
  // The outcome is judged on the values saveRecords will compare, so the message
  // and the record files always agree.
  drawWinMessage(game, recordOutcome(s));
  showPrompt(c);
  for (;;) {
    s.keyText = c.nextKey();
    c.setCursorVisible(false);
    if (s.keyText == keys::kEsc) quitGame(game);
    c.flushTypeAhead();
    if (s.keyText == keys::kEnter) playAgain(game);
    c.beep();
    c.setCursorVisible(true);
  }
}

}  // namespace

void runWinSequence(Game& game) {
  try {
    celebrateAndAsk(game);
  } catch (const OutsideEnd&) {
    saveRecordsOnTheWayOut(game);
    throw;
  }
}

void playRisingSweep(Game& game) {
  GameState& s = game.state;
  const double ticks = s.sweepBase / kSweepHzPerTick;
  for (int i = 0; i < kSweepTones; ++i) game.console.playTone(s.sweepBase + i * kSweepStep_hz, ticks);
  s.sweepBase = static_cast<std::int16_t>(s.sweepBase + kSweepRise_hz);
}

void toggleNoise(Game& game) {
  Console& c = game.console;
  GameState& s = game.state;
  s.noiseOff = static_cast<std::int16_t>(~s.noiseOff);
  c.moveCursor(22, 38);
  if (s.noiseOff == 0) {
    c.setColors(10, 0);
    c.writeText("ON ");
  } else {
    c.setColors(12, 0);
    c.writeText("OFF");
  }
  restoreCursor(game);
  c.flushTypeAhead();
}

}  // namespace zorvana
