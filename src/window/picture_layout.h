// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the PC's 640x400 screen stands in the window: magnified by a whole number,
// so that every pixel of the PC is a square of the window's, centred on black.
#include "pixels/screen_image.h"

namespace zorvana::window {

inline constexpr int kPictureWidth_px = pixels::kImageWidth;
inline constexpr int kPictureHeight_px = pixels::kImageHeight;

// Its size is in the window's pixels, as are the offsets.
struct PictureRect {
  int scale = 1;
  int left_px = 0;
  int top_px = 0;
  [[nodiscard]] int width() const { return kPictureWidth_px * scale; }
  [[nodiscard]] int height() const { return kPictureHeight_px * scale; }
  friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The largest whole magnification whose window fits a desktop area of this size with
// room left for the window's title bar and borders; 1 on the smallest desktops.
int startScaleFor(int usableWidth_px, int usableHeight_px);

// The picture in a window of this size: the largest whole magnification that fits,
// centred. A window smaller than the PC's screen shows it unmagnified, its middle.
PictureRect pictureRectIn(int windowWidth_px, int windowHeight_px);

}  // namespace zorvana::window
