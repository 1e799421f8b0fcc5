// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The page as the PC's pixels on the canvas, and its text for the page's screen reader.
#include <string>

#include "console/presenter.h"
#include "pixels/pixel_presenter.h"

namespace zorvana::web {

class PagePresenter final : public Presenter {
 public:
  explicit PagePresenter(pixels::PixelScreen& canvas) : pixels_(canvas) {}

  void present(const TextScreen& screen, const ShownFrame& frame, double now_s) override;
  void catchUp(double now_s) override { pixels_.catchUp(now_s); }
  [[nodiscard]] double nextChange_s(double now_s) const override { return pixels_.nextChange_s(now_s); }

  // The screen of the game in play, for the taps on it: none once the game has ended.
  [[nodiscard]] const TextScreen* shown() const { return shown_; }
  // The game has ended: its last picture stays on the page, blinking, and takes no taps.
  void endGame() { shown_ = nullptr; }
  // Forgets the page in view: the next game's first is drawn whole.
  void forget() { pixels_.forget(); }

 private:
  pixels::PixelPresenter pixels_;
  const TextScreen* shown_ = nullptr;
  std::string shownText_;
};

}  // namespace zorvana::web
