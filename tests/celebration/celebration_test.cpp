// SPDX-License-Identifier: GPL-2.0-or-later
// The celebration of a solved puzzle: its sweeps of tones, the grid's colours round
// the word, and F5, which switches it off and on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "game/play_loop.h"
#include "support/known_board.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"
#include "support/solved_puzzle.h"
#include "support/tone_list.h"

namespace zorvana::testing {
namespace {

// Finishes a solved puzzle in a scripted game and watches what reaches the back end: the tones it
// is given and the screens it is asked to present. Settings, typed keys and the onPresent hook
// must be in place before finish(), which plays the win through and tells how its screen ended.
// The F5 tests need no win: they press the key on a known board and read the legend.
struct CelebrationTest : ::testing::Test, SolvedPuzzle {};

TEST_F(CelebrationTest, TheCelebrationPlaysEightRisingSweepsAndTheClosingSweep) {
  EXPECT_EQ(finish(), WinEnd::StillWaiting);
  struct Expected {
    double frequency_hz;
    double ticks;
  };
  std::vector<Expected> expected;
  // Eight bases of sixteen steps give 128 tones, 40 Hz apart within a sweep. A tone's length
  // depends on its base alone: 600 / 900 = 0.67 ticks in the first sweep, 1300 / 900 = 1.44 in the
  // last.
  for (int base = 600; base <= 1300; base += 100) {
    for (int step = 0; step < 16; ++step) expected.push_back({base + 40.0 * step, base / 900.0});
  }
  for (int f = 360; f <= 1510; f += 10) expected.push_back({double(f), 1.0});
  for (int f = 1510; f >= 360; f -= 10) expected.push_back({double(f), 1.0});

  const auto& tones = g.backend.tones();
  ASSERT_EQ(tones.size(), expected.size());
  for (std::size_t i = 0; i < tones.size(); ++i) {
    EXPECT_EQ(tones[i].frequency_hz, expected[i].frequency_hz) << "tone " << i;
    EXPECT_NEAR(ticksOf(tones[i]), expected[i].ticks, 1e-9) << "tone " << i;
    EXPECT_FALSE(tones[i].isBeep);
    if (i > 0) {
      EXPECT_NEAR(tones[i].start_s, tones[i - 1].end_s(), 1e-9) << "back to back, tone " << i;
    }
  }
  EXPECT_NEAR(ticksOf(tones[0]), 0.67, 0.005);
  EXPECT_NEAR(ticksOf(tones[127]), 1.44, 0.005);
  // Index 128 is the first tone after the eight sweeps, so this spans the 232 ticks of the closing
  // sweep.
  EXPECT_NEAR(tones.back().end_s() - tones[128].start_s, 12.7, 0.1);
}

TEST_F(CelebrationTest, TheGridBlinksInNineColoursAroundTheUntouchedWord) {
  std::vector<Attribute> gridColours;
  bool wordKept = true;
  bool gridWhole = true;
  g.backend.onPresent = [&](const TextScreen& screen) {
    const Attribute corner = screen.cell(0, 8, 17).attribute;
    // Only a change of colour is kept, so the list does not depend on how many frames show the
    // same one.
    if (gridColours.empty() || !(gridColours.back() == corner)) gridColours.push_back(corner);
    // The corner's colour is noted before this return, so the message screen's own attribute
    // enters the list too, after the nine blinking ones.
    if (screen.cell(0, 8, 17).code == ' ') return;  // the message screen
    wordKept = wordKept && screen.cell(0, 9, 18).code == 'H' && screen.cell(0, 9, 20).code == 'O' &&
               screen.cell(0, 9, 22).code == 'L';
    // The opposite corner and an inner line must match the first corner in the same frame, so a
    // grid recoloured only in part fails.
    gridWhole = gridWhole && rowText(screen, 0, 10, 17, 23) == "╠═╬═╬═╣" &&
                screen.cell(0, 12, 23).attribute == corner && screen.cell(0, 11, 19).attribute == corner;
  };
  EXPECT_EQ(finish(), WinEnd::StillWaiting);
  const std::vector<Attribute> expected = {
      {1, true, 0}, {2, true, 0}, {3, true, 0},  {4, true, 0},  {5, true, 0},
      {6, true, 0}, {9, true, 0}, {10, true, 0}, {14, true, 0}, {7, false, 0},
  };
  EXPECT_EQ(gridColours, expected);
  EXPECT_TRUE(wordKept) << "the letters inside the grid stay as they were";
  EXPECT_TRUE(gridWhole);
}

TEST_F(CelebrationTest, WithTheCelebrationOffOneBeepAndTheMessageAtOnce) {
  g.game.settings.noise = Switch::Off;
  std::vector<TextScreen> shown;
  g.backend.onPresent = [&](const TextScreen& screen) { shown.push_back(screen); };
  EXPECT_EQ(finish(), WinEnd::StillWaiting);
  ASSERT_EQ(g.backend.tones().size(), 1U);
  EXPECT_TRUE(g.backend.tones()[0].isBeep);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(rowText(shown.front(), 0, 6, 8, 31), "  YOU HOLD TWO RECORDS  ")
      << "the first frame shown is the message";
  EXPECT_EQ(rowText(shown.front(), 0, 9, 18, 22), "     ") << "the board is gone";
}

TEST(Celebration, KeysTypedDuringTheCelebrationAreTakenAtOnce) {
  struct Case {
    std::vector<Key> typed;
    WinEnd end;
    int beeps;
  };
  const Case cases[] = {
      {{Key::Enter, Key::Esc}, WinEnd::NextPuzzle, 0},
      {{Key::Esc, Key::Enter}, WinEnd::Quit, 0},
      // The first key beeps and the rest are thrown away: the screen waits on.
      {{Key::F1, Key::Enter, Key::Esc}, WinEnd::StillWaiting, 1},
  };
  for (const Case& c : cases) {
    SolvedPuzzle run;
    // Released at the first wait, which is the second tone of the first sweep.
    run.g.backend.typeAhead(c.typed);
    EXPECT_EQ(run.finish(), c.end);
    EXPECT_EQ(beepCount(run.g.backend.tones()), c.beeps);
    // 8 x 16 sweep tones and 232 closing ones make 360: keys already waiting do not cut the
    // celebration short.
    EXPECT_EQ(tonesBesideBeeps(run.g.backend.tones()).size(), 360U) << "the celebration plays through";
  }
}

TEST_F(CelebrationTest, F5SwitchesTheCelebrationAndShowsItsStateInTheLegend) {
  g.play.emplace(Play{board("HOLAS█"), "", 0});
  playKey(g.game, *g.play, Key::F5);
  EXPECT_EQ(rowText(g.screen(), 0, 22, 38, 40), "OFF");
  // rowText counts columns from 1 and substr from 0, so both look at the same three cells of the
  // legend.
  EXPECT_EQ(foregroundRow(g.screen(), 0, 22).substr(37, 3), "ccc");
  EXPECT_EQ(g.screen().cursorRow(), 11);
  EXPECT_EQ(g.screen().cursorColumn(), 23);
  playKey(g.game, *g.play, Key::F5);
  // The space after ON overwrites the last letter of OFF.
  EXPECT_EQ(rowText(g.screen(), 0, 22, 38, 40), "ON ");
  EXPECT_EQ(foregroundRow(g.screen(), 0, 22).substr(37, 3), "aaa");
}

TEST(Celebration, F5InPlayDropsAnArrowTypedWhileItsToneWaits) {
  ScriptedGame g;
  revealKnownBoard(g, board("SAL█HO"));
  // F5 follows a move at once, so its tone waits for the click, and the arrow comes meanwhile.
  g.backend.press(Key::Left).press(Key::F5).press(Key::Down, 0.05).wait(0.5);
  playFromHere(g);
  EXPECT_EQ(rowText(g.screen(), 0, 22, 38, 40), "OFF");
  // Left slid the H into the blank. Had the Down been taken as well, the A above the new blank
  // would have dropped and the board would read S█LHAO.
  EXPECT_EQ(boardShown(g.screen()), "SALH█O");
  EXPECT_EQ(shownCount(g.screen()), 1);
}

}  // namespace
}  // namespace zorvana::testing
