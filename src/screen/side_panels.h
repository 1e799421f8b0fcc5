#pragma once
// The six boxes round the tile box and the legend of the function keys.
#include <cstdint>

#include "game/game.h"

namespace zorvana {

void drawSidePanels(Game& game);
void drawKeyLegend(Game& game);

}  // namespace zorvana
