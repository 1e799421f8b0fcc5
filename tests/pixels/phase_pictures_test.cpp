// SPDX-License-Identifier: GPL-2.0-or-later
// The pictures of a page in its blink phases: each drawn once, and from one to the
// next only the cells that differ.
#include "pixels/phase_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace zorvana::pixels {
namespace {

constexpr BlinkPhase kAllLit{true, true};
constexpr BlinkPhase kCursorDark{true, false};
constexpr BlinkPhase kAllDark{false, false};

// The title screen's case: a line of text and the cursor blinking beside it.
TextScreen promptScreen() {
  TextScreen screen;
  screen.setTextWidth(80);
  screen.moveCursor(5, 10);
  screen.writeText("Type Esc");
  screen.setCursorVisible(true);
  return screen;
}

std::vector<PixelRect> shown(PhasePictures& pictures, const TextScreen& screen, BlinkPhase phase) {
  const auto change = pictures.show(screen, shownFrameOf(screen), phase);
  if (!change) return {};
  EXPECT_EQ(change->picture, renderScreen(screen, phase)) << "the picture in view is the phase's own";
  return change->parts;
}

TEST(PhasePictures, ACursorTurningOverCostsItsOneCellAndEachPhaseIsDrawnOnce) {
  PhasePictures pictures;
  const TextScreen screen = promptScreen();
  EXPECT_EQ(shown(pictures, screen, kAllLit), (std::vector<PixelRect>{{0, 0, 640, 400}}))
      << "first, all of it";
  EXPECT_FALSE(pictures.show(screen, shownFrameOf(screen), kAllLit)) << "the same again: nothing";
  // The cursor stands at row 5, column 18 (after the text): that cell alone.
  const std::vector<PixelRect> cursorCell{{17 * 8, 4 * 16, 8, 16}};
  for (int turn = 0; turn < 5; ++turn) {
    EXPECT_EQ(shown(pictures, screen, kCursorDark), cursorCell) << turn;
    EXPECT_EQ(shown(pictures, screen, kAllLit), cursorCell) << turn;
  }
  // Nothing on the page blinks but the cursor: the text's phase changes nothing.
  EXPECT_FALSE(pictures.show(screen, shownFrameOf(screen), BlinkPhase{false, true}));
  EXPECT_EQ(pictures.picturesDrawn(), 2);
}

TEST(PhasePictures, ANewPageCostsTheCellsThatDifferFromThePictureInView) {
  PhasePictures pictures;
  TextScreen screen = promptScreen();
  static_cast<void>(shown(pictures, screen, kAllDark));
  screen.moveCursor(5, 12);
  screen.writeText("c");  // "Type Esc" becomes "Type Ecc", and the cursor moves on by one
  screen.moveCursor(5, 18);
  EXPECT_EQ(shown(pictures, screen, kAllDark), (std::vector<PixelRect>{{11 * 8, 4 * 16, 8, 16}}))
      << "the dark cursor's move shows nothing";
  EXPECT_EQ(shown(pictures, screen, kAllLit), (std::vector<PixelRect>{{17 * 8, 4 * 16, 8, 16}}));

  // Another page whose pixels are those in view: a blank in another colour.
  screen.setColors(4, 0);
  screen.moveCursor(20, 1);
  screen.writeText(" ");
  screen.moveCursor(5, 18);
  EXPECT_FALSE(pictures.show(screen, shownFrameOf(screen), kAllLit));
  EXPECT_EQ(pictures.picturesDrawn(), 4);
}

// A new page's picture is the one in view with its changed cells drawn again: it is
// the new page's own picture, and what is sent is where the two differ, whatever
// changed between them (text, colours, blinking, the cursor, the phase).
TEST(PhasePictures, ANewPageDrawnOverThePictureInViewIsItsOwnPicture) {
  struct Case {
    const char* what;
    void (*change)(TextScreen&);
    BlinkPhase from;
    BlinkPhase to;
  };
  const std::vector<Case> cases{
      {"a clock's second",
       [](TextScreen& s) {
         s.moveCursor(2, s.width() - 8);
         s.writeText("00:01");
       },
       kAllLit, kAllLit},
      {"the cursor moved", [](TextScreen& s) { s.moveCursor(9, 3); }, kAllLit, kAllLit},
      {"the cursor hidden", [](TextScreen& s) { s.setCursorVisible(false); }, kCursorDark, kCursorDark},
      {"the cursor's shape", [](TextScreen& s) { s.setCursorVisible(true, 0, 7); }, kAllLit, kAllLit},
      {"blinking text, the phase turned",
       [](TextScreen& s) {
         s.setColors(16 + 12, 1);
         s.moveCursor(12, 1);
         s.writeText("BLINK");
       },
       kAllLit, kAllDark},
      {"the same look in another colour",
       [](TextScreen& s) {
         s.setColors(4, 0);
         s.moveCursor(20, 1);
         s.writeText(" ");
       },
       kAllLit, kAllLit},
      {"the frame recoloured",
       [](TextScreen& s) {
         s.setColors(9, 2);
         for (int row = 1; row <= 25; ++row) {
           s.moveCursor(row, 1);
           s.writeText("|");
           s.moveCursor(row, s.width());
           s.writeText("|");
         }
       },
       kAllDark, kAllLit},
  };
  for (const int columns : {80, 40}) {
    for (const Case& c : cases) {
      TextScreen screen = promptScreen();
      screen.setTextWidth(columns);
      screen.moveCursor(5, 10);
      screen.setColors(16 + 14, 1);
      screen.writeText("Type Esc");
      PhasePictures pictures;
      static_cast<void>(shown(pictures, screen, c.from));
      const ScreenImage before = renderScreen(screen, c.from);
      c.change(screen);
      const std::vector<PixelRect> parts = shown(pictures, screen, c.to);  // checks the picture
      EXPECT_EQ(parts, changedRects(before.rgba, renderScreen(screen, c.to).rgba))
          << columns << ": " << c.what;
    }
  }
}

// Every pixel that a turn of the blink phase changes lies in the parts sent for it, in
// 80 and 40 columns, for the cursor and the text turning alone and together; and
// nothing is sent where nothing blinks.
TEST(PhasePictures, ATurnOfTheBlinkPhaseSendsOnlyTheCellsItChanges) {
  for (const int columns : {80, 40}) {
    TextScreen screen;
    screen.setTextWidth(columns);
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
    screen.moveCursor(23, 33);
    screen.setCursorVisible(true, 6, 7);
    for (const BlinkPhase from : {BlinkPhase{true, true}, BlinkPhase{false, false}}) {
      for (const BlinkPhase to :
           {BlinkPhase{!from.textLit, from.cursorLit}, BlinkPhase{from.textLit, !from.cursorLit},
            BlinkPhase{!from.textLit, !from.cursorLit}}) {
        const bool textTurns = from.textLit != to.textLit;
        const bool cursorTurns = from.cursorLit != to.cursorLit;
        PhasePictures pictures;
        pictures.show(screen, shownFrameOf(screen), from);
        const std::vector<PixelRect> parts = shown(pictures, screen, to);
        const ScreenImage before = renderScreen(screen, from);
        const ScreenImage after = renderScreen(screen, to);
        int changedPixels = 0;
        int sentPixels = 0;
        for (const PixelRect& part : parts) sentPixels += part.width_px * part.height_px;
        for (int y = 0; y < kImageHeight; ++y) {
          for (int x = 0; x < kImageWidth; ++x) {
            const std::size_t at =
                (static_cast<std::size_t>(y) * kImageWidth + static_cast<std::size_t>(x)) * 4;
            if (std::equal(before.rgba.begin() + static_cast<std::ptrdiff_t>(at),
                           before.rgba.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           after.rgba.begin() + static_cast<std::ptrdiff_t>(at)))
              continue;
            ++changedPixels;
            const bool sent = std::any_of(parts.begin(), parts.end(), [&](const PixelRect& r) {
              return x >= r.left_px && x < r.left_px + r.width_px && y >= r.top_px &&
                     y < r.top_px + r.height_px;
            });
            ASSERT_TRUE(sent) << columns << " columns, text " << textTurns << ", cursor " << cursorTurns
                              << ": the pixel at " << x << ", " << y << " changed and was not sent";
          }
        }
        EXPECT_GT(changedPixels, 0) << columns << " columns";
        // The cells of "<F7>", the star and the cursor, no more.
        const int cellWidth_px = kImageWidth / columns;
        EXPECT_EQ(sentPixels, ((textTurns ? 5 : 0) + (cursorTurns ? 1 : 0)) * cellWidth_px * 16)
            << columns << " columns";
      }
    }
    screen.setCursorVisible(false);
    screen.setColors(7, 0);
    screen.clearPage();
    PhasePictures blank;
    blank.show(screen, shownFrameOf(screen), kAllLit);
    EXPECT_TRUE(shown(blank, screen, kAllDark).empty()) << "nothing blinks on a blank page";
  }
}

// A wait turns the cursor over with no screen at hand: the web page's game may have
// ended under it, its screen gone, while the prompt's cursor still blinks.
TEST(PhasePictures, APageLastShownTurnsItsPhaseWithoutItsScreen) {
  PhasePictures pictures;
  EXPECT_FALSE(pictures.show(kAllLit)) << "nothing shown yet";
  ScreenImage darkCursor;
  {
    const TextScreen screen = promptScreen();
    static_cast<void>(shown(pictures, screen, kAllLit));
    darkCursor = renderScreen(screen, kCursorDark);
  }
  const auto change = pictures.show(kCursorDark);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->picture, darkCursor);
  EXPECT_EQ(change->parts, (std::vector<PixelRect>{{17 * 8, 4 * 16, 8, 16}}));
  EXPECT_FALSE(pictures.show(kCursorDark));
}

}  // namespace
}  // namespace zorvana::pixels
