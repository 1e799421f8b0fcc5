// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// After a solved puzzle: the celebration (or a beep with the noise off), the
// message of the records, and the choice to go on.
#include "game/game.h"
#include "records/records.h"

namespace zorvana {

enum class WinChoice { Quit, PlayAgain };

// Esc: the new records stored and the files closed. Enter: the new records stored,
// and the next puzzle's frame may keep these colours.
WinChoice runWinSequence(Game& game, const Result& result);

}  // namespace zorvana
