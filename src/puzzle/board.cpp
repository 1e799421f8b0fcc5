// SPDX-License-Identifier: GPL-2.0-or-later
#include "puzzle/board.h"

#include <utility>

#include "shared/palette.h"

namespace zorvana {
namespace {

constexpr int kColumns = 3;

// Cells count from 1 and the strings from 0. Cell 0, which means "no tile" elsewhere, would wrap
// to a huge index, so it must be sorted out before it gets here.
std::size_t indexOf(int cell) {
  return static_cast<std::size_t>(cell - 1);
}

}  // namespace

Board::Board(std::string answer, std::string tiles) : answer_(std::move(answer)), tiles_(std::move(tiles)) {
  // Both texts are made exactly six long, longer ones cut and shorter ones filled with nulls, so
  // that cells 1 to 6 can be read whatever was passed in.
  answer_.resize(kTileCount, '\0');
  tiles_.resize(kTileCount, '\0');
  for (int cell = 1; cell <= kTileCount; ++cell) {
    // The loop runs on after a match so that the last blank wins; with no blank at all, blankCell_
    // keeps its initial 6.
    if (tile(cell) == kBlankTile) blankCell_ = cell;
  }
}

std::uint8_t Board::tile(int cell) const {
  return static_cast<std::uint8_t>(tiles_[indexOf(cell)]);
}

// With the blank in cell 5, row and column are both 1: Down gives 2, Right 4, Left 6, and Up 0
// because no row lies below.
int Board::sourceCell(Direction direction) const {
  const int row = (blankCell_ - 1) / kColumns;
  const int column = (blankCell_ - 1) % kColumns;
  switch (direction) {
    case Direction::Down:  // the tile above the blank
      return row == 1 ? blankCell_ - kColumns : 0;
    case Direction::Up:  // the tile below
      return row == 0 ? blankCell_ + kColumns : 0;
    case Direction::Right:  // the tile on the left
      return column > 0 ? blankCell_ - 1 : 0;
    case Direction::Left:  // the tile on the right
      return column < kColumns - 1 ? blankCell_ + 1 : 0;
  }
  return 0;
}

std::optional<Direction> Board::directionOf(int cell) const {
  for (const Direction direction : {Direction::Down, Direction::Up, Direction::Right, Direction::Left}) {
    // `cell` must be 1 to 6: a 0 would match a direction in which nothing can slide.
    if (sourceCell(direction) == cell) return direction;
  }
  return std::nullopt;
}

SlideOutcome Board::slide(Direction direction) {
  const int source = sourceCell(direction);
  if (source == 0) return SlideOutcome::Refused;
  std::swap(tiles_[indexOf(source)], tiles_[indexOf(blankCell_)]);
  // The swap needs the old blank cell, so this follows it; solved() then compares the tiles as
  // they stand after the slide.
  blankCell_ = source;
  return solved() ? SlideOutcome::Solved : SlideOutcome::Moved;
}

int cellUnderTap(Tap tap) {
  for (int cell = 1; cell <= kTileCount; ++cell) {
    // The tile's two halves of its own cell, and one half of the line on each side.
    const int top = 2 * (layout::kTileCells[cell].row - 1) - 1;
    // A box is four halves wide and high. A tile in row 9 has top 15 and takes half rows 15 to 18;
    // one in row 11 takes 19 to 22, so tiles two cells apart meet with no gap or overlap.
    const int left = 2 * (layout::kTileCells[cell].column - 1) - 1;
    if (tap.halfRow >= top && tap.halfRow < top + 4 && tap.halfColumn >= left && tap.halfColumn < left + 4)
      return cell;
  }
  return 0;
}

void drawTile(Console& c, const Board& board, int cell) {
  c.moveCursor(layout::kTileCells[cell].row, layout::kTileCells[cell].column);
  c.writeText(std::string(1, static_cast<char>(board.tile(cell))));
}

void drawTiles(Console& c, const Board& board) {
  for (int cell = 1; cell <= kTileCount; ++cell) drawTile(c, board, cell);
}

// Call this after any drawing: drawTiles leaves the cursor beside cell 6, and drawStrip leaves it
// in the strip.
void placeCursorBesideBlank(Console& c, const Board& board) {
  const ScreenCell& blank = layout::kTileCells[board.blankCell()];
  c.moveCursor(blank.row, blank.column + 1);
}

void drawStrip(Console& c, const Board& board) {
  c.setColors(color::kMagenta, color::kBlack);
  c.moveCursor(layout::kStrip.row, layout::kStrip.column);
  c.writeText(std::string(1, static_cast<char>(kBlankTile)));
  c.setColors(color::kYellow, color::kMagenta);
  // No cursor move is needed here, since the tiles carry on from where the block ended.
  c.writeText(board.tiles());
  c.setColors(color::kGreen, color::kBlack);
}

}  // namespace zorvana
