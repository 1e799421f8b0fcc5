#pragma once
// The celebration after a solved puzzle, the message screens and the choice to go on.
#include <cstdint>

#include "game/game.h"

namespace zorvana {

// Never returns to play: Esc ends the program (ProgramEnd), Enter starts the
// next puzzle (NextPuzzle).
[[noreturn]] void runWinSequence(Game& game);
void playRisingSweep(Game& game);
// F5 during play: the celebration on or off.
void toggleNoise(Game& game);

}  // namespace zorvana
