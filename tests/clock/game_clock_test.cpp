// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "clock/game_clock.h"
#include "console/keys.h"
#include "game/play_loop.h"
#include "support/known_board.h"
#include "support/play_screen.h"
#include "support/screen_text.h"

namespace zorvana::testing {
namespace {

// Runs start a tenth of a second into a clock second, so that whole seconds of play
// and whole seconds of the time of day change together.
constexpr double kTenAm = 10 * 3600.0 + 0.1;
constexpr double kJustAfter = 0.1;

const Board kBoard = board("HOLA█S");

std::string clockCell(const ScriptedGame& g) {
  return rowText(g.screen(), 0, 12, 33, 37);
}

int seconds(const std::string& clockText) {
  return std::stoi(clockText.substr(0, 2)) * 60 + std::stoi(clockText.substr(3, 2));
}

// The clock text after each refresh, one refresh every quarter second.
std::vector<std::string> clockReadings(ScriptedGame& g, double seconds_s) {
  std::vector<std::string> readings;
  for (double passed_s = 0; passed_s < seconds_s; passed_s += 0.25) {
    runClock(g, 0.25);
    readings.push_back(clockCell(g));
  }
  return readings;
}

// Each reading is the one before or one second on; 59:59 goes on to 00:00.
void expectSteadyCount(const std::vector<std::string>& readings, const std::string& start) {
  std::string previous = start;
  for (const auto& reading : readings) {
    const int step = (seconds(reading) - seconds(previous) + 3600) % 3600;
    ASSERT_LE(step, 1) << previous << " then " << reading;
    previous = reading;
  }
}

int beeps(const HeadlessBackend& backend) {
  return static_cast<int>(
      std::count_if(backend.tones().begin(), backend.tones().end(), [](const Tone& t) { return t.isBeep; }));
}

// Start times of the flash's two-tone signal (300 Hz, then 600 Hz), from `from_s` on.
std::vector<double> flashTimes(const HeadlessBackend& backend, double from_s = 0.0) {
  std::vector<double> times;
  const auto& tones = backend.tones();
  for (std::size_t i = 0; i + 1 < tones.size(); ++i) {
    if (tones[i].frequency_hz == 300 && tones[i + 1].frequency_hz == 600) {
      EXPECT_DOUBLE_EQ(tones[i].duration_s, 4 * kTickSeconds);
      EXPECT_DOUBLE_EQ(tones[i + 1].duration_s, 1 * kTickSeconds);
      times.push_back(tones[i].start_s - from_s);
    }
  }
  return times;
}

struct ClockScreen {
  explicit ClockScreen(double startTimeOfDay_s = kTenAm, Switch flash = Switch::Off) : g(startTimeOfDay_s) {
    g.game.settings.frameFlash = flash;
    startPlayWith(g, kBoard);
    playStart_s = g.backend.now_s();
    refreshClock(g.game);  // the first pass of the play loop
  }
  ScriptedGame g;
  double playStart_s = 0.0;
};

TEST(GameClock, ShowsMinutesAndSecondsInYellowFromThePlayStart) {
  ClockScreen screen;
  ScriptedGame& g = screen.g;
  EXPECT_EQ(clockCell(g), "00:00");
  runClock(g, 187);
  EXPECT_EQ(clockCell(g), "03:07");
  runClock(g, 760 - 187);
  EXPECT_EQ(clockCell(g), "12:40");
  EXPECT_EQ(foregroundRow(g.screen(), 0, 12).substr(32, 5), "eeeee");
  EXPECT_EQ(backgroundRow(g.screen(), 0, 12).substr(32, 5), "00000");
}

TEST(GameClock, TheCellStaysEmptyUntilTheFirstRefresh) {
  ScriptedGame g;
  startPlayWith(g, kBoard);
  g.backend.advance(30);
  EXPECT_EQ(clockCell(g), "     ");
  refreshClock(g.game);
  EXPECT_EQ(clockCell(g), "00:00") << "the count starts when play starts, not at the set-up";
}

TEST(GameClock, AfterFiftyNineMinutesFiftyNineComesZero) {
  ClockScreen screen;
  ScriptedGame& g = screen.g;
  runClock(g, 3599.5);
  EXPECT_EQ(clockCell(g), "59:59");
  EXPECT_FALSE(g.game.clock.wrapped());
  runClock(g, 0.5);
  EXPECT_EQ(clockCell(g), "00:00");
  EXPECT_TRUE(g.game.clock.wrapped()) << "the text no longer tells the time taken";
  runClock(g, 1);
  EXPECT_EQ(clockCell(g), "00:01");
}

TEST(FrameFlash, RecoloursOncePerQuarterWithTwoTonesFromTheFirstRefresh) {
  ClockScreen screen(kTenAm, Switch::On);
  ScriptedGame& g = screen.g;
  // The first refresh of the puzzle has flashed already, at second 0.
  ASSERT_EQ(flashTimes(g.backend, screen.playStart_s), std::vector<double>{0.0});
  runClock(g, 119.5);
  const std::vector<double> expected{0, 15, 30, 45, 60, 75, 90, 105};
  const auto times = flashTimes(g.backend, screen.playStart_s);
  ASSERT_EQ(times.size(), expected.size());
  // Each flash comes at the first refresh of its quarter, a quarter of a second at most after it.
  for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], expected[i], 0.3) << i;
}

