// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game in its own window: draws the shown page as the PC's pixels, takes the
// window's key presses as the game's keys, and sleeps on the window's events until a
// key or the next thing that is due.
#include <SDL_events.h>

#include <cstdint>
#include <optional>
#include <string>

#include "console/backend.h"
#include "console/tone_sink.h"
#include "console/type_ahead.h"
#include "host/day_clock.h"
#include "pixels/phase_pictures.h"
#include "window/game_window.h"

namespace zorvana::window {

class WindowBackend : public Backend {
 public:
  // Draws into `window`; `sink` sounds the tones, null is silence.
  WindowBackend(GameWindow& window, ToneSink* sink);

  void present(const TextScreen& screen) override;
  std::optional<Key> takeKey() override;
  void waitForKey(double deadline_s) override;
  void sleepUntil(double deadline_s) override;
  double monotonicNow_s() override;
  double timeOfDayNow_s() override;
  void soundTone(const Tone& tone) override;

  // How often the game has slept on the window's events, for the benchmark.
  [[nodiscard]] std::uint64_t wakeUps() const { return wakeUps_; }

 private:
  enum class WaitEnd { OnKey, OnDeadline };
  void waitUntil(double deadline_s, WaitEnd end);
  // Takes every event that has arrived; throws WindowClosed once the window is closed.
  void takeEvents();
  void handle(const SDL_Event& event);
  [[nodiscard]] bool blinkShows() const;

  GameWindow& window_;
  ToneSink* sink_;
  // The time of day as the terminal game keeps it: read once, then carried on by a
  // clock that no daylight-saving change or step of the system clock moves.
  host::DayClock dayClock_;
  TypeAhead keys_;  // bounded as the console's own, so a flood of events takes no memory
  bool closed_ = false;
  // The page last shown: the console keeps it alive for as long as the game runs.
  const TextScreen* shown_ = nullptr;
  // The page's picture in each blink phase met since the page last changed: blinking is
  // then a choice between pictures drawn once, not a drawing every time the cursor turns.
  pixels::PhasePictures pictures_;
  std::uint64_t wakeUps_ = 0;
};

}  // namespace zorvana::window
