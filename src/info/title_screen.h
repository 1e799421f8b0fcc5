#pragma once
// The 80-column title screen shown once at start-up.
#include <cstdint>

#include "game/game.h"

namespace zorvana {

void showTitleScreen(Game& game);

}  // namespace zorvana
