// SPDX-License-Identifier: GPL-2.0-or-later
// Where a tap on the canvas falls on the screen, in half cells: the page says no
// more, and the game decides what the tap means.
#include "web/screen_tap.h"

#include <gtest/gtest.h>

namespace zorvana::web {
namespace {

TEST(ScreenTap, APixelOfThePictureIsItsHalfCellOnTheScreenShown) {
  TextScreen play;
  play.setTextWidth(40);  // cells of 16 x 16 pixels
  TextScreen wide;        // 80 columns: cells of 8 x 16
  struct Case {
    const TextScreen* screen = nullptr;
    int x = 0;
    int y = 0;
    std::optional<Tap> tap;
  };
  const Case cases[] = {
      {&play, 0, 0, Tap{0, 0}},
      {&play, 7, 7, Tap{0, 0}},
      {&play, 8, 8, Tap{1, 1}},
      // The centre of the first tile, row 9 and column 18.
      {&play, 17 * 16 + 8, 8 * 16 + 8, Tap{17, 35}},
      {&play, 639, 399, Tap{49, 79}},
      {&wide, 639, 399, Tap{49, 159}},
      {&wide, 4, 0, Tap{0, 1}},
      {&play, 640, 10, std::nullopt},
      {&play, -1, 10, std::nullopt},
      {&play, 10, 400, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(tapAt(*c.screen, c.x, c.y), c.tap) << c.x << ", " << c.y;
}

}  // namespace
}  // namespace zorvana::web
