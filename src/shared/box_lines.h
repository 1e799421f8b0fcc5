// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The lines round and between the six tiles, each drawn in the colours already set.
#include "console/console.h"

namespace zorvana {

// The double-line grid between the six tiles; it never touches the tile cells.
void drawGridLines(Console& c);
// The ring of blocks round the grid.
void drawInnerFrame(Console& c);
// The ring of small squares round that.
void drawOuterFrame(Console& c);

}  // namespace zorvana