TEST(FrameFlash, TheMinuteChangeFlashesBeforeTheNewTimeIsShownButSecondFiftyNineDoesNot) {
  ClockScreen screen(kTenAm, Switch::On);
  ScriptedGame& g = screen.g;
  runClock(g, 59);
  ASSERT_EQ(clockCell(g), "00:59");
  g.backend.clearTones();
  // Refresh by refresh through second 59: nothing flashes there.
  while (clockCell(g) == "00:59") {
    EXPECT_TRUE(g.backend.tones().empty()) << "second 59 flashed";
    runClock(g, 0.25);
  }
  EXPECT_EQ(clockCell(g), "01:00");
  EXPECT_EQ(flashTimes(g.backend).size(), 1U) << "the refresh that shows 01:00 runs the flash";
  // The frame wears the colours of the flash.
  EXPECT_EQ(g.screen().cell(0, 6, 15).attribute.foreground, g.game.frame.outerColor());
  EXPECT_EQ(g.screen().cell(0, 8, 17).attribute.foreground, g.game.frame.gridColor());
}

TEST(FrameFlash, WithTheFlashOffNoRefreshRecolours) {
  ClockScreen screen;  // flash off, all four flags clear
  ScriptedGame& g = screen.g;
  std::vector<std::string> colours;
  for (int row = 6; row <= 14; ++row) colours.push_back(foregroundRow(g.screen(), 0, row));
  runClock(g, 75);
  EXPECT_TRUE(g.backend.tones().empty());
  for (int row = 6; row <= 14; ++row)
    EXPECT_EQ(foregroundRow(g.screen(), 0, row), colours[static_cast<std::size_t>(row - 6)]) << row;
}

TEST(FrameFlash, SwitchingTheFlashOnWaitsForTheNextQuarter) {
  ClockScreen screen;  // flash off
  ScriptedGame& g = screen.g;
  runClock(g, 20);
  g.backend.clearTones();
  playKey(g.game, *g.play, Key::F4);  // on at second 20
  g.backend.clearTones();
  runClock(g, 9);
  EXPECT_TRUE(flashTimes(g.backend).empty()) << "the quarter 15-29 counts as flashed";
  runClock(g, 2);
  EXPECT_EQ(flashTimes(g.backend).size(), 1U) << "the flash of the quarter 30-44";
}

TEST(TimeOut, BlinksTheClockRedUntilAKeyAndDoesNotCountThePause) {
  ClockScreen screen;
  ScriptedGame& g = screen.g;
  runClock(g, 42);
  ASSERT_EQ(clockCell(g), "00:42");
  std::vector<std::string> pausedColours;
  g.backend.onPresent = [&](const TextScreen& shown) {
    pausedColours.push_back(foregroundRow(shown, 0, 12).substr(32, 5));
  };
  g.backend.press(Key::Down, 300);
  const Key resumedBy = timeOut(g.game, *g.play);
  g.backend.onPresent = nullptr;

  ASSERT_FALSE(pausedColours.empty());
  for (const auto& colours : pausedColours) EXPECT_EQ(colours, "kkkkk") << "blinking red during the pause";
  EXPECT_EQ(resumedBy, Key::Down) << "the key that ends the pause is kept for the play loop";
  EXPECT_EQ(foregroundRow(g.screen(), 0, 12).substr(32, 5), "eeeee");
  EXPECT_EQ(clockCell(g), "00:42");
  EXPECT_EQ(g.console.cursorRow(), 11) << "back beside the blank";
  EXPECT_EQ(g.console.cursorColumn(), 21);
  ASSERT_FALSE(g.backend.tones().empty());
  EXPECT_DOUBLE_EQ(g.backend.tones().front().frequency_hz, 500);
  EXPECT_DOUBLE_EQ(g.backend.tones().front().duration_s, 5 * kTickSeconds);
  runClock(g, 0.25);
  EXPECT_EQ(clockCell(g), "00:42") << "five minutes of pause must not count";
  runClock(g, 1);
  EXPECT_EQ(clockCell(g), "00:43");
}

