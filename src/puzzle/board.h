#pragma once
// The tile board: the animated scramble and the reveal of the tiles and the clue.
#include <cstdint>

#include "game/game.h"

namespace zorvana {

void scrambleBoard(Game& game);
void revealBoard(Game& game);

}  // namespace zorvana
