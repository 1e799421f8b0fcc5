// SPDX-License-Identifier: GPL-2.0-or-later
// The parts of the picture that a window or a page redraws: the cells whose pixels changed,
// joined along a row of cells.
#include "pixels/picture_changes.h"

#include <gtest/gtest.h>

#include <vector>

#include "pixels/screen_image.h"

namespace zorvana::pixels {
namespace {

using Picture = std::vector<std::uint8_t>;

// Four bytes a pixel, all zero, alpha included; the comparison needs only two buffers of the same
// size.
Picture blackPicture() {
  return Picture(static_cast<std::size_t>(kImageWidth * kImageHeight * 4), 0);
}

void light(Picture& picture, int x, int y) {
  // Sets the green byte alone, so a change in a single channel must be enough to mark the cell.
  picture[(static_cast<std::size_t>(y) * kImageWidth + static_cast<std::size_t>(x)) * 4 + 1] = 0xAA;
}

TEST(PictureChanges, AnUnchangedPictureRedrawsNothing) {
  EXPECT_TRUE(changedRects(blackPicture(), blackPicture()).empty());
}

TEST(PictureChanges, EachRunOfChangedCellsInARowIsOneRectangle) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> pixels;
    std::vector<PixelRect> expected;
  };
  // Each expected rectangle is left, top, width and height, rounded out to cells of 8 by 16. Pixel
  // 9,17 lies in the cell that starts at 8,16. Columns 24, 39 and 47 fall in cells 3, 4 and 5,
  // which join into one 24 pixels wide, while 24 and 40 leave cell 4 between them.
  const std::vector<Case> cases = {
      {"one pixel inside a cell", {{9, 17}}, {{8, 16, 8, 16}}},
      {"the last pixel", {{639, 399}}, {{632, 384, 8, 16}}},
      {"three cells side by side", {{24, 0}, {39, 15}, {47, 3}}, {{24, 0, 24, 16}}},
      {"cells with a gap between", {{24, 0}, {40, 5}}, {{24, 0, 8, 16}, {40, 0, 8, 16}}},
      {"two rows of cells, top first", {{0, 399}, {100, 0}}, {{96, 0, 8, 16}, {0, 384, 8, 16}}},
  };
  for (const Case& c : cases) {
    Picture after = blackPicture();
    for (const auto& [x, y] : c.pixels) light(after, x, y);
    EXPECT_EQ(changedRects(blackPicture(), after), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace zorvana::pixels
