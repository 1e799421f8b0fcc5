// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The scramble: the blank walks at random from the solved board, pass by pass on
// the screen, and the board it leaves is the puzzle's starting board.
#include <string>

#include "console/console.h"

namespace zorvana {

// The tiles (six codes) of the scrambled board of `answer` (six codes, the blank last).
std::string scrambleBoard(Console& c, const std::string& answer);

}  // namespace zorvana
