#include "web/tap_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/keys.h"

namespace zorvana::web {
namespace {

// A 40-column page 0 with the blank tile at (row, column) and the cursor right of it, as in play.
TextScreen boardWithBlankAt(int row, int column) {
  TextScreen screen;
  screen.setTextWidth(40);
  const int cells[6][2] = {{9, 18}, {9, 20}, {9, 22}, {11, 18}, {11, 20}, {11, 22}};
  for (const auto& cell : cells) {
    screen.moveCursor(cell[0], cell[1]);
    screen.writeText(cell[0] == row && cell[1] == column ? "\xDB" : "A");
  }
  screen.moveCursor(row, column + 1);
  return screen;
}

// The middle of a cell of the 40-column picture (16x16 pixels a cell).
std::optional<std::string> tapOn(const TextScreen& screen, int row, int column) {
  return arrowForTap(screen, (column - 1) * 16 + 8, (row - 1) * 16 + 8);
}

TEST(TapKeys, ATileBesideTheBlankSlidesIntoIt) {
  struct Case {
    int blankRow = 0, blankColumn = 0, tapRow = 0, tapColumn = 0;
    std::optional<std::string> key;
  };
  const Case cases[] = {
      {11, 22, 11, 20, keys::kRight},  // left of the blank: moves right
      {11, 20, 11, 22, keys::kLeft},   // right of it
      {11, 22, 9, 22, keys::kDown},    // above it
      {9, 20, 11, 20, keys::kUp},      // below it
      {11, 22, 11, 18, std::nullopt},  // two tiles away
      {11, 22, 9, 20, std::nullopt},   // diagonal
      {11, 22, 11, 22, std::nullopt},  // the blank itself
      {11, 22, 11, 21, std::nullopt},  // the frame between two tiles
      {11, 22, 3, 5, std::nullopt},    // elsewhere on the screen
  };
  for (const Case& c : cases) {
    const TextScreen screen = boardWithBlankAt(c.blankRow, c.blankColumn);
    EXPECT_EQ(tapOn(screen, c.tapRow, c.tapColumn), c.key)
        << "blank at " << c.blankRow << "," << c.blankColumn << ", tap at " << c.tapRow << "," << c.tapColumn;
  }
}

TEST(TapKeys, TheTapIsPlacedByPixelsAcrossTheWholeCell) {
  const TextScreen screen = boardWithBlankAt(11, 22);
  // Row 11, column 20 spans x 304-319, y 160-175.
  EXPECT_EQ(arrowForTap(screen, 304, 160), keys::kRight);
  EXPECT_EQ(arrowForTap(screen, 319, 175), keys::kRight);
  EXPECT_EQ(arrowForTap(screen, 320, 175), std::nullopt);
  EXPECT_EQ(arrowForTap(screen, -1, 170), std::nullopt);
  EXPECT_EQ(arrowForTap(screen, 640, 170), std::nullopt);
}

TEST(TapKeys, NothingSlidesWithoutTheBoardInView) {
  TextScreen hiddenBoard = boardWithBlankAt(11, 22);
  hiddenBoard.selectPages(7, 7);  // the peek window shown
  EXPECT_EQ(tapOn(hiddenBoard, 11, 20), std::nullopt);

  TextScreen cursorAway = boardWithBlankAt(11, 22);
  cursorAway.moveCursor(1, 1);
  EXPECT_EQ(tapOn(cursorAway, 11, 20), std::nullopt);

  TextScreen title;  // 80 columns
  EXPECT_EQ(arrowForTap(title, 300, 170), std::nullopt);
}

}  // namespace
}  // namespace zorvana::web
