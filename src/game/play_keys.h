// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What each key of play does, on the game and the puzzle in play. The play loop puts
// the hidden cursor back beside the blank after each.
#include "console/keys.h"
#include "game/game.h"
#include "game/puzzle_start.h"
#include "shared/tones.h"

namespace zorvana {

enum class KeyOutcome {
  Played,
  PlayedClockDue,  // played, and the clock is brought up to date after it
  Quit,
  Won,
};

// The clock brought up to date (and the frame flashed when a quarter is due), then shown.
void refreshClock(Game& game);
// The clock on every pass without a key.
void idlePass(Game& game, const Play& inPlay);
// An arrow: the tile slides into the blank, if there is one that way.
KeyOutcome moveTile(Game& game, Play& inPlay, Direction direction);
// A key that means nothing during play: a warning tone, and the clock kept up to date.
KeyOutcome refuseKey(Game& game, ToneSpec tone);
// F4: the flash on or off, and the clock kept up to date.
KeyOutcome frameFlashKey(Game& game);
// F5: the celebration's noise on or off.
KeyOutcome noiseKey(Game& game);
// F6: new frame colours, the flash switched off first when it is on.
KeyOutcome frameColorsKey(Game& game);
// F9: the clock stops until any key, which is returned to be acted on as in play.
Key timeOut(Game& game, const Play& inPlay);
// F1: the two instruction pages.
KeyOutcome helpKey(Game& game, const Play& inPlay);
// F2: the peek window.
KeyOutcome peekKey(Game& game, Play& inPlay);
// F10: both records reset.
KeyOutcome resetRecordsKey(Game& game);

}  // namespace zorvana
