// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The start of play: the scrambled tiles and the clue come out of the dark box.
#include <string>

#include "console/console.h"
#include "puzzle/board.h"

namespace zorvana {

// The tiles, the clue centred under the box and the reveal tone; leaves the cursor
// beside the blank.
void revealBoard(Console& c, const Board& board, std::string clue);

}  // namespace zorvana
