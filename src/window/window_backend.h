// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game in its own window: draws the shown page as the PC's pixels, takes the
// window's key presses as the game's keys, and sleeps on the window's events until a
// key or the next thing that is due.
#include <SDL_events.h>

#include <cstdint>
#include <optional>
#include <string>

#include "console/tone_sink.h"
#include "console/waiting_backend.h"
#include "host/day_clock.h"
#include "pixels/phase_pictures.h"
#include "window/game_window.h"

namespace zorvana::speech {
class PoliteSpeaker;
}

namespace zorvana::window {

class WindowBackend : public WaitingBackend {
 public:
  // Draws into `window`; `sink` sounds the tones, null is silence.
  WindowBackend(GameWindow& window, ToneSink* sink);

  void present(const TextScreen& screen, const ShownFrame& frame) override;
  double monotonicNow_s() override;
  double timeOfDayNow_s() override;
  void soundTone(const Tone& tone) override;
  void announce(const std::string& words) override;
  // Says the game's announcements through `speaker`, which outlives the back end.
  void speakWith(speech::PoliteSpeaker* speaker) { speaker_ = speaker; }

  // When the window has been closed, or a signal has asked it to quit, throws that end.
  void endIfEndedFromOutside() override { takeEvents(); }

  // How often the game has slept on the window's events, for the benchmark.
  [[nodiscard]] std::uint64_t wakeUps() const { return wakeUps_; }

 private:
  bool takeArrivals(WaitEnd end) override;
  double catchUp_s(double now_s) override;
  void waitForEvents(double now_s, double wake_s, WaitEnd end) override;
  // Takes every event that has arrived; throws WindowClosed once the window is closed.
  void takeEvents();
  void handle(const SDL_Event& event);
  void showChange(const std::optional<pixels::PhasePictures::Change>& change);

  GameWindow& window_;
  ToneSink* sink_;
  speech::PoliteSpeaker* speaker_ = nullptr;  // null: the game is not spoken
  // The time of day as the terminal game keeps it: read once, then carried on by a
  // clock that no daylight-saving change or step of the system clock moves.
  host::DayClock dayClock_;
  bool closed_ = false;
  // The page's picture in each blink phase met since the page last changed: blinking is
  // then a choice between pictures drawn once, not a drawing every time the cursor turns.
  pixels::PhasePictures pictures_;
  std::uint64_t wakeUps_ = 0;
};

}  // namespace zorvana::window
