// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/day_clock.h"

#include <algorithm>
#include <cmath>

namespace zorvana {
namespace {
constexpr double kSecondsPerDay = 86400.0;
}

double DayClock::timeOfDay_s(double steady_s) const {
  // A steady clock never goes back; should it seem to, time stands still.
  const double elapsed_s = std::max(0.0, steady_s - startSteady_s_);
  const double seconds = std::fmod(startTimeOfDay_s_ + elapsed_s, kSecondsPerDay);
  return std::clamp(seconds, 0.0, std::nextafter(kSecondsPerDay, 0.0));
}

}  // namespace zorvana
