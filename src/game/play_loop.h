#pragma once
// The play loop: one key at a time, tested against the keys of the game in a fixed order.
#include "game/game.h"

namespace zorvana {

// Runs until Esc ends the program or a solved board hands over to the win sequence.
[[noreturn]] void playLoop(Game& game);

}  // namespace zorvana
