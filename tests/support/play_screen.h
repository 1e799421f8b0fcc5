#pragma once
// The play screen of page 0 drawn straight from its routines, with a known board in
// the six tile cells, for tests of what the frame and the clock do to it.
#include <string>

#include "support/scripted_game.h"

namespace zorvana::testing {

// The six tile cells in reading order (row, column).
inline constexpr int kTileCells[6][2] = {{9, 18}, {9, 20}, {9, 22}, {11, 18}, {11, 20}, {11, 22}};

// Draws frame, panels and legend on a cleared 40-column page 0 as a puzzle's set-up does,
// writes `tiles` (six codes, one holding the block 219) into the tile cells in green on
// black and leaves the cursor one column right of the blank, as during play.
// The board is also the scripted game's puzzle in play, with `answer` (five letters) for its answer.
void drawPlayScreen(ScriptedGame& g, const std::string& tiles, const std::string& answer = "HOLAS");

// Runs the clock as the play loop does for `seconds` of virtual time: a refresh at least
// every `step_s`, the cursor kept in place around each refresh.
void runClock(ScriptedGame& g, double seconds, double step_s = 0.25);

}  // namespace zorvana::testing
