// SPDX-License-Identifier: GPL-2.0-or-later
#include "pixels/pixel_presenter.h"

#include "pixels/blink_timing.h"

namespace zorvana::pixels {

void PixelPresenter::present(const TextScreen& screen, const ShownFrame& frame, double now_s) {
  show(pictures_.show(screen, frame, blinkPhaseAt(now_s)));
}

void PixelPresenter::catchUp(double now_s) {
  // Blinking characters and the cursor change while the game waits.
  show(pictures_.show(blinkPhaseAt(now_s)));
}

void PixelPresenter::show(const std::optional<PhasePictures::Change>& change) {
  // Only the parts that differ from the picture in view are sent.
  if (change) screen_.showParts(change->picture, change->parts);
}

}  // namespace zorvana::pixels
