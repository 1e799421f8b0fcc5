// SPDX-License-Identifier: GPL-2.0-or-later
// What a window or a web page shows, drawn only from the parts that PhasePictures
// sends for each frame the console hands over, is the renderer's picture of the
// screen at every present of a whole game: its title, the scramble, play and the win.
// And the page's text for a screen reader is that picture, cell for cell.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <sstream>

#include "console/cp437.h"
#include "console/keys.h"
#include "pixels/font.h"
#include "pixels/phase_pictures.h"
#include "support/board_solver.h"
#include "support/scripted_game.h"
#include "web/page_text.h"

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

// Whether the picture's block of a cell (row and column from 0) is the glyph of `code`
// drawn in two colours: one for its set pixels, one for the rest, and two that differ
// unless the glyph is all one (a blank, a full block), which then looks like it.
bool blockShows(const ScreenImage& picture, int columns, int row, int column, std::uint8_t code) {
  const int pixelWidth = kImageWidth / (columns * kGlyphWidth);
  std::optional<Rgb> set;
  std::optional<Rgb> unset;
  for (int y = 0; y < kGlyphHeight; ++y) {
    for (int x = 0; x < kGlyphWidth * pixelWidth; ++x) {
      const Rgb colour = picture.pixel((column * kGlyphWidth * pixelWidth) + x, (row * kGlyphHeight) + y);
      std::optional<Rgb>& side = glyphPixelSet(code, x / pixelWidth, y) ? set : unset;
      if (!side) side = colour;
      if (!(*side == colour)) return false;
    }
  }
  return !set || !unset || !(*set == *unset);
}

// The cells where the text copy is not what the picture shows, as "row:column 'A'".
std::string cellsUnlikeThePicture(const TextScreen& screen, const ShownFrame& frame) {
  ScreenImage picture;
  // The text at its lit phase, with no cursor: a screen reader reads no cursor.
  renderPage(screen.page(frame.page), screen.width(), CursorView{}, BlinkPhase{true, false}, picture);
  std::istringstream copy(web::pageTextOf(screen));
  std::string line;
  std::string unlike;
  for (int row = 0; row < kScreenRows && std::getline(copy, line); ++row) {
    std::string codes = cp437::fromUtf8(line);
    codes.resize(static_cast<std::size_t>(screen.width()), ' ');
    for (int column = 0; column < screen.width(); ++column) {
      const auto code = static_cast<std::uint8_t>(codes[static_cast<std::size_t>(column)]);
      if (!blockShows(picture, screen.width(), row, column, code)) {
        unlike += " " + std::to_string(row + 1) + ":" + std::to_string(column + 1) + " '" +
                  cp437::toUtf8(std::string(1, static_cast<char>(code))) + "'";
      }
    }
  }
  return unlike;
}

TEST(ShownPicture, TheTextCopyIsThePictureCellForCellAtEveryPresentOfAGame) {
  const testing::GameScript script = [](testing::ScriptedGame& g) {
    g.withPuzzles({{"PLATA", "silver; money"}}).withRecords();
    g.startFirstPuzzle();
  };
  const std::vector<Key> solution = testing::keysToSolveAfter(script);
  ASSERT_FALSE(solution.empty());
  testing::ScriptedGame game;
  script(game);
  // The help's two pages, the peek window, a time-out, the solution and the win screen.
  for (const Key key : {Key::F1, Key::F1, Key::F1, Key::F2, Key::F1, Key::F2, Key::F9})
    game.backend.press(key, 1.0);
  for (const Key key : solution) game.backend.press(key, 0.4);
  game.backend.press(Key::Esc, 30.0);
  int presents = 0;
  int mismatches = 0;
  game.backend.onFrame = [&](const TextScreen& screen, const ShownFrame& frame) {
    ++presents;
    const std::string unlike = cellsUnlikeThePicture(screen, frame);
    if (!unlike.empty() && ++mismatches <= 3) {
      ADD_FAILURE() << "present " << presents << " at " << game.backend.now_s() << " s, the copy differs at"
                    << unlike;
    }
  };
  game.run();
  ASSERT_TRUE(game.ended());
  EXPECT_GT(presents, 73 + static_cast<int>(solution.size()))
      << "the title, the scramble's every pass, the moves";
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace zorvana::pixels
