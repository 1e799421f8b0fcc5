// SPDX-License-Identifier: GPL-2.0-or-later
// The page as pixels over time: each thing that blinks wakes the game at its own turns
// (the cursor every 8 of the card's frames, blinking text every 16), and a turn sends
// only the cells it changes.
#include "pixels/pixel_presenter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pixels/blink_timing.h"

namespace zorvana::pixels {
namespace {

// A screen that keeps the parts it is sent, and the picture then.
class RecordingPixels : public PixelScreen {
 public:
  void showParts(const ScreenImage& picture, const std::vector<PixelRect>& parts) override {
    sent.push_back(parts);
    last = picture;
  }
  std::vector<std::vector<PixelRect>> sent;
  ScreenImage last;
};

TEST(PixelPresenter, TheCursorTurnsOverAtItsOwnTurnsAndCostsItsOneCell) {
  RecordingPixels pixels;
  PixelPresenter presenter(pixels);
  TextScreen screen;
  screen.moveCursor(5, 10);
  screen.writeText("Type Esc");
  presenter.present(screen, shownFrameOf(screen), 0.0);
  ASSERT_EQ(pixels.sent.size(), 1U);
  const double turn_s = presenter.nextChange_s(0.0);
  EXPECT_DOUBLE_EQ(turn_s, nextCursorBlinkChange_s(0.0));
  presenter.catchUp(turn_s - 1e-6);
  EXPECT_EQ(pixels.sent.size(), 1U) << "not yet";
  presenter.catchUp(turn_s);
  ASSERT_EQ(pixels.sent.size(), 2U);
  EXPECT_EQ(pixels.sent[1], (std::vector<PixelRect>{{17 * 8, 4 * 16, 8, 16}}));
  EXPECT_EQ(pixels.last, renderScreen(screen, blinkPhaseAt(turn_s)));
}

TEST(PixelPresenter, BlinkingTextAloneWakesAtTheTextsTurnsAndAStillPageNever) {
  RecordingPixels pixels;
  PixelPresenter presenter(pixels);
  TextScreen screen;
  screen.setCursorVisible(false);
  screen.setColors(16 + 15, 1);
  screen.writeText("<F7>");
  presenter.present(screen, shownFrameOf(screen), 0.0);
  EXPECT_DOUBLE_EQ(presenter.nextChange_s(0.0), nextTextBlinkChange_s(0.0));
  EXPECT_GT(presenter.nextChange_s(0.0), nextCursorBlinkChange_s(0.0)) << "no wake at the cursor's turns";

  TextScreen still;
  still.setCursorVisible(false);
  still.writeText("plain");
  presenter.present(still, shownFrameOf(still), 0.0);
  EXPECT_TRUE(std::isinf(presenter.nextChange_s(0.0)));
}

}  // namespace
}  // namespace zorvana::pixels
