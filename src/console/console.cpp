// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/console.h"

#include "console/clock_ticks.h"
#include "console/keys.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace zorvana {

void Console::present() {
  // Worked out again only once the screen has changed: most presents change nothing.
  if (!shownFrame_ || shownFrame_->revision != screen_.revision()) shownFrame_ = shownFrameOf(screen_);
  backend_.present(screen_, *shownFrame_);
}

double Console::wakeDeadline_s(NextChange next) {
  if (next == NextChange::OnlyByKey) return std::numeric_limits<double>::infinity();
  const double tod = backend_.timeOfDayNow_s();
  double tick = std::floor(tod / kTickSeconds) + 1.0;
  if (next == NextChange::NextSecond) {
    // The first tick whose reading has another whole second; at midnight the readings
    // start again from 0, which the time of day reaches before that tick's time.
    const double shown = std::floor(firstReadingSincePoll_s_.value_or(secondsSinceMidnight()));
    while (std::floor(tick * kTickSeconds) == shown) tick += 1.0;
  }
  double wait_s = tick * kTickSeconds - tod;
  // Rounding can leave a reading a hair below the tick it has reached; then the wait
  // would end at once, again and again, and time would stand still.
  if (wait_s < 1e-6) wait_s += 1e-6;
  return backend_.monotonicNow_s() + wait_s;
}

std::optional<Key> Console::pollKey(NextChange next) {
  if (const std::optional<Key> key = backend_.takeKey(tapsTaken_ ? Taps::Taken : Taps::Dropped)) {
    firstReadingSincePoll_s_.reset();
    answeringKey_ = true;
    return key;
  }
  present();
  const double deadline_s = wakeDeadline_s(next);
  firstReadingSincePoll_s_.reset();
  answeringKey_ = false;
  backend_.waitForKey(deadline_s);
  return std::nullopt;
}

Key Console::nextKey() {
  for (;;) {
    if (const std::optional<Key> key = pollKey()) return *key;
  }
}

// Taps are taken while this lives, however the wait inside it ends.
class Console::TakingTaps {
 public:
  explicit TakingTaps(bool& taken) : taken_(taken) { taken_ = true; }
  ~TakingTaps() { taken_ = false; }
  TakingTaps(const TakingTaps&) = delete;
  TakingTaps& operator=(const TakingTaps&) = delete;

 private:
  bool& taken_;
};

std::optional<Key> Console::pollInput(NextChange next) {
  const TakingTaps taps(tapsTaken_);
  return pollKey(next);
}

Key Console::nextInput() {
  const TakingTaps taps(tapsTaken_);
  return nextKey();
}

void Console::flushTypeAhead() {
  backend_.dropKeys();
}

void Console::playTone(double frequency_hz, double ticks) {
  scheduleTone(frequency_hz, ticks, false);
}

void Console::playWarningTone(double frequency_hz, double ticks) {
  scheduleTone(frequency_hz, ticks, true);
}

void Console::scheduleTone(double frequency_hz, double ticks, bool isWarning) {
  sound(Tone{frequency_hz, 0.0, ticks * kTickSeconds, false, isWarning, answeringKey_ || isWarning});
}

// A tone that follows another is handed to the back end at once and only then waited
// for: its sound device has the whole of the tone before to take it in, and need not
// hold back every run for a tone that might follow it.
void Console::sound(Tone tone) {
  const double now_s = backend_.monotonicNow_s();
  const double previousEnd_s = toneEnd_s_;
  tone.start_s = std::max(now_s, previousEnd_s);  // back to back, exactly
  toneEnd_s_ = tone.end_s();
  backend_.soundTone(tone);
  if (now_s < previousEnd_s) {
    present();
    backend_.sleepUntil(previousEnd_s);
  }
}

void Console::beep() {
  sound(Tone{kBeepFrequencyHz, 0.0, kBeepSeconds, true, true, true});
}

std::int64_t Console::clockTick() {
  auto tick = static_cast<std::int64_t>(std::floor(backend_.timeOfDayNow_s() / kTickSeconds));
  // A time of day a hair below midnight can round up to the tick of a whole day.
  if (tick >= kTicksPerDay) tick = 0;
  if (!firstReadingSincePoll_s_) firstReadingSincePoll_s_ = tickReading_s(tick);
  return tick;
}

double Console::secondsSinceMidnight() {
  return tickReading_s(clockTick());
}

std::string Console::timeOfDayText() {
  const auto whole = static_cast<long>(secondsSinceMidnight());
  char text[16];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", whole / 3600 % 24, whole / 60 % 60, whole % 60);
  return text;
}

void Console::pace(double delay_s) {
  present();
  backend_.sleepUntil(backend_.monotonicNow_s() + delay_s);
}

}  // namespace zorvana
