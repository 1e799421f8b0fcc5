// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What every fuzz target shares: a whole game on the headless back end, played to
// its end, where any ending the game does not allow is a crash for the fuzzer.
#include <cstdint>
#include <string>
#include <vector>

#include "support/lazy_script.h"
#include "support/scripted_game.h"

namespace zorvana::fuzzing {

// Puzzles of plain letters, for targets whose bytes go elsewhere.
std::string plainPuzzleFile();

// Plays the game until it ends or the script is used up, feeding `script` step by
// step. No file fails in a fuzz run, so "UNDEFINED ERROR" (exit status 1) means the
// game broke one of its own rules: that, like any exception that escapes, aborts.
// A start-up refused for lack of puzzles is a proper ending.
void playToEnd(testing::ScriptedGame& game, testing::LazyScript& script);

// Stops the run with a message when a rule does not hold.
void require(bool holds, const std::string& what);

}  // namespace zorvana::fuzzing
