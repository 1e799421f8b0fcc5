// SPDX-License-Identifier: GPL-2.0-or-later
// Faults that fuzzing found, kept so that they stay mended.
#include <gtest/gtest.h>

#include <cmath>

#include "console/console.h"
#include "console/keys.h"
#include "support/headless_backend.h"
#include "support/memory_file_store.h"

namespace zorvana {
namespace {

// A moment, on the virtual clock, so close before the end of a clock tick that a
// wait of exactly the rest of the tick leaves the time of day short of the next one
// (the time of day is coarser than the clock when the day is late).
std::optional<double> justBeforeATick(double startTimeOfDay_s, long tick) {
  const double boundary = static_cast<double>(tick) * kTickSeconds;
  const auto timeOfDay = [&](double now_s) { return std::fmod(startTimeOfDay_s + now_s, 86400.0); };
  double now_s = boundary - startTimeOfDay_s;
  for (int i = 0; i < 256; ++i) {
    const double tod = timeOfDay(now_s);
    const double wait_s = (std::floor(tod / kTickSeconds) + 1.0) * kTickSeconds - tod;
    if (tod < boundary && timeOfDay(now_s + wait_s) < boundary) return now_s;
    now_s = std::nextafter(now_s, 0.0);
  }
  return std::nullopt;
}

TEST(FuzzFindings, AWaitThatEndsWithinAHairOfATickStillReachesTheNextTick) {
  // The game polls on every tick; a wait that left the clock where it was made the
  // title screen spin for ever with a key due a moment later.
  int tried = 0;
  const double start_s = 84000.0;  // late in the day, and the game has run for half an hour
  for (long tick = 1566000; tick < 1566000 + 20000 && tried < 5; ++tick) {
    const auto now_s = justBeforeATick(start_s, tick);
    if (!now_s) continue;
    ++tried;
    SCOPED_TRACE("tick " + std::to_string(tick));
    HeadlessBackend backend(start_s);
    MemoryFileStore files;
    Console console{backend, files};
    backend.advance(*now_s);
    backend.press(Key::Esc, *now_s + 1.0);
    const double before = console.secondsSinceMidnight();
    EXPECT_EQ(console.pollKey(), std::nullopt);
    EXPECT_GT(console.secondsSinceMidnight(), before) << "the wait reached the next tick";
  }
  EXPECT_GT(tried, 0) << "no such moment found to try";
}

}  // namespace
}  // namespace zorvana
