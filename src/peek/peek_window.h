#pragma once
// The peek window on page 7, which shows the answer a letter at a time for 5 points each.
#include <cstdint>

#include "game/game.h"

namespace zorvana {

// At every puzzle start: the grid and the key hints on page 7, page 0 written and shown after.
void preparePeekPage(Game& game);
// F2 during play; comes back with page 0 written and shown.
void openPeekWindow(Game& game);
// One reveal step: 5 points, and the next letter while there is one.
void revealNextLetter(Game& game);

}  // namespace zorvana
