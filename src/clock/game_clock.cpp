// SPDX-License-Identifier: GPL-2.0-or-later
#include "clock/game_clock.h"

#include <cmath>

#include "shared/layout.h"
#include "shared/palette.h"

namespace zorvana {
namespace {

constexpr int kSecondsPerDay = 86400;

int wholeSecondsNow(Console& c) {
  return static_cast<int>(std::floor(c.secondsSinceMidnight()));
}

float baseReading(int seconds) {
  return static_cast<float>(((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay);
}

// The quarters of the minute, in the order they are tested: 15-29, 30-44, 45-58
// and 0-14. Second 59 lies in none.
struct Quarter {
  int first_s;
  int last_s;
  std::size_t flag;
  std::size_t preceding;
};
constexpr Quarter kQuarters[] = {{15, 29, 1, 0}, {30, 44, 2, 1}, {45, 58, 3, 2}, {0, 14, 0, 3}};

std::string twoDigits(int value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? std::string(1, '0') + text : text;
}

}  // namespace

void GameClock::startPuzzle() {
  const bool midnightMarked = midnightMarked_;
  *this = GameClock{};
  midnightMarked_ = midnightMarked;
}

void GameClock::refresh(Console& c) {
  const int now_s = wholeSecondsNow(c);
  // Seconds from the base reading to now. The time of day starts again from 0 at
  // every midnight, so a reading below the base lies in the next day.
  const auto sinceBase = [&] {
    const int elapsed = now_s - static_cast<int>(base_);
    return ((elapsed % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
  };

  if (!started_) base_ = baseReading(now_s);

  if (!midnightMarked_ && c.timeOfDayText().starts_with("00")) {
    // Past the first midnight of the run the count goes on from the seconds last shown.
    // After a sleep across midnight the base is kept instead, so that no counted second is lost.
    const bool sleptAcross = sinceBase() + carry_ > seconds_ + 1;
    if (!sleptAcross) {
      base_ = baseReading(now_s);
      carry_ = seconds_;
    }
    midnightMarked_ = true;
    c.beep();
  }

  const int count_s = sinceBase() + carry_;
  if (count_s >= 60) {
    // Normally exactly 60; after a long gap (the machine asleep) every whole minute counts.
    seconds_ = static_cast<std::int16_t>(count_s % 60);
    const int minutes = minutes_ + count_s / 60;
    if (minutes >= 60) wrapped_ = true;
    minutes_ = static_cast<std::int16_t>(minutes % 60);
    base_ = baseReading(now_s - seconds_);
    carry_ = 0;
  } else {
    seconds_ = static_cast<std::int16_t>(count_s);
  }
  started_ = true;
}

bool GameClock::takeDueFlash() {
  for (const Quarter& quarter : kQuarters) {
    if (seconds_ < quarter.first_s || seconds_ > quarter.last_s) continue;
    if (quarterFlashed_[quarter.flag]) return false;
    quarterFlashed_[quarter.flag] = true;
    quarterFlashed_[quarter.preceding] = false;
    return true;
  }
  return false;
}

bool* GameClock::currentQuarter() {
  for (const Quarter& quarter : kQuarters) {
    if (seconds_ >= quarter.first_s && seconds_ <= quarter.last_s) return &quarterFlashed_[quarter.flag];
  }
  return nullptr;
}

void GameClock::flipCurrentQuarter() {
  if (bool* flag = currentQuarter()) *flag = !*flag;
}

std::string GameClock::text() const {
  if (!started_) return {};
  return twoDigits(minutes_) + ":" + twoDigits(seconds_);
}

void GameClock::show(Console& c, ClockShade shade) const {
  c.moveCursor(layout::kClock.row, layout::kClock.column);
  c.setColors(shade == ClockShade::Running ? color::kYellow : color::blinking(color::kRed), color::kBlack);
  c.writeLine(text());
}

void GameClock::resume(Console& c) {
  base_ = baseReading(wholeSecondsNow(c) - seconds_);
  // The seconds shown already hold anything carried across midnight; counting it
  // again after the pause would make the clock jump.
  carry_ = 0;
}

}  // namespace zorvana
