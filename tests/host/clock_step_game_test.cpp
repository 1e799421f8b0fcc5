// SPDX-License-Identifier: GPL-2.0-or-later
// A daylight-saving change, or a step of the system clock by the time service, in the
// middle of a puzzle: the game reads its time of day as the real back ends work it
// out from the computer's clocks, so a solve of under a minute still sets the speed
// record.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "console/day_clock.h"
#include "console/keys.h"
#include "support/board_solver.h"
#include "support/scripted_game.h"

namespace zorvana::testing {
namespace {

constexpr double kSecondsPerDay = 86400.0;
// The run starts at 01:59:45 local time; the clocks change at 02:00:00, during play.
constexpr double kStartTimeOfDay_s = 1 * 3600.0 + 59 * 60.0 + 45.0;
constexpr double kChangeAt_s = 15.0;

// The local time of day the system tells at a moment of the run (the virtual clock
// being the computer's boot clock, which a change of the wall clock leaves alone).
double localTimeOfDay(double now_s, double step_s) {
  const double local_s = kStartTimeOfDay_s + now_s + (now_s >= kChangeAt_s ? step_s : 0.0);
  return std::fmod(local_s + kSecondsPerDay, kSecondsPerDay);
}

// A puzzle, records that any win beats, the title passed and the puzzle started;
// the time of day read as `timeOfDay` gives it.
GameScript puzzleStarted(const std::function<double(double)>& timeOfDay) {
  return [timeOfDay](ScriptedGame& g) {
    g.withPuzzles({{"HOLAS", "hello"}}).withRecords().startFirstPuzzle();
    g.backend.timeOfDayAt = timeOfDay;
  };
}

// Plays the puzzle through the change of the clocks: half a minute of thought, then
// the solving moves, then Esc on the win screen. Returns the speed record file.
std::string speedRecordAfterASolve(const std::function<double(double)>& timeOfDay) {
  const GameScript script = puzzleStarted(timeOfDay);
  const std::vector<Key> solve = keysToSolveAfter(script, kStartTimeOfDay_s);
  EXPECT_FALSE(solve.empty());
  ScriptedGame g(kStartTimeOfDay_s);
  script(g);
  g.backend.wait(30.0);
  for (const Key key : solve) g.backend.press(key, 0.5);
  g.backend.press(Key::Esc, 30.0);
  g.run();
  EXPECT_TRUE(g.ended());
  return g.files.text(kSpeedRecordFileName);
}

TEST(ClockStepInPlay, ADaylightSavingChangeOrAClockStepLeavesTheSpeedRecordToBeWon) {
  struct Case {
    const char* name;
    double step_s;
  };
  const Case cases[] = {
      {"summer time begins: 02:00 becomes 03:00", 3600.0},
      {"summer time ends: 02:00 becomes 01:00", -3600.0},
      {"the time service steps the clock 7 minutes on", 420.0},
      {"the time service steps the clock 30 seconds back", -30.0},
  };
  // Without a change of the clocks: the time the solve took.
  const std::string solveTime =
      speedRecordAfterASolve([](double now_s) { return localTimeOfDay(now_s, 0.0); });
  ASSERT_EQ(solveTime.substr(0, 3), "00:") << solveTime;
  ASSERT_GT(solveTime, "00:30");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The time of day as the game reads it: the local time read at the start, then
    // the boot clock.
    const DayClock dayClock(localTimeOfDay(0.0, c.step_s), 0.0);
    EXPECT_EQ(speedRecordAfterASolve([&](double now_s) { return dayClock.timeOfDay_s(now_s); }), solveTime);
    // The local time read again at every tick would have taken the step for time played.
    EXPECT_NE(speedRecordAfterASolve([&](double now_s) { return localTimeOfDay(now_s, c.step_s); }),
              solveTime)
        << "the change falls within the solve";
  }
}

}  // namespace
}  // namespace zorvana::testing
