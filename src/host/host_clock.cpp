// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/host_clock.h"

#include <algorithm>
#include <ctime>

namespace zorvana::host {
namespace {

double secondsOf(const timespec& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

double secondsOn(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return secondsOf(now);
}

}  // namespace

double monotonicNow_s() {
  return secondsOn(CLOCK_MONOTONIC);
}

double bootClockNow_s() {
  return secondsOn(CLOCK_BOOTTIME);
}

double localTimeOfDayNow_s() {
  timespec now{};
  // One reading gives both the whole seconds and the fraction, so they belong together.
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // Seconds since local midnight: 13:30:15.25 gives 46800 + 1800 + 15 + 0.25 = 48615.25. Capping
  // tm_sec at 59 keeps the result below 86400.
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + std::min(local.tm_sec, 59) +
         static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace zorvana::host
