// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The three coloured layers round the tile box: the grid between the tiles, the
// ring of blocks and the ring of squares. The frame owns their colours.
#include <cstdint>

#include "console/console.h"
#include "shared/switch.h"

namespace zorvana {

class Frame {
 public:
  // A new puzzle's box: each layer in a new colour, or in its old one after a win
  // with the flash off.
  void drawPlay(Console& c, Switch flash);
  // The grid of the peek window, chosen as the play box's grid is.
  void drawPeekGrid(Console& c, Switch flash);
  // The flash and F6: a new grid colour, the rings as for a new box.
  void recolor(Console& c, Switch flash);
  // After a win (Enter): the next box keeps these colours if the flash is off then.
  void keepColoursForNextPuzzle() { keepColours_ = true; }

  [[nodiscard]] int gridColor() const { return gridColor_; }
  [[nodiscard]] int innerColor() const { return innerColor_; }
  [[nodiscard]] int outerColor() const { return outerColor_; }

 private:
  [[nodiscard]] bool keepsColours(Switch flash) const { return keepColours_ && flash == Switch::Off; }
  void drawRings(Console& c, Switch flash);

  int gridColor_ = 0;
  int innerColor_ = 0;
  int outerColor_ = 0;
  bool keepColours_ = false;
};

// A colour 1-15 at random, drawn right after a reseed from the clock.
int newFrameColor(Console& c);

}  // namespace zorvana
