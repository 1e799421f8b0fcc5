#pragma once
// The peek window on page 7, which shows the answer a letter at a time for 5 points each.
#include <cstdint>

#include "game/game.h"

namespace zorvana {

void preparePeekPage(Game& game);
void openPeekWindow(Game& game);
void revealNextLetter(Game& game);

}  // namespace zorvana
