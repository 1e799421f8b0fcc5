/*
 * Turns a tap's pixel into a text cell and compares it with the blank's cell, found from the
 * cursor. Both must be tile cells and stand one tile apart in a row or column; the arrow returned
 * then points from the tapped tile towards the blank. Any other tap gives nothing.
 */
#include "web/tap_keys.h"

#include "console/cp437.h"
#include "console/keys.h"
#include "pixels/screen_image.h"
#include "shared/layout.h"

namespace zorvana::web {
namespace {

bool isTileCell(int row, int column) {
  for (int tile = 1; tile <= layout::kTileCount; ++tile) {
    const ScreenCell& cell = layout::kTileCells.at(static_cast<std::size_t>(tile));
    if (cell.row == row && cell.column == column) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> arrowForTap(const TextScreen& screen, int x, int y) {
  if (screen.width() != 40 || screen.shownPage() != 0 || x < 0 || y < 0 || x >= pixels::kImageWidth ||
      y >= pixels::kImageHeight) {
    return std::nullopt;
  }
  // Screen cells count from 1, hence the added 1: at 40 columns a cell is 16 pixels wide, so x =
  // 100 gives column 7.
  const int row = y / (pixels::kImageHeight / kScreenRows) + 1;
  const int column = x / (pixels::kImageWidth / screen.width()) + 1;
  const int blankRow = screen.cursorRow();
  const int blankColumn = screen.cursorColumn() - 1;
  // The cursor can stand elsewhere, so its left neighbour is taken for the blank only if it is a
  // tile cell showing the full block.
  if (!isTileCell(row, column) || !isTileCell(blankRow, blankColumn) ||
      screen.cell(0, blankRow, blankColumn).code != cp437::kFullBlock) {
    return std::nullopt;
  }
  // Neighbouring tiles stand two cells apart, with the box's inner frame between them.
  constexpr int kStep = 2;
  // With the blank in column 10, a tap on column 8 of its row gives the right arrow.
  if (row == blankRow && column == blankColumn - kStep) return keys::kRight;
  if (row == blankRow && column == blankColumn + kStep) return keys::kLeft;
  if (column == blankColumn && row == blankRow - kStep) return keys::kDown;
  if (column == blankColumn && row == blankRow + kStep) return keys::kUp;
  return std::nullopt;
}

}  // namespace zorvana::web
