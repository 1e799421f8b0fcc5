// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/day_clock.h"

#include <gtest/gtest.h>

namespace zorvana {
namespace {

// The wall clock is read once; whatever it does later (a daylight-saving change, a
// step by the time service) is not an input any more.
TEST(DayClock, AdvancesWithTheSteadyClockFromTheTimeReadAtTheStart) {
  const DayClock clock(1 * 3600.0 + 59 * 60.0 + 30.0, 5000.0);  // 01:59:30 at boot time 5000 s
  struct Case {
    const char* name;
    double steady_s;
    double timeOfDay_s;
  };
  const Case cases[] = {
      {"at the start", 5000.0, 7170.0},
      {"a minute later, across the hour a change of time would jump", 5060.0, 7230.0},
      {"after an hour's sleep of the computer, which the boot clock counts", 8600.0, 10770.0},
      {"across midnight", 5000.0 + 86400.0 - 7170.0 + 12.5, 12.5},
      {"two days on", 5000.0 + 2 * 86400.0, 7170.0},
      {"a reading before the start", 4000.0, 7170.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(clock.timeOfDay_s(c.steady_s), c.timeOfDay_s) << c.name;
}

TEST(DayClock, StaysBelowMidnight) {
  const DayClock clock(86399.999, 0.0);
  EXPECT_LT(clock.timeOfDay_s(0.0), 86400.0);
  EXPECT_LT(clock.timeOfDay_s(0.000'999'999), 86400.0);
  EXPECT_GE(clock.timeOfDay_s(0.000'999'999), 0.0);
}

}  // namespace
}  // namespace zorvana
