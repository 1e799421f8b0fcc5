// The pictures of a page in its blink phases: each drawn once, and from one to the
// next only the cells that differ.
#include "pixels/phase_pictures.h"

#include <gtest/gtest.h>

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
  const auto change = pictures.show(screen, phase);
  if (!change) return {};
  EXPECT_EQ(change->picture, renderScreen(screen, phase)) << "the picture in view is the phase's own";
  return change->parts;
}

TEST(PhasePictures, ACursorTurningOverCostsItsOneCellAndEachPhaseIsDrawnOnce) {
  PhasePictures pictures;
  const TextScreen screen = promptScreen();
  EXPECT_EQ(shown(pictures, screen, kAllLit), (std::vector<PixelRect>{{0, 0, 640, 400}}))
      << "first, all of it";
  EXPECT_FALSE(pictures.show(screen, kAllLit)) << "the same again: nothing";
  // The cursor stands at row 5, column 18 (after the text): that cell alone.
  const std::vector<PixelRect> cursorCell{{17 * 8, 4 * 16, 8, 16}};
  for (int turn = 0; turn < 5; ++turn) {
    EXPECT_EQ(shown(pictures, screen, kCursorDark), cursorCell) << turn;
    EXPECT_EQ(shown(pictures, screen, kAllLit), cursorCell) << turn;
  }
  // Nothing on the page blinks but the cursor: the text's phase changes nothing.
  EXPECT_FALSE(pictures.show(screen, BlinkPhase{false, true}));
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
  EXPECT_FALSE(pictures.show(screen, kAllLit));
  EXPECT_EQ(pictures.picturesDrawn(), 4);
}

}  // namespace
}  // namespace zorvana::pixels
