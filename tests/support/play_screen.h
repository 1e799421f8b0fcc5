// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The play screen with a known board, for tests of what the frame and the clock do to
// it: the game's own start of a puzzle, then its play loop.
#include "support/scripted_game.h"

namespace zorvana::testing {

// The six tile cells in reading order (row, column).
inline constexpr int kTileCells[6][2] = {{9, 18}, {9, 20}, {9, 22}, {11, 18}, {11, 20}, {11, 22}};

// `board` in play as the game starts it (support/known_board.h), play beginning as far
// into a second of the day as the game began, with no tones heard yet.
void startPlayWith(ScriptedGame& g, const Board& board);

// The play loop for `seconds` of virtual time with no key, the clock running.
void runClock(ScriptedGame& g, double seconds);

}  // namespace zorvana::testing
