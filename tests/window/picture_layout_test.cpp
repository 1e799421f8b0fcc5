// SPDX-License-Identifier: GPL-2.0-or-later
// The PC's screen in the window: a whole magnification, the largest that fits, centred.
#include "window/picture_layout.h"

#include <gtest/gtest.h>

namespace zorvana::window {
namespace {

// The cases pin both limits from each side: scale 2 needs 1280 x 800 for the picture and 16 x 48
// more, so 1296 x 848 gets it and one pixel less either way gets 1. Scale 1 is the least, even
// where no room is left for the frame.
TEST(PictureLayout, TheWindowStartsAtTheLargestWholeScaleThatFitsTheDesktopWithItsFrame) {
  struct Case {
    int width_px, height_px, scale;
  };
  for (const Case& c :
       {Case{1920, 1080, 2}, Case{2560, 1440, 3}, Case{3840, 2160, 5}, Case{1366, 768, 1}, Case{1296, 848, 2},
        Case{1296, 847, 1}, Case{1295, 848, 1}, Case{800, 600, 1}, Case{640, 400, 1}}) {
    EXPECT_EQ(startScaleFor(c.width_px, c.height_px), c.scale) << c.width_px << "x" << c.height_px;
  }
}

// Expected values are scale, left, top. The tighter side sets the scale: 1279 x 2000 is one pixel
// too narrow for 2. An odd remainder rounds down, as (1919 - 1280) / 2 gives 319.
TEST(PictureLayout, ThePictureIsCentredAtTheLargestWholeScaleTheWindowHolds) {
  struct Case {
    int width_px = 0, height_px = 0;
    PictureRect expected;
  };
  for (const Case& c : {Case{640, 400, {1, 0, 0}}, Case{1280, 800, {2, 0, 0}}, Case{1300, 900, {2, 10, 50}},
                        Case{1920, 1080, {2, 320, 140}}, Case{1919, 1200, {2, 319, 200}},
                        Case{3840, 2160, {5, 320, 80}}, Case{1279, 2000, {1, 319, 800}}}) {
    EXPECT_EQ(pictureRectIn(c.width_px, c.height_px), c.expected) << c.width_px << "x" << c.height_px;
  }
}

}  // namespace
}  // namespace zorvana::window
