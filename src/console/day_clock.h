// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game's time of day. The local time of day is read once, at the start; from
// then on it advances with a clock that never steps and that counts the time the
// computer sleeps (Linux's CLOCK_BOOTTIME). So a daylight-saving change or a step of
// the system clock during a run changes nothing the game sees, while a laptop's
// sleep still counts as time gone by, which the game's own rule for a stalled clock
// then handles.
namespace zorvana {

class DayClock {
 public:
  // The local time of day and the steady clock's reading, taken together.
  DayClock(double startTimeOfDay_s, double startSteady_s)
      : startTimeOfDay_s_(startTimeOfDay_s), startSteady_s_(startSteady_s) {}
  // Seconds since midnight at this reading of the steady clock, 0 <= t < 86400.
  [[nodiscard]] double timeOfDay_s(double steady_s) const;

 private:
  double startTimeOfDay_s_;
  double startSteady_s_;
};

}  // namespace zorvana
