// The parts of the picture that a window redraws: the cells whose pixels changed,
// joined along a row of cells.
#include "window/picture_changes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "pixels/screen_image.h"
#include "window/picture_layout.h"

namespace zorvana::window {
namespace {

using Picture = std::vector<std::uint8_t>;

// Four bytes a pixel, all zero, the fourth included; a test lights single pixels on a copy of
// this.
Picture blackPicture() {
  return Picture(static_cast<std::size_t>(kPictureWidth_px * kPictureHeight_px * 4), 0);
}

// Changes just one of the pixel's four bytes, so a comparison has to notice a difference in a
// single channel. Pixel (9, 17) is number 17 * 640 + 9 = 10889, and its byte 43557 is set.
void light(Picture& picture, int x, int y) {
  picture[(static_cast<std::size_t>(y) * kPictureWidth_px + static_cast<std::size_t>(x)) * 4 + 1] = 0xAA;
}

TEST(PictureChanges, AnUnchangedPictureRedrawsNothing) {
  EXPECT_TRUE(changedRects(blackPicture(), blackPicture()).empty());
}

// Rectangles are left, top, width, height, in whole cells of 8 x 16. Pixel (9, 17) lies in the
// second cell of the second row, so its rectangle starts at (8, 16). Pixels 24, 39 and 47 across
// fall in cells 3, 4 and 5, which join into one 24 wide; 24 and 40 leave cell 4 unchanged between
// them and stay apart. The last case lights the bottom row first, yet expects the top one first.
TEST(PictureChanges, EachRunOfChangedCellsInARowIsOneRectangle) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> pixels;
    std::vector<PixelRect> expected;
  };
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

// Every pixel that a turn of the blink phase changes lies in the parts sent for it, in
// 80 and 40 columns, for the cursor and the text turning alone and together; and
// nothing is sent where nothing blinks.
TEST(PictureChanges, ATurnOfTheBlinkPhaseChangesOnlyItsCells) {
  for (const int columns : {80, 40}) {
    TextScreen screen;
    screen.setTextWidth(columns);
    // The three texts make twenty characters, columns 11 to 30, so the line fits in 40 columns as
    // well as in 80.
    screen.moveCursor(16, 11);
    screen.setColors(14, 1);
    screen.writeText(" Type ");
    screen.setColors(16 + 15, 1);  // blinking white
    screen.writeText("<F7>");
    screen.setColors(14, 1);
    screen.writeText(" to start ");
    screen.moveCursor(20, 3);
    screen.setColors(16 + 4, 0);
    screen.writeText("*");
    // The cursor stands clear of the blinking text, so its cell and the text's five can simply be
    // added up below.
    screen.moveCursor(23, 33);
    screen.setCursorVisible(true, 6, 7);
    // From both lit and from both dark, the text turns alone, the cursor alone, then both.
    for (const pixels::BlinkPhase from : {pixels::BlinkPhase{true, true}, pixels::BlinkPhase{false, false}}) {
      for (const pixels::BlinkPhase to : {pixels::BlinkPhase{!from.textLit, from.cursorLit},
                                          pixels::BlinkPhase{from.textLit, !from.cursorLit},
                                          pixels::BlinkPhase{!from.textLit, !from.cursorLit}}) {
        const bool textTurns = from.textLit != to.textLit;
        const bool cursorTurns = from.cursorLit != to.cursorLit;
        const std::vector<PixelRect> parts = blinkRects(screen, cursorTurns, textTurns);
        const pixels::ScreenImage before = pixels::renderScreen(screen, from);
        const pixels::ScreenImage after = pixels::renderScreen(screen, to);
        int changedPixels = 0;
        int sentPixels = 0;
        for (const PixelRect& part : parts) sentPixels += part.width_px * part.height_px;
        for (int y = 0; y < kPictureHeight_px; ++y) {
          for (int x = 0; x < kPictureWidth_px; ++x) {
            const std::size_t at =
                (static_cast<std::size_t>(y) * kPictureWidth_px + static_cast<std::size_t>(x)) * 4;
            // Compares all four bytes of the pixel; an equal one needs no rectangle.
            if (std::equal(before.rgba.begin() + static_cast<std::ptrdiff_t>(at),
                           before.rgba.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           after.rgba.begin() + static_cast<std::ptrdiff_t>(at)))
              continue;
            ++changedPixels;
            const bool sent = std::any_of(parts.begin(), parts.end(), [&](const PixelRect& r) {
              return x >= r.left_px && x < r.left_px + r.width_px && y >= r.top_px &&
                     y < r.top_px + r.height_px;
            });
            // Stops at the first pixel missed, which is enough to name the place.
            ASSERT_TRUE(sent) << columns << " columns, text " << textTurns << ", cursor " << cursorTurns
                              << ": the pixel at " << x << ", " << y << " changed and was not sent";
          }
        }
        // Without a changed pixel the loop above would have checked nothing.
        EXPECT_GT(changedPixels, 0) << columns << " columns";
        // The cells of "<F7>", the star and the cursor, no more.
        const int cellWidth_px = kPictureWidth_px / columns;
        // The areas are summed, so a rectangle too many, or two that overlap, would show here.
        // With both turning, six cells make 6 * 8 * 16 = 768 pixels in 80 columns and 1536 in 40.
        EXPECT_EQ(sentPixels, ((textTurns ? 5 : 0) + (cursorTurns ? 1 : 0)) * cellWidth_px * 16)
            << columns << " columns";
      }
    }
    screen.setCursorVisible(false);
    // The star's blinking colour is still the current one, so a steady one is set before the page
    // is cleared.
    screen.setColors(7, 0);
    screen.clearPage();
    EXPECT_TRUE(blinkRects(screen, true, true).empty()) << "nothing blinks on a blank page";
  }
}

}  // namespace
}  // namespace zorvana::window
