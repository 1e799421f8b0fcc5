#include "clock/game_clock.h"

#include <cmath>
#include <string>

#include "game/saved_cursor.h"
#include "screen/frame.h"

namespace zorvana {
namespace {

constexpr int kSecondsPerDay = 86400;

int wholeSecondsNow(Console& c) {
  return static_cast<int>(std::floor(c.secondsSinceMidnight()));
}

// Seconds from the base reading to now. The time of day starts again from 0 at
// every midnight, so a reading below the base lies in the next day.
int secondsSinceBase(const GameState& s, int now_s) {
  const int elapsed = now_s - static_cast<int>(s.clockBase);
  return ((elapsed % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
}

float baseReading(int seconds) {
  return static_cast<float>(((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay);
}

struct FlashWindow {
  std::int16_t first_s;
  std::int16_t last_s;
  std::int16_t GameState::*done;
  std::int16_t GameState::*preceding;
};

// The quarters of the minute, in the order they are tested. Second 59 lies in none.
constexpr FlashWindow kFlashWindows[] = {
    {15, 29, &GameState::flashDone15, &GameState::flashDone0},
    {30, 44, &GameState::flashDone30, &GameState::flashDone15},
    {45, 58, &GameState::flashDone45, &GameState::flashDone30},
    {0, 14, &GameState::flashDone0, &GameState::flashDone45},
};

void flashFrameWhenDue(Game& game) {
  GameState& s = game.state;
  for (const FlashWindow& window : kFlashWindows) {
    if (s.clockSeconds < window.first_s || s.clockSeconds > window.last_s) continue;
    if (s.*window.done != 0) return;
    s.frameOnly = 1;
    recolorFrame(game);
    s.frameOnly = 0;
    s.*window.done = 1;
    game.console.playTone(300, 4);
    game.console.playTone(600, 1);
    s.*window.preceding = 0;
    return;
  }
}

std::string twoDigits(std::int16_t value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? std::string(1, '0') + text : text;
}

void writeClockText(Game& game, int foreground) {
  Console& c = game.console;
  c.moveCursor(12, 33);
  c.setColors(foreground, 0);
  c.writeLine(game.state.clockText);
}

}  // namespace

void refreshClock(Game& game) {
  Console& c = game.console;
  GameState& s = game.state;
  const int now_s = wholeSecondsNow(c);

  if (s.clockStarted != 1) s.clockBase = baseReading(now_s);

  if (s.midnightHandled == 0 && c.timeOfDayText().starts_with("00")) {
    // Past the first midnight of the run the count goes on from the seconds last shown.
    // After a sleep across midnight the base is kept instead, so that no counted second is lost.
    const bool sleptAcross = secondsSinceBase(s, now_s) + s.clockCarry > s.clockSeconds + 1;
    if (!sleptAcross) {
      s.clockBase = baseReading(now_s);
      s.clockCarry = s.clockSeconds;
    }
    s.midnightHandled = 1;
    c.beep();
  }

  const int count_s = secondsSinceBase(s, now_s) + s.clockCarry;
  if (count_s >= 60) {
    // Normally exactly 60; after a long gap (the machine asleep) every whole minute counts.
    s.clockSeconds = static_cast<std::int16_t>(count_s % 60);
    const int minutes = s.clockMinutes + count_s / 60;
    if (minutes >= 60) s.clockWrapped = 1;
    s.clockMinutes = static_cast<std::int16_t>(minutes % 60);
    s.clockBase = baseReading(now_s - s.clockSeconds);
    s.clockCarry = 0;
  } else {
    s.clockSeconds = static_cast<std::int16_t>(count_s);
  }
  s.clockStarted = 1;

  if (s.frameFlashOff != -1) flashFrameWhenDue(game);

  s.secondsText = twoDigits(s.clockSeconds);
  s.minutesText = twoDigits(s.clockMinutes);
  s.clockText = s.minutesText + ":" + s.secondsText;
  writeClockText(game, 14);
}

void timeOutKey(Game& game) {
  Console& c = game.console;
  c.playTone(500, 5);
  saveCursor(game);
  // The pause shows the time of the last refresh, blinking red.
  writeClockText(game, 20);
  waitForResume(game);
  writeClockText(game, 14);
  restoreCursor(game);
}

void waitForResume(Game& game) {
  do {
    game.state.keyText = game.console.pollKey();
  } while (game.state.keyText.empty());
  resumeClock(game);
}

void resumeClock(Game& game) {
  GameState& s = game.state;
  s.clockBase = baseReading(wholeSecondsNow(game.console) - s.clockSeconds);
  // The seconds shown already hold anything carried across midnight; counting it
  // again after the pause would make the clock jump.
  s.clockCarry = 0;
}

}  // namespace zorvana
