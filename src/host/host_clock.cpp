#include "host/host_clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace zorvana::host {
namespace {

constexpr double kSecondsPerDay = 86400.0;

double secondsOf(const timespec& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

}  // namespace

double monotonicNow_s() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return secondsOf(now);
}

double timeOfDayNow_s() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + std::min(local.tm_sec, 59) +
                         static_cast<double>(now.tv_nsec) * 1e-9;
  return std::min(seconds, std::nextafter(kSecondsPerDay, 0.0));
}

}  // namespace zorvana::host
