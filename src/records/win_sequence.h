#pragma once
// The celebration after a solved puzzle, the message screens and the choice to go on.
#include <cstdint>

#include "game/game.h"

namespace zorvana {

void runWinSequence(Game& game);
void playRisingSweep(Game& game);
void toggleNoise(Game& game);

}  // namespace zorvana
