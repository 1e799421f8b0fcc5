// SPDX-License-Identifier: GPL-2.0-or-later
#include "pixels/screen_image.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "pixels/font.h"

namespace zorvana::pixels {
namespace {

// Checks the renderer that turns a text screen into RGBA pixels. Small screens are built with
// known characters, colours, cursor and pages, rendered in a given blink phase, and read back
// pixel by pixel. Expected values come from the VGA palette and from the font's own glyphs, so a
// fault in a glyph's shape does not show here.
constexpr BlinkPhase kAllLit{.textLit = true, .cursorLit = true};

std::uint32_t hex(Rgb colour) {
  // Packs a colour as 0xRRGGBB, so it compares directly with the palette constants. Red and green
  // are widened before the shift.
  return (std::uint32_t{colour.red} << 16U) | (std::uint32_t{colour.green} << 8U) | colour.blue;
}

// A screen of the given width with one character written at (row, column).
TextScreen screenWith(int columns, int row, int column, std::uint8_t code, int foreground, int background) {
  TextScreen screen;
  screen.setTextWidth(columns);
  // A visible cursor would light pixels of its own and spoil the comparison with the glyph.
  screen.setCursorVisible(false);
  screen.setColors(foreground, background);
  screen.moveCursor(row, column);
  screen.writeText(std::string(1, static_cast<char>(code)));
  return screen;
}

TEST(ScreenImage, TheSixteenColoursAreTheVgaOnes) {
  const std::uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int colour = 0; colour < 16; ++colour) {
    // The full block shows the foreground, the blank the background (0-7 only).
    const ScreenImage block = renderScreen(screenWith(80, 1, 1, 219, colour, 0), kAllLit);
    EXPECT_EQ(hex(block.pixel(3, 5)), expected[colour]) << "foreground " << colour;
    if (colour < 8) {
      const ScreenImage blank = renderScreen(screenWith(80, 1, 1, 32, 15, colour), kAllLit);
      EXPECT_EQ(hex(blank.pixel(3, 5)), expected[colour]) << "background " << colour;
    }
  }
}

TEST(ScreenImage, EightyColumnsAreEightBySixteenCellsOfTheGlyph) {
  // Row 25, column 80 is the last cell of the page. Its left edge is 79 * 8 = 632 and its top 24 *
  // 16 = 384, so the loop runs to the image's last pixel.
  const ScreenImage image = renderScreen(screenWith(80, 25, 80, 'A', 14, 1), kAllLit);
  const int left = 79 * 8;
  const int top = 24 * 16;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(hex(image.pixel(left + x, top + y)), glyphPixelSet('A', x, y) ? 0xFFFF55U : 0x0000AAU)
          << x << "," << y;
    }
  }
  EXPECT_EQ(hex(image.pixel(left - 1, top)), 0U) << "the cell before stays black";
  // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) ASSERT_EQ(image.rgba[i], 0xFF) << "opaque";
}

TEST(ScreenImage, FortyColumnsDoubleEachGlyphAcrossSixteenPixels) {
  const ScreenImage image = renderScreen(screenWith(40, 9, 40, 'W', 10, 4), kAllLit);
  const int left = 39 * 16;
  const int top = 8 * 16;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Pixels 0 and 1 both show glyph column 0, and 14 and 15 both show column 7. The height is
      // not doubled, so y is used as it is.
      EXPECT_EQ(hex(image.pixel(left + x, top + y)), glyphPixelSet('W', x / 2, y) ? 0x55FF55U : 0xAA0000U)
          << x << "," << y;
    }
  }
}

TEST(ScreenImage, BlinkingTextShowsOnlyItsBackgroundWhenTheTextPhaseIsDark) {
  TextScreen screen = screenWith(40, 1, 1, 219, 20, 1);  // blinking red on blue
  screen.setColors(14, 1);
  // Writing goes on where screenWith() left the cursor, so this block lands in column 2, from
  // pixel 16 on.
  screen.writeText("\xDB");  // steady yellow beside it
  const ScreenImage lit = renderScreen(screen, kAllLit);
  const ScreenImage dark = renderScreen(screen, {.textLit = false, .cursorLit = true});
  EXPECT_EQ(hex(lit.pixel(5, 5)), 0xAA0000U);
  EXPECT_EQ(hex(dark.pixel(5, 5)), 0x0000AAU);
  EXPECT_EQ(hex(dark.pixel(16 + 5, 5)), 0xFFFF55U) << "text that does not blink stays";
}

// The rows of the cell at (row 3, column 5) of a 40-column screen that the cursor lights.
std::vector<int> cursorRows(const TextScreen& screen, BlinkPhase phase) {
  // Row 3, column 5 starts at pixel 4 * 16 = 64 across and 2 * 16 = 32 down.
  const ScreenImage image = renderScreen(screen, phase);
  std::vector<int> rows;
  for (int y = 0; y < 16; ++y) {
    int lit = 0;
    for (int x = 0; x < 16; ++x) lit += hex(image.pixel(4 * 16 + x, 2 * 16 + y)) == 0xFFFFFFU ? 1 : 0;
    // Only a row lit over its full width counts. The cell beneath is blank on black, so white can
    // come only from the cursor.
    if (lit == 16) rows.push_back(y);
  }
  return rows;
}

TEST(ScreenImage, TheCursorTakesItsShapeInTheForegroundAndBlinks) {
  struct Case {
    const char* name;
    bool visible;
    int startLine;
    int stopLine;
    BlinkPhase phase;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {"underline", true, 6, 7, kAllLit, {14, 15}},
      {"the tall block of the prompts", true, 2, 10, kAllLit, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"a block of the old 8-line cell",
       true,
       0,
       7,
       kAllLit,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"start below stop", true, 9, 3, kAllLit, {}},
      {"hidden", false, 2, 10, kAllLit, {}},
      {"dark phase", true, 2, 10, {.textLit = true, .cursorLit = false}, {}},
      {"lit while blinking text is dark", true, 6, 7, {.textLit = false, .cursorLit = true}, {14, 15}},
  };
  for (const Case& c : cases) {
    TextScreen screen;
    screen.setTextWidth(40);
    screen.setColors(15, 0);
    screen.clearPage();  // the cursor takes the foreground of the cell it stands on
    screen.setCursorVisible(c.visible, c.startLine, c.stopLine);
    screen.moveCursor(3, 5);
    EXPECT_EQ(cursorRows(screen, c.phase), c.rows) << c.name;
  }
}

TEST(ScreenImage, OnlyTheShownPageIsDrawn) {
  TextScreen screen;
  screen.setTextWidth(40);
  screen.setCursorVisible(false);
  // The first number is the page written to and the second the page shown, so the red fill goes to
  // page 7 while page 0 stays in view, black.
  screen.selectPages(7, 0);
  screen.setColors(15, 4);
  screen.clearPage();
  EXPECT_EQ(hex(renderScreen(screen, kAllLit).pixel(300, 200)), 0U);
  // Nothing is written between the two renders; showing page 7 is what brings the red up.
  screen.selectPages(7, 7);
  EXPECT_EQ(hex(renderScreen(screen, kAllLit).pixel(300, 200)), 0xAA0000U);
}

}  // namespace
}  // namespace zorvana::pixels
