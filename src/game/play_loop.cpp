// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/play_loop.h"

#include <optional>
#include <span>

#include "console/keys.h"
#include "game/play_keys.h"
#include "game/play_words.h"
#include "shared/tones.h"

namespace zorvana {
namespace {

using KeyAction = KeyOutcome (*)(Game&, Play&);

// A key and what it does in play.
struct KeyOfPlay {
  Key key;
  KeyAction act = nullptr;
};

// The action of `key` among `table`, or none.
KeyAction actionOf(std::span<const KeyOfPlay> table, Key key) {
  for (const KeyOfPlay& entry : table) {
    if (entry.key == key) return entry.act;
  }
  return nullptr;
}

// A tap on a tile beside the blank slides it, as its arrow would; one on another
// tile is refused as an arrow with no tile to move is; one off the tiles is nothing.
KeyOutcome tapMove(Game& game, Play& inPlay, Tap tap) {
  const int cell = cellUnderTap(tap);
  if (cell == 0) return KeyOutcome::Played;
  if (const std::optional<Direction> direction = inPlay.board.directionOf(cell)) {
    return moveTile(game, inPlay, *direction);
  }
  const KeyOutcome refused = refuseKey(game, tones::kRefusedMove);
  game.console.announce(refusedTapWords(inPlay.board, cell));
  return refused;
}

// The extended keys that may also end a pause.
constexpr KeyOfPlay kKeysAfterPause[] = {
    {Key::F1, [](Game& game, Play& inPlay) { return helpKey(game, inPlay); }},
    {Key::Down, [](Game& game, Play& inPlay) { return moveTile(game, inPlay, Direction::Down); }},
    {Key::Up, [](Game& game, Play& inPlay) { return moveTile(game, inPlay, Direction::Up); }},
    {Key::Right, [](Game& game, Play& inPlay) { return moveTile(game, inPlay, Direction::Right); }},
    {Key::Left, [](Game& game, Play& inPlay) { return moveTile(game, inPlay, Direction::Left); }},
};

// The keys that may also end a pause; every other key is refused with a warning.
KeyOutcome dispatchAfterPause(Game& game, Play& inPlay, Key key) {
  if (key == Key::Esc) return KeyOutcome::Quit;
  if (key.isTap()) return tapMove(game, inPlay, key.tap());
  if (key.isCharacter()) return refuseKey(game, tones::kRefusedMove);
  if (const KeyAction act = actionOf(kKeysAfterPause, key)) return act(game, inPlay);
  return refuseKey(game, tones::kRefusedKey);
}

// The extended keys of play alone: after a pause they are only refused.
constexpr KeyOfPlay kKeysOfPlay[] = {
    {Key::F6, [](Game& game, Play&) { return frameColorsKey(game); }},
    {Key::F5, [](Game& game, Play&) { return noiseKey(game); }},
    {Key::F2, [](Game& game, Play& inPlay) { return peekKey(game, inPlay); }},
    {Key::F10, [](Game& game, Play&) { return resetRecordsKey(game); }},
    {Key::F4, [](Game& game, Play&) { return frameFlashKey(game); }},
    // The key that ends the pause is acted on as if typed in play, but it cannot open
    // another mode of the upper keys: those only sound the warning.
    {Key::F9,
     [](Game& game, Play& inPlay) { return dispatchAfterPause(game, inPlay, timeOut(game, inPlay)); }},
};

KeyOutcome dispatchKey(Game& game, Play& inPlay, Key key) {
  if (const KeyAction act = actionOf(kKeysOfPlay, key)) return act(game, inPlay);
  return dispatchAfterPause(game, inPlay, key);
}

}  // namespace

KeyOutcome playKey(Game& game, Play& inPlay, Key key) {
  const KeyOutcome outcome = dispatchKey(game, inPlay, key);
  if (outcome == KeyOutcome::Quit) return outcome;
  // The next pass, and the win, find the cursor beside the blank.
  if (outcome == KeyOutcome::PlayedClockDue) refreshClock(game);
  placeCursorBesideBlank(game.console, inPlay.board);
  return outcome;
}

PlayEnd playLoop(Game& game, Play& inPlay) {
  Console& c = game.console;
  // A key may leave the clock behind (a pause across midnight, say): the pass after it
  // refreshes at the next tick. After that refresh nothing changes before the next
  // whole second.
  NextChange next = NextChange::NextTick;
  for (;;) {
    c.clearNumLock();
    const std::optional<Key> key = c.pollInput(next);
    if (!key) {
      idlePass(game, inPlay);
      next = NextChange::NextSecond;
      continue;
    }
    next = NextChange::NextTick;
    // One key a pass: whatever was typed ahead behind it is dropped.
    c.flushTypeAhead();
    switch (playKey(game, inPlay, *key)) {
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
