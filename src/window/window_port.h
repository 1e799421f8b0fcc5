// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What only the desktop window does for the game: takes the window's key presses as
// the game's keys, sleeps on the window's events, puts the parts of a picture that
// changed in the window, and reads the computer's clocks.
#include <SDL_events.h>

#include <optional>

#include "console/port.h"
#include "console/tone_sink.h"
#include "host/computer_port.h"
#include "pixels/pixel_presenter.h"
#include "window/game_window.h"

namespace zorvana::speech {
class PoliteSpeaker;
}

namespace zorvana::window {

class WindowPort final : public host::ComputerPort, public pixels::PixelScreen {
 public:
  // Draws into `window`; `sink` sounds the tones, null is silence.
  WindowPort(GameWindow& window, ToneSink* sink) : window_(window), sink_(sink) {}

  // Takes every event that has arrived; throws WindowClosed once the window is closed.
  bool takeArrivals(WaitEnd end, TypeAhead& keys) override;
  void waitForEvents(double now_s, double wake_s, WaitEnd end) override;
  void soundTone(const Tone& tone) override;
  void announce(const std::string& words) override;
  // When the window has been closed, or a signal has asked it to quit, throws that end.
  void endIfEndedFromOutside(TypeAhead& keys) override { takeArrivals(WaitEnd::OnKey, keys); }
  // Says the game's announcements through `speaker`, which outlives the port.
  void speakWith(speech::PoliteSpeaker* speaker) { speaker_ = speaker; }
  void showParts(const pixels::ScreenImage& picture, const std::vector<PixelRect>& parts) override;

 private:
  void handle(const SDL_Event& event, TypeAhead& keys);

  GameWindow& window_;
  ToneSink* sink_;
  speech::PoliteSpeaker* speaker_ = nullptr;  // null: the game is not spoken
  bool closed_ = false;
  // The event that ended a wait, for the take of what has arrived that follows it.
  std::optional<SDL_Event> waited_;
};

}  // namespace zorvana::window