TEST(Midnight, ARunAcrossMidnightGoesOnWithoutAJumpAndBeepsOnce) {
  ClockScreen screen(23 * 3600.0 + 59 * 60.0 + 20 + kJustAfter);  // 23:59:20
  ScriptedGame& g = screen.g;
  const auto readings = clockReadings(g, 100);
  expectSteadyCount(readings, "00:00");
  EXPECT_EQ(beeps(g.backend), 1);
  // The re-basing at midnight holds the clock for one second, no more.
  EXPECT_EQ(readings.back(), "01:39");
}

TEST(Midnight, AFirstRefreshAfterMidnightOnlyBeeps) {
  ClockScreen screen(20 * 60.0 + kJustAfter);  // 00:20:00
  ScriptedGame& g = screen.g;
  EXPECT_EQ(beeps(g.backend), 1);
  runClock(g, 65);
  EXPECT_EQ(clockCell(g), "01:05");
  EXPECT_EQ(beeps(g.backend), 1);
}

TEST(Midnight, ARunAcrossTwoMidnightsNeverGoesNegativeOrJumps) {
  ClockScreen screen(23 * 3600.0 + 59 * 60.0 + 50 + kJustAfter);  // 23:59:50
  ScriptedGame& g = screen.g;
  runClock(g, 86400 - 40);  // to 23:59:10 of the next day
  const std::string beforeSecondMidnight = clockCell(g);
  const auto readings = clockReadings(g, 60);
  expectSteadyCount(readings, beforeSecondMidnight);
  EXPECT_EQ(beeps(g.backend), 1) << "only the first midnight of a run beeps";
  // A day and 20 seconds, less the second held at the first midnight; a day is 24 turns of the dial.
  EXPECT_EQ(readings.back(), "00:19");
}

TEST(Midnight, APauseInTheMinuteAfterMidnightDoesNotCountTheCarriedSecondsTwice) {
  ClockScreen screen(23 * 3600.0 + 59 * 60.0 + 30 + kJustAfter);  // 23:59:30
  ScriptedGame& g = screen.g;
  runClock(g, 40);  // 00:00:10 of the next day
  const std::string beforePause = clockCell(g);
  ASSERT_EQ(beforePause, "00:39");
  g.backend.press(Key::Right, 20);
  timeOut(g.game, *g.play);
  runClock(g, 0.25);
  EXPECT_EQ(clockCell(g), beforePause);
  runClock(g, 21);
  EXPECT_EQ(clockCell(g), "01:00");
}

TEST(LongGap, ARefreshLongAfterTheLastCarriesWholeMinutes) {
  struct Case {
    double startTimeOfDay_s;
    double gap_s;
    std::string shown;
  };
  // Each run shows 00:10 before the gap.
  const Case cases[] = {
      {kTenAm, 1.5, "00:11"},
      {kTenAm, 55, "01:05"},
      {kTenAm, 130, "02:20"},
      {kTenAm, 3599, "00:09"},
      {23 * 3600.0 + 59 * 60.0 + 40 + kJustAfter, 100, "01:50"},  // asleep across midnight
  };
  for (const auto& c : cases) {
    ClockScreen screen(c.startTimeOfDay_s);
    ScriptedGame& g = screen.g;
    runClock(g, 10);
    ASSERT_EQ(clockCell(g), "00:10");
    g.backend.advance(c.gap_s);
    refreshClock(g.game);
    EXPECT_EQ(clockCell(g), c.shown) << c.startTimeOfDay_s << " + " << c.gap_s;
    const auto readings = clockReadings(g, 70);
    expectSteadyCount(readings, c.shown);
  }
}

}  // namespace
}  // namespace zorvana::testing
