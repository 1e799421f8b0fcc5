// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/play_loop.h"

#include <cstdint>
#include <optional>

#include "console/keys.h"
#include "game/play_keys.h"
#include "game/play_words.h"
#include "shared/tones.h"

namespace zorvana {
namespace {

bool isExtendedKey(const std::string& key, std::uint8_t scanCode) {
  return key.size() == 2 && static_cast<unsigned char>(key.back()) == scanCode;
}

std::optional<Direction> arrowOf(const std::string& key) {
  if (key.size() != 2) return std::nullopt;
  switch (static_cast<unsigned char>(key.back())) {
    case keys::scan::kDown:
      return Direction::Down;
    case keys::scan::kUp:
      return Direction::Up;
    case keys::scan::kRight:
      return Direction::Right;
    case keys::scan::kLeft:
      return Direction::Left;
    default:
      return std::nullopt;
  }
}

// A tap on a tile beside the blank slides it, as its arrow would; one on another
// tile is refused as an arrow with no tile to move is; one off the tiles is nothing.
KeyOutcome tapMove(Game& game, Play& play, keys::Tap tap) {
  const int cell = cellUnderTap(tap);
  if (cell == 0) return KeyOutcome::Played;
  if (const std::optional<Direction> direction = play.board.directionOf(cell)) {
    return moveTile(game, play, *direction);
  }
  const KeyOutcome refused = refuseKey(game, tones::kRefusedMove);
  game.console.announce(refusedTapWords(play.board, cell));
  return refused;
}

// The keys that may also end a pause, tested in this order.
KeyOutcome dispatchAfterPause(Game& game, Play& play, const std::string& key) {
  if (key == keys::kEsc) return KeyOutcome::Quit;
  if (const std::optional<keys::Tap> tap = keys::tapOf(key)) return tapMove(game, play, *tap);
  if (isExtendedKey(key, keys::scan::kF1)) {
    helpKey(game, play);
    return KeyOutcome::Played;
  }
  if (key.size() < 2) return refuseKey(game, tones::kRefusedMove);
  const std::optional<Direction> arrow = arrowOf(key);
  if (!arrow) return refuseKey(game, tones::kRefusedKey);
  return moveTile(game, play, *arrow);
}

KeyOutcome dispatchKey(Game& game, Play& play, const std::string& key) {
  if (isExtendedKey(key, keys::scan::kF6)) {
    frameColorsKey(game);
  } else if (isExtendedKey(key, keys::scan::kF5)) {
    noiseKey(game);
  } else if (isExtendedKey(key, keys::scan::kF2)) {
    peekKey(game, play);
  } else if (isExtendedKey(key, keys::scan::kF10)) {
    resetRecordsKey(game);
  } else if (isExtendedKey(key, keys::scan::kF4)) {
    return frameFlashKey(game);
  } else if (isExtendedKey(key, keys::scan::kF9)) {
    // The key that ends the pause is acted on as if typed in play, but it cannot open
    // another mode of the upper keys: those only sound the warning.
    return dispatchAfterPause(game, play, timeOut(game, play));
  } else {
    return dispatchAfterPause(game, play, key);
  }
  return KeyOutcome::Played;
}

}  // namespace

KeyOutcome playKey(Game& game, Play& play, const std::string& key) {
  const KeyOutcome outcome = dispatchKey(game, play, key);
  if (outcome == KeyOutcome::Quit) return outcome;
  // The next pass, and the win, find the cursor beside the blank.
  if (outcome == KeyOutcome::PlayedClockDue) refreshClock(game);
  placeCursorBesideBlank(game.console, play.board);
  return outcome;
}

PlayEnd playLoop(Game& game, Play& play) {
  Console& c = game.console;
  // A key may leave the clock behind (a pause across midnight, say): the pass after it
  // refreshes at the next tick. After that refresh nothing changes before the next
  // whole second.
  NextChange next = NextChange::NextTick;
  for (;;) {
    c.clearNumLock();
    const std::string key = c.pollInput(next);
    if (key.empty()) {
      idlePass(game, play);
      next = NextChange::NextSecond;
      continue;
    }
    next = NextChange::NextTick;
    // One key a pass: whatever was typed ahead behind it is dropped.
    c.flushTypeAhead();
    switch (playKey(game, play, key)) {
      case KeyOutcome::Played:
      case KeyOutcome::PlayedClockDue:
        break;
      case KeyOutcome::Quit:
        return PlayEnd::Quit;
      case KeyOutcome::Won:
        return PlayEnd::Won;
    }
  }
}

}  // namespace zorvana
