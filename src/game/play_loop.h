// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The play loop: one key at a time, tested against the keys of the game in a fixed order.
#include "game/game.h"
#include "game/puzzle_start.h"

namespace zorvana {

enum class PlayEnd { Quit, Won };

// Until Esc (Quit) or a move that solves the board (Won, with no click after it).
PlayEnd playLoop(Game& game, Play& play);

}  // namespace zorvana
