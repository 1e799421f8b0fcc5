// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What only the web page does for the game: keys and taps from the page, the canvas,
// tones through Web Audio, the browser's clocks. The game's waits suspend it until the
// browser has an event or the deadline comes, so a still game costs the page nothing
// but the moments the clock or a blink changes the picture.
#include <functional>
#include <string>

#include "console/port.h"
#include "console/tone_sink.h"
#include "pixels/pixel_presenter.h"
#include "web/page_event.h"
#include "web/page_presenter.h"

namespace zorvana::web {

// An event of the page that is neither a key nor a tap, handled by whoever runs the game.
using PageEventHandler = std::function<void(const PageEvent& event)>;

class WebPort final : public Port, public pixels::PixelScreen {
 public:
  explicit WebPort(ToneSink& tones) : tones_(tones) {}

  // The presenter whose screen the taps fall on.
  void tapsOn(const PagePresenter& presenter) { presenter_ = &presenter; }
  void setPageEventHandler(PageEventHandler handler) { pageEvents_ = std::move(handler); }
  // While waiting for the player to ask for another game (Enter or a tap), and whether
  // the player has since this began.
  void waitForAgain(bool waiting);
  [[nodiscard]] bool againAsked() const { return againAsked_; }

  bool takeArrivals(WaitEnd end, TypeAhead& keys) override;
  void waitForEvents(double now_s, double wake_s, WaitEnd end) override;
  double monotonicNow_s() override;
  double steadyNow_s() override;
  double localTimeOfDayNow_s() override;
  void soundTone(const Tone& tone) override { tones_.play(tone); }
  void announce(const std::string& words) override;
  void screenInView(ScreenInView screen) override;
  // A reload or a closed tab ends the page between two of the game's waits.
  [[nodiscard]] bool endsWithoutWarning() const override { return true; }
  void showParts(const pixels::ScreenImage& picture, const std::vector<pixels::PixelRect>& parts) override;

 private:
  void takePageEvents(TypeAhead& keys);

  ToneSink& tones_;
  const PagePresenter* presenter_ = nullptr;
  PageEventHandler pageEvents_;
  bool againAsked_ = false;
  bool waitingForAgain_ = false;
};

}  // namespace zorvana::web
