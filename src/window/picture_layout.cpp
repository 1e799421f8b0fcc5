// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/picture_layout.h"

#include <algorithm>

namespace zorvana::window {
namespace {

// Room that a desktop's window manager takes round a window for its frame.
constexpr int kFrameAllowanceWidth_px = 16;
constexpr int kFrameAllowanceHeight_px = 48;

int wholeScaleWithin(int width_px, int height_px) {
  return std::max(1, std::min(width_px / kPictureWidth_px, height_px / kPictureHeight_px));
}

}  // namespace

int startScaleFor(int usableWidth_px, int usableHeight_px) {
  return wholeScaleWithin(usableWidth_px - kFrameAllowanceWidth_px,
                          usableHeight_px - kFrameAllowanceHeight_px);
}

PictureRect pictureRectIn(int windowWidth_px, int windowHeight_px) {
  PictureRect rect;
  rect.scale = wholeScaleWithin(windowWidth_px, windowHeight_px);
  // Halves rounded down on both axes, as the centring of an odd margin must go one way.
  rect.left_px = (windowWidth_px - rect.width()) / 2;
  rect.top_px = (windowHeight_px - rect.height()) / 2;
  return rect;
}

}  // namespace zorvana::window
