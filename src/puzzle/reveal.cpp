// SPDX-License-Identifier: GPL-2.0-or-later
#include "puzzle/reveal.h"

#include <cmath>

#include "shared/layout.h"
#include "shared/palette.h"
#include "shared/tones.h"

namespace zorvana {

void revealBoard(Console& c, const Board& board, std::string clue) {
  c.setColors(color::kGreen, color::kBlack);
  drawTiles(c, board);
  while (!clue.empty() && clue.back() == ' ') clue.pop_back();
  // Centred on column 20, the middle of the box; a half column goes to the even side.
  const int clueColumn = static_cast<int>(std::nearbyint((41.0 - static_cast<double>(clue.size())) / 2.0));
  c.moveCursor(layout::kClueArea.row, layout::kClueArea.column);
  c.writeLine(std::string(21, ' '));
  c.moveCursor(layout::kClueRow, clueColumn);
  c.writeLine(clue);
  play(c, tones::kReveal);
  placeCursorBesideBlank(c, board);
}

}  // namespace zorvana
