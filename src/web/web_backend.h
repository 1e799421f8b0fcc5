// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game in a web page: the screen drawn on the page's canvas, keys and taps
// from the page, tones through Web Audio. The game's waits suspend it until the
// browser has an event or the deadline comes, so a still game costs the page
// nothing but the moments the clock or a blink changes the picture.
#include <functional>
#include <optional>
#include <string>

#include "console/text_screen.h"
#include "console/tone_sink.h"
#include "console/waiting_backend.h"
#include "host/day_clock.h"
#include "pixels/phase_pictures.h"
#include "web/page_event.h"

namespace zorvana::web {

// An event of the page that is neither a key nor a tap, handled by whoever runs the game.
using PageEventHandler = std::function<void(const PageEvent& event)>;

class WebBackend : public WaitingBackend {
 public:
  explicit WebBackend(ToneSink& tones);

  void present(const TextScreen& screen, const ShownFrame& frame) override;
  double monotonicNow_s() override;
  double timeOfDayNow_s() override;
  void soundTone(const Tone& tone) override { tones_.play(tone); }
  void announce(const std::string& words) override;
  // A reload or a closed tab ends the page between two of the game's waits.
  [[nodiscard]] bool endsWithoutWarning() const override { return true; }

  void setPageEventHandler(PageEventHandler handler) { pageEvents_ = std::move(handler); }
  // After the game has ended: waits until the player asks for another (Enter or a tap).
  void waitForPlayAgain();

 private:
  bool takeArrivals(WaitEnd end) override;
  double catchUp_s(double now_s) override;
  void waitForEvents(double now_s, double wake_s, WaitEnd end) override;
  void takePageEvents();
  void showChange(const std::optional<pixels::PhasePictures::Change>& change);

  // As in the terminal: the time of day read once, then advanced by a clock that
  // counts the computer's sleep, so that summer time changes nothing mid-game.
  host::DayClock dayClock_;
  ToneSink& tones_;
  PageEventHandler pageEvents_;
  bool againAsked_ = false;
  bool waitingForAgain_ = false;
  // The screen of the game in play, for the taps on it: none once the game has ended.
  const TextScreen* shown_ = nullptr;
  std::string shownText_;
  pixels::PhasePictures pictures_;  // what the canvas holds, and the page's other phases
};

}  // namespace zorvana::web
