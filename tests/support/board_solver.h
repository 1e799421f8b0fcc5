// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Solves a board the way a player would, with the fewest arrow keys: so that a
// test can play a scrambled puzzle through to its win.
#include <functional>
#include <string>
#include <vector>

#include "console/text_screen.h"
#include "support/scripted_game.h"

namespace zorvana::testing {

// The arrow keys that turn `tiles` (cells 1-6 as character codes, the blank 219)
// into the answer followed by the blank. Empty when the board is solved already.
std::vector<Key> solvingKeys(const std::string& tiles, const std::string& answer);
// The same for the board on page 0 and the five letters of the answer.
std::vector<Key> solvingKeys(const TextScreen& screen, const std::string& answer);

// A scripted game's files and keys, applied to a fresh game.
using GameScript = std::function<void(ScriptedGame&)>;
// Plays `script` on a fresh game until the keys are used up, at the start of play,
// and returns the keys that solve the board then in the box. The headless clock
// makes a second game on the same script scramble the same board.
std::vector<Key> keysToSolveAfter(const GameScript& script, double startTimeOfDay_s = 10 * 3600.0);

}  // namespace zorvana::testing
