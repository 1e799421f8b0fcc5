// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The play loop: one key at a time, tested against the keys of the game in a fixed order.
#include "console/keys.h"
#include "game/game.h"
#include "game/play_keys.h"
#include "game/puzzle_start.h"

namespace zorvana {

enum class PlayEnd { Quit, Won };

// Until Esc (Quit) or a move that solves the board (Won, with no click after it).
PlayEnd playLoop(Game& game, Play& inPlay);
// One key acted on as a pass of the loop acts on it, with what every key leaves behind:
// the clock brought up to date where the key asks for it, the cursor beside the blank.
KeyOutcome playKey(Game& game, Play& inPlay, Key key);

}  // namespace zorvana
