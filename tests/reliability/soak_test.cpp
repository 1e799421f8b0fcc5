// SPDX-License-Identifier: GPL-2.0-or-later
// The soak: a million keys over more than two days of the game's time.
#include <gtest/gtest.h>

#include <iostream>

#include "soak_player.h"

namespace zorvana::testing {
namespace {

TEST(Soak, AMillionKeysOverTwoDaysBreakNoRuleThePlayerCanSee) {
  SoakPlayer player(20261222, 22.5 * 3600.0);  // from half past ten at night
  const auto broken = player.play(1'000'000, 48.0);
  ASSERT_FALSE(broken) << *broken;
  const SoakFigures& f = player.figures();
  std::cout << "soak: " << f.keys << " keys, " << f.virtualHours << " virtual hours, " << f.midnights
            << " midnights, " << f.runs << " runs, " << f.puzzlesStarted << " puzzles started, "
            << f.puzzlesWon << " won by the solver, " << f.clockWraps << " clocks past 59:59, "
            << f.playChecks << " passes of play checked\n";
  EXPECT_GE(f.keys, 1'000'000);
  EXPECT_GE(f.virtualHours, 48.0);
  EXPECT_GE(f.midnights, 2);
  EXPECT_GE(f.runs, 10);
  EXPECT_GE(f.puzzlesWon, 100);
  EXPECT_GE(f.clockWraps, 1);
}

}  // namespace
}  // namespace zorvana::testing
