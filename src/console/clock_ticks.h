// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The ticks of the clock's day, as the game's readings of the time of day give them:
// a reading is a whole number of ticks in seconds, and the tick after the day's last
// is 0 again. So the reading of any tick to come is known before it arrives.
#include <cstdint>

#include "console/tone.h"

namespace zorvana {

// The first tick whose reading would be a whole day: 86400 s / kTickSeconds, rounded up.
inline constexpr std::int64_t kTicksPerDay = 1573043;

// What secondsSinceMidnight reads during `tick`.
inline double tickReading_s(std::int64_t tick) {
  return static_cast<double>(tick) * kTickSeconds;
}

inline std::int64_t tickAfter(std::int64_t tick) {
  return tick + 1 < kTicksPerDay ? tick + 1 : 0;
}

}  // namespace zorvana
