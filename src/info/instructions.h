#pragma once
// The two instruction pages kept on hidden pages 1 and 2, and F1 during play.
#include <cstdint>

#include "game/game.h"

namespace zorvana {

void renderInstructionPages(Game& game);
void showHelp(Game& game);

}  // namespace zorvana
