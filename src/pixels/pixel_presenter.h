// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The page as the PC's pixels, for a screen that draws pixels (a window, a canvas):
// the pictures of each blink phase drawn once, and only the parts of the picture that
// changed sent on to be put on screen.
#include <optional>
#include <vector>

#include "console/presenter.h"
#include "pixels/phase_pictures.h"
#include "pixels/picture_changes.h"
#include "pixels/screen_image.h"

namespace zorvana::pixels {

// Where the pixels go: a port that puts rectangles of a picture on its screen.
class PixelScreen {
 public:
  virtual ~PixelScreen() = default;
  // `parts` of `picture` differ from what the screen holds; the rest is as it was.
  virtual void showParts(const ScreenImage& picture, const std::vector<PixelRect>& parts) = 0;
};

class PixelPresenter final : public Presenter {
 public:
  explicit PixelPresenter(PixelScreen& screen) : screen_(screen) {}

  void present(const TextScreen& screen, const ShownFrame& frame, double now_s) override;
  void catchUp(double now_s) override;
  [[nodiscard]] double nextChange_s(double now_s) const override { return pictures_.nextChange_s(now_s); }

  // The frame of the page in view, or nothing before the first.
  [[nodiscard]] const std::optional<ShownFrame>& frame() const { return pictures_.frame(); }
  // Forgets the page in view: the next is drawn whole.
  void forget() { pictures_ = {}; }

 private:
  void show(const std::optional<PhasePictures::Change>& change);

  PixelScreen& screen_;
  // The page's picture in each blink phase met since the page last changed: blinking is
  // then a choice between pictures drawn once, not a drawing every time the cursor turns.
  PhasePictures pictures_;
};

}  // namespace zorvana::pixels
