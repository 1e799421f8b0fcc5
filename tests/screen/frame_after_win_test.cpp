// SPDX-License-Identifier: GPL-2.0-or-later
// The frame's colours from one puzzle to the next, in whole games won with arrow keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "support/board_solver.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"

namespace zorvana::testing {
namespace {

struct Colours {
  int grid = 0;
  int inner = 0;
  int outer = 0;
  friend bool operator==(const Colours&, const Colours&) = default;
};

std::ostream& operator<<(std::ostream& out, const Colours& c) {
  return out << "grid " << c.grid << ", inner " << c.inner << ", outer " << c.outer;
}

int foregroundAt(const TextScreen& screen, int page, int row, int column) {
  return screen.cell(page, row, column).attribute.foreground;
}

// The three layers as page 0 shows them: the grid's top corner, the inner and outer frames'.
Colours shownOnPlayPage(const TextScreen& screen) {
  return {foregroundAt(screen, 0, 8, 17), foregroundAt(screen, 0, 7, 16), foregroundAt(screen, 0, 6, 15)};
}

struct WonThenNext {
  // Plays the first of two puzzles to its win, with the frame flash switched off or left on,
  // then Enter and F7: the script ends at the start of the second puzzle's play.
  explicit WonThenNext(bool flashOff) {
    const GameScript first = [flashOff](ScriptedGame& game) {
      game.withPuzzles({{"HOLAS", "hello"}, {"GATOS", "cats"}}).withRecords();
      game.startFirstPuzzle();
      // F4's toggle drops what is typed while its tone plays: a pause after it.
      if (flashOff) game.backend.press(Key::F4).wait(1.0);
    };
    const std::vector<Key> solve = keysToSolveAfter(first);
    first(g);
    for (const auto& key : solve) g.backend.press(key);
    g.backend.press(Key::Enter).press(Key::F7);
    g.backend.onPresent = [this](const TextScreen&) {
      // The colours of the first puzzle's frame; the win screen draws its grid in a colour
      // of its own, so they are read from the frame rather than from that page.
      const Frame& frame = g.game.frame;
      if (shownCount(g.screen()) > 0 && g.answer() == "HOLAS")
        firstPuzzle = {frame.gridColor(), frame.innerColor(), frame.outerColor()};
    };
    g.run();
  }
  ScriptedGame g;
  Colours firstPuzzle;
};

TEST(FrameAfterAWin, WithTheFlashOffTheNextPuzzleKeepsAllThreeColoursOnBothPages) {
  WonThenNext run(true);
  ASSERT_TRUE(run.g.scriptEnded);
  ASSERT_EQ(run.g.answer(), "GATOS");
  ASSERT_NE(run.firstPuzzle.grid, 0);
  EXPECT_EQ(shownOnPlayPage(run.g.screen()), run.firstPuzzle);
  EXPECT_EQ(foregroundAt(run.g.screen(), 7, 8, 17), run.firstPuzzle.grid) << "the peek page's grid too";
}

TEST(FrameAfterAWin, WithTheFlashOnTheNextPuzzleGetsNewColoursAndTheCarryOverWaits) {
  WonThenNext run(false);
  ASSERT_TRUE(run.g.scriptEnded);
  ASSERT_EQ(run.g.answer(), "GATOS");
  ASSERT_NE(run.firstPuzzle.grid, 0);
  EXPECT_NE(shownOnPlayPage(run.g.screen()), run.firstPuzzle);
}

}  // namespace
}  // namespace zorvana::testing
