#include "game/play_loop.h"

#include <optional>

#include "clock/game_clock.h"
#include "console/keys.h"
#include "game/game_flow.h"
#include "game/saved_cursor.h"
#include "info/instructions.h"
#include "peek/peek_window.h"
#include "puzzle/moves.h"
#include "records/record_files.h"
#include "records/win_sequence.h"
#include "screen/frame.h"

namespace zorvana {
namespace {

bool isExtendedKey(const std::string& key, std::uint8_t scanCode) {
  return key.size() == 2 && static_cast<unsigned char>(key.back()) == scanCode;
}

std::optional<Direction> arrowOf(const std::string& key) {
  if (key.size() != 2) return std::nullopt;
  switch (key.back()) {
    case 'P':
      return Direction::Down;
    case 'H':
      return Direction::Up;
    case 'M':
      return Direction::Right;
    case 'K':
      return Direction::Left;
    default:
      return std::nullopt;
  }
}

// The clock moves on every pass without a key; the cursor goes back beside the blank.
void idlePass(Game& game) {
  saveCursor(game);
  refreshClock(game);
  restoreCursor(game);
  game.console.setColors(2, 0);
}

// A key that means nothing during play: a warning tone, and the clock kept up to date.
void refuseKey(Game& game, double ticks) {
  game.console.playTone(2500, ticks);
  saveCursor(game);
  refreshClock(game);
  restoreCursor(game);
}

void moveTile(Game& game, Direction direction) {
  if (slideTile(game, direction) == MoveResult::Refused) return;
  countMove(game);
  showBoardStrip(game);
  checkSolved(game);  // a solved board leaves the loop for the win sequence
  game.console.playTone(50, 2);
}

// The keys that may also end a pause, tested in this order.
void dispatchAfterPause(Game& game) {
  const std::string& key = game.state.keyText;
  if (key == keys::kEsc) {
    game.console.clearPage();
    endProgram(game, 0);
  }
  if (isExtendedKey(key, keys::scan::kF1)) {
    showHelp(game);
    return;
  }
  if (key.size() < 2) {
    refuseKey(game, 3);
    return;
  }
  const std::optional<Direction> arrow = arrowOf(key);
  if (!arrow) {
    refuseKey(game, 2);
    return;
  }
  moveTile(game, *arrow);
}

void dispatchKey(Game& game) {
  const std::string& key = game.state.keyText;
  if (isExtendedKey(key, keys::scan::kF6)) {
    frameColorsKey(game);  // switches the flash off first when it is on
    return;
  }
  if (isExtendedKey(key, keys::scan::kF5)) {
    saveCursor(game);
    game.console.playTone(2000, 2);
    refreshClock(game);
    toggleNoise(game);
    return;
  }
  if (isExtendedKey(key, keys::scan::kF2)) {
    openPeekWindow(game);
    return;
  }
  if (isExtendedKey(key, keys::scan::kF10)) {
    resetRecords(game);
    return;
  }
  if (isExtendedKey(key, keys::scan::kF4)) {
    frameFlashKey(game);
    return;
  }
  // The key that ends the pause is acted on as if typed in play, but it cannot open
  // another mode of the upper keys: those only sound the warning.
  if (isExtendedKey(key, keys::scan::kF9)) timeOutKey(game);
  dispatchAfterPause(game);
}

}  // namespace

void playLoop(Game& game) {
  Console& c = game.console;
  // A key may leave the clock behind (a pause across midnight, say): the pass after it
  // refreshes at the next tick. After that refresh nothing changes before the next
  // whole second.
  NextChange next = NextChange::NextTick;
  for (;;) {
    c.clearNumLock();
    game.state.keyText = c.pollKey(next);
    if (game.state.keyText.empty()) {
      idlePass(game);
      next = NextChange::NextSecond;
      continue;
    }
    next = NextChange::NextTick;
    // One key a pass: whatever was typed ahead behind it is dropped.
    c.flushTypeAhead();
    dispatchKey(game);
  }
}

}  // namespace zorvana
