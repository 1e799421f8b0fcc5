// SPDX-License-Identifier: GPL-2.0-or-later
// What a window or a web page shows, drawn only from the parts that PhasePictures
// sends for each frame the console hands over, is the renderer's picture of the
// screen at every present of a whole game: its title, the scramble, play and the win.
#include <gtest/gtest.h>

#include <cstring>

#include "console/keys.h"
#include "pixels/phase_pictures.h"
#include "support/scripted_game.h"

namespace zorvana::pixels {
namespace {

// The canvas of a back end: only the parts sent are copied into it.
void copyParts(const PhasePictures::Change& change, ScreenImage& canvas) {
  for (const PixelRect& part : change.parts) {
    for (int y = part.top_px; y < part.top_px + part.height_px; ++y) {
      const std::size_t at =
          (static_cast<std::size_t>(y) * kImageWidth + static_cast<std::size_t>(part.left_px)) * 4;
      std::memcpy(canvas.rgba.data() + at, change.picture.rgba.data() + at,
                  static_cast<std::size_t>(part.width_px) * 4);
    }
  }
}

TEST(ShownPicture, TheCanvasIsTheScreensPictureAtEveryPresentOfAGame) {
  testing::ScriptedGame game;
  game.withPuzzles({{"PLATA", "silver; money"}}).withRecords();
  game.startFirstPuzzle();
  for (int i = 0; i < 6; ++i) game.backend.press(i % 2 == 0 ? Key::Left : Key::Up, 0.3);
  PhasePictures pictures;
  ScreenImage canvas;
  int presents = 0;
  int mismatches = 0;
  game.backend.onFrame = [&](const TextScreen& screen, const ShownFrame& frame) {
    const BlinkPhase phase = blinkPhaseAt(game.backend.now_s());
    if (const auto change = pictures.show(screen, frame, phase)) copyParts(*change, canvas);
    ++presents;
    if (!(canvas == renderScreen(screen, phase)) && ++mismatches <= 3) {
      ADD_FAILURE() << "present " << presents << " at " << game.backend.now_s()
                    << " s: the canvas is not the screen";
    }
  };
  game.run();
  EXPECT_GT(presents, 73) << "the title, the scramble's every pass, the moves";
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace zorvana::pixels
