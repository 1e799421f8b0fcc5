// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game clock in the TIMER box and the schedule of the frame's flash, one each
// quarter of the minute the clock stands in.
#include <array>
#include <cstdint>
#include <string>

#include "console/console.h"

namespace zorvana {

enum class ClockShade { Running, Paused };  // yellow, or blinking red in a time-out

class GameClock {
 public:
  // A new puzzle: 00:00, not started, no quarter flashed. The first midnight of the
  // run is marked once, whatever the puzzle.
  void startPuzzle();
  // Brings the count up to date with the time of day (the first refresh starts it).
  void refresh(Console& c);
  // True once for each quarter of the minute that the clock reaches: the frame
  // flashes then, when its flash is on.
  bool takeDueFlash();
  // F4 switching the flash: the quarter the clock stands in counts as flashed when
  // it did not, and the other way round, so the first flash waits for the next quarter.
  void flipCurrentQuarter();
  // Writes "MM:SS" in the TIMER box.
  void show(Console& c, ClockShade shade) const;
  // After a time-out, the help or the peek window: the time away does not count.
  void resume(Console& c);

  // "MM:SS" as last brought up to date; empty before the first refresh.
  [[nodiscard]] std::string text() const;
  // The clock went past 59:59, so its text no longer tells the time taken.
  [[nodiscard]] bool wrapped() const { return wrapped_; }

 private:
  // The flag of the quarter the clock stands in; none at second 59.
  bool* currentQuarter();

  std::int16_t seconds_ = 0;
  std::int16_t minutes_ = 0;
  float base_ = 0.0F;  // the time of day, in whole seconds, at which the count of seconds began
  std::int16_t carry_ = 0;
  bool started_ = false;
  bool wrapped_ = false;
  bool midnightMarked_ = false;
  // Quarters from second 0, 15, 30 and 45.
  std::array<bool, 4> quarterFlashed_{};
};

}  // namespace zorvana
