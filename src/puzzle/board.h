// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The board as a value: the six tiles in reading order, the answer they must spell
// and where the blank is. A slide changes the value and says what came of it; the
// screen shows the board through the drawing functions below, and only there.
#include <cstdint>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/cp437.h"
#include "console/keys.h"
#include "shared/layout.h"

namespace zorvana {

inline constexpr int kTileCount = layout::kTileCount;
inline constexpr std::uint8_t kBlankTile = cp437::kFullBlock;

// The way the tile travels: the arrow key of the same name.
enum class Direction { Down, Up, Right, Left };

enum class SlideOutcome { Refused, Moved, Solved };

class Board {
 public:
  // Both six codes; the blank is the last blank tile of `tiles` in reading order
  // (a damaged puzzle file may hold more than one).
  Board(std::string answer, std::string tiles);

  [[nodiscard]] const std::string& tiles() const { return tiles_; }
  [[nodiscard]] const std::string& answer() const { return answer_; }
  // Cell 1-6 of the tile `cell`.
  [[nodiscard]] std::uint8_t tile(int cell) const;
  [[nodiscard]] int blankCell() const { return blankCell_; }
  // Codes only: with a repeated letter either copy may stand in either place.
  [[nodiscard]] bool solved() const { return tiles_ == answer_; }
  // The cell whose tile would slide into the blank this way; 0 when none can.
  [[nodiscard]] int sourceCell(Direction direction) const;

  SlideOutcome slide(Direction direction);
  // The way the tile in `cell` would slide into the blank; none when it is not beside it.
  [[nodiscard]] std::optional<Direction> directionOf(int cell) const;

 private:
  std::string answer_;
  std::string tiles_;
  int blankCell_ = kTileCount;
};

// The cell 1-6 whose drawn box holds the tap: the tile's own cell and its half of
// the grid lines round it. 0 for a tap anywhere else.
int cellUnderTap(Tap tap);

// One tile on the play page in the colours set; the cursor ends just right of it.
void drawTile(Console& c, const Board& board, int cell);
// Every tile in the colours set.
void drawTiles(Console& c, const Board& board);
// The hidden cursor stands just right of the blank throughout play, as the player's
// terminal shows it.
void placeCursorBesideBlank(Console& c, const Board& board);
// The strip at the top: a magenta block, then the six tiles yellow on magenta. Leaves
// the colours green on black.
void drawStrip(Console& c, const Board& board);

}  // namespace zorvana
