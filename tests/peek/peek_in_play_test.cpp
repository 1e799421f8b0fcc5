// SPDX-License-Identifier: GPL-2.0-or-later
// F2 during play: the peek window over a board in play, and back to it.
#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "support/known_board.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"

namespace zorvana::testing {
namespace {

const std::string kBoard = "SAL█HO";  // the blank in cell 4

TEST(PeekInPlay, AMinuteInTheWindowDoesNotShowOnTheClockAndTheCountShowsTheCost) {
  ScriptedGame g;
  revealKnownBoard(g, board(kBoard));
  g.backend.press(Key::F2, 2.5).press(Key::F1).press(Key::F2, 60.0).wait(0.5);
  playFromHere(g);
  EXPECT_EQ(g.screen().shownPage(), 0);
  EXPECT_EQ(shownClock(g.screen()).substr(0, 4), "00:0") << shownClock(g.screen());
  EXPECT_EQ(rowText(g.screen(), 0, 21, 19, 22), "  10");
  EXPECT_EQ(rowText(g.screen(), 7, 9, 18, 20), "H║O");
}

}  // namespace
}  // namespace zorvana::testing
