// SPDX-License-Identifier: GPL-2.0-or-later
// F1 during play: the help pages over a board in play, and back to it.
#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "support/known_board.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"
#include "support/tone_list.h"

namespace zorvana::testing {
namespace {

const std::string kBoard = "SAL█HO";  // the blank in cell 4

TEST(HelpInPlay, ThreeF1ReturnToTheUnchangedBoardAndTheNextArrowMoves) {
  ScriptedGame g;
  revealKnownBoard(g, board(kBoard));
  g.backend.press(Key::F1).press(Key::F1).press(Key::F1);
  // Page 0 as it stood when F1 was typed: nothing writes it while the help is shown.
  Page before;
  bool helpShown = false;
  g.backend.onPresent = [&](const TextScreen& screen) {
    if (screen.shownPage() != 1 || helpShown) return;
    helpShown = true;
    before = screen.page(0);
  };
  playFromHere(g);
  ASSERT_TRUE(helpShown);
  EXPECT_EQ(g.screen().shownPage(), 0);
  EXPECT_TRUE(g.screen().page(0) == before) << "the play screen is as it was";
  EXPECT_EQ(g.screen().cursorRow(), 11) << "beside the blank in cell 4";
  EXPECT_EQ(g.screen().cursorColumn(), 19);
  EXPECT_FALSE(g.screen().cursorVisible());

  g.backend.onPresent = nullptr;
  g.backend.press(Key::Down);  // the S above the blank comes down
  playFromHere(g);
  EXPECT_EQ(boardShown(g.screen()), "█ALSHO");
  EXPECT_EQ(shownCount(g.screen()), 1);
  EXPECT_EQ(beepCount(g.backend.tones()), 0);
}

TEST(HelpInPlay, AMinuteOnTheHelpPagesDoesNotShowOnTheClock) {
  ScriptedGame g;
  revealKnownBoard(g, board(kBoard));
  g.backend.press(Key::F1, 2.5).press(Key::F1, 60.0).press(Key::F1).wait(0.5);
  playFromHere(g);
  EXPECT_EQ(g.screen().shownPage(), 0);
  EXPECT_EQ(shownClock(g.screen()).substr(0, 4), "00:0") << shownClock(g.screen());
}

}  // namespace
}  // namespace zorvana::testing
