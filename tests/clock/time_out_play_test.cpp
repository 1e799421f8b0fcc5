// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "console/cp437.h"
#include "console/keys.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"

namespace zorvana::testing {
namespace {

// A puzzle played for 5 seconds, then F9, then a pause of 100 seconds ended by `key`,
// then 3 seconds more.
struct PausedGame {
  explicit PausedGame(Key key) {
    g.withPuzzles({{"HOLAS", "hello"}}).withRecords();
    g.startFirstPuzzle();
    g.backend.press(Key::F9, 5).press(key, 100).wait(3);
    g.run();
  }
  [[nodiscard]] std::string clock() const { return rowText(g.screen(), 0, 12, 33, 37); }

  ScriptedGame g;
};

// The arrow that can move a tile into the blank of the board the scramble leaves:
// Up when the blank is in the top row, Down when in the bottom row.
Key arrowThatMoves() {
  ScriptedGame probe;
  probe.withPuzzles({{"HOLAS", "hello"}}).withRecords();
  probe.startFirstPuzzle();
  probe.run();
  return probe.screen().cursorRow() == 9 ? Key::Up : Key::Down;
}

int tonesOf(const HeadlessBackend& backend, double frequency_hz, double ticks) {
  return static_cast<int>(std::count_if(backend.tones().begin(), backend.tones().end(), [&](const Tone& t) {
    return t.frequency_hz == frequency_hz && t.duration_s == ticks * kTickSeconds;
  }));
}

TEST(TimeOutInPlay, ThePauseIsNotCountedAndEscEndingItEndsTheGame) {
  PausedGame paused(Key::Esc);
  EXPECT_EQ(paused.g.exitStatus, 0);
  EXPECT_EQ(tonesOf(paused.g.backend, 500, 5), 1);
}

TEST(TimeOutInPlay, TheClockGoesOnFromWhereItStoodAndTheArrowEndingThePauseMoves) {
  const Key arrow = arrowThatMoves();
  PausedGame paused(arrow);
  ASSERT_TRUE(paused.g.scriptEnded);
  const int shown_s = std::stoi(paused.clock().substr(3, 2)) + 60 * std::stoi(paused.clock().substr(0, 2));
  EXPECT_GE(shown_s, 8);
  EXPECT_LE(shown_s, 9) << "5 seconds before the pause and 3 after, the 100 of the pause left out";
  EXPECT_EQ(foregroundRow(paused.g.screen(), 0, 12).substr(32, 5), "eeeee");
  EXPECT_EQ(shownCount(paused.g.screen()), 1) << "the arrow that ended the pause made its move";
}

TEST(TimeOutInPlay, WhileThePauseStandsTheClockBlinksRed) {
  ScriptedGame g;
  g.withPuzzles({{"HOLAS", "hello"}}).withRecords();
  g.startFirstPuzzle();
  g.backend.press(Key::F9, 5).wait(100);  // the script ends inside the pause
  g.run();
  ASSERT_TRUE(g.scriptEnded);
  EXPECT_EQ(foregroundRow(g.screen(), 0, 12).substr(32, 5), "kkkkk");
  EXPECT_EQ(backgroundRow(g.screen(), 0, 12).substr(32, 5), "00000");
  EXPECT_EQ(rowText(g.screen(), 0, 12, 33, 34), "00");
}

TEST(TimeOutInPlay, AFunctionKeyEndingThePauseOnlySoundsTheWarning) {
  PausedGame paused(Key::F2);
  ASSERT_TRUE(paused.g.scriptEnded);
  EXPECT_EQ(tonesOf(paused.g.backend, 2500, 2), 1);
  EXPECT_EQ(shownCount(paused.g.screen()), 0) << "no peek was paid for";
  EXPECT_EQ(paused.g.screen().shownPage(), 0) << "and no peek window opened";
}

}  // namespace
}  // namespace zorvana::testing
