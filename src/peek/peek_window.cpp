#include "peek/peek_window.h"

#include <limits>
#include <string>

#include "clock/game_clock.h"
#include "console/keys.h"
#include "game/saved_cursor.h"
#include "screen/frame.h"

namespace zorvana {
namespace {

constexpr int kPeekPage = 7;
constexpr int kPeekCost = 5;
constexpr int kLettersToPeek = 5;  // the sixth cell holds the blank tile in the solved board

struct CellPlace {
  int row;
  int column;
};
// Letters 1-5 at the cells they take in the solved board; entry 0 unused.
constexpr CellPlace kLetterPlaces[] = {{0, 0}, {9, 18}, {9, 20}, {9, 22}, {11, 18}, {11, 20}};

// The score and the step count stop at the largest count rather than turn
// negative: a negative score would beat every record.
std::int16_t plus(std::int16_t value, int step) {
  constexpr int kLargest = std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(value > kLargest - step ? kLargest : value + step);
}

void backToPlay(Game& game) {
  Console& c = game.console;
  const GameState& s = game.state;
  c.selectPages(0, 0);
  // The COUNT box shows the score, penalties included.
  c.moveCursor(21, 19);
  c.setColors(4, 0);
  c.writeNumber(s.movesMade, 4);
  restoreCursor(game);
  c.setColors(2, 0);
}

}  // namespace

void preparePeekPage(Game& game) {
  Console& c = game.console;
  game.state.frameDrawMode = 1;  // the grid alone, then the mode goes back to 0
  c.selectPages(kPeekPage, 0);
  c.clearPage();
  drawPlayFrame(game);
  c.setColors(1, 0);
  c.moveCursor(20, 1);
  c.writeLine("F1 = SEE next letter");
  c.moveCursor(20, 30);
  c.writeLine("F2 = RETURN");
  c.selectPages(0, 0);
}

void openPeekWindow(Game& game) {
  Console& c = game.console;
  GameState& s = game.state;
  saveCursor(game);
  c.selectPages(kPeekPage, kPeekPage);
  s.peekCount = plus(s.peekCount, 1);
  revealNextLetter(game);
  for (;;) {
    s.keyText = c.nextKey();
    c.flushTypeAhead();
    if (s.keyText == keys::kF1) {
      s.peekCount = plus(s.peekCount, 1);
      if (s.peekCount <= kLettersToPeek) {
        revealNextLetter(game);
      } else {
        c.beep();  // nothing left to see, and no cost
      }
      continue;
    }
    // The time in the window does not count on the game clock.
    resumeClock(game);
    if (s.keyText == keys::kF2) {
      backToPlay(game);
      return;
    }
    c.beep();
  }
}

void revealNextLetter(Game& game) {
  Console& c = game.console;
  GameState& s = game.state;
  s.movesMade = plus(s.movesMade, kPeekCost);
  c.setColors(2, 0);
  if (s.peekCount >= 1 && s.peekCount <= kLettersToPeek) {
    const CellPlace place = kLetterPlaces[s.peekCount];
    c.moveCursor(place.row, place.column);
    c.writeLine(s.answerLetters[static_cast<std::size_t>(s.peekCount)]);
  }
}

}  // namespace zorvana
