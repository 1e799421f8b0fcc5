// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/play_screen.h"

#include <cmath>

#include "support/known_board.h"

namespace zorvana::testing {

void startPlayWith(ScriptedGame& g, const Board& board) {
  const double startFraction_s = std::fmod(g.backend.timeOfDayNow_s(), 1.0);
  revealKnownBoard(g, board);
  // The preparation took some seconds: play begins as far into a second as the game did.
  const double fraction_s = std::fmod(g.backend.timeOfDayNow_s(), 1.0);
  g.backend.advance(std::fmod(1.0 + startFraction_s - fraction_s, 1.0));
  g.backend.clearTones();
}

void runClock(ScriptedGame& g, double seconds) {
  g.backend.waitFromNow(seconds);
  playFromHere(g);
  g.scriptEnded = false;
}

}  // namespace zorvana::testing
