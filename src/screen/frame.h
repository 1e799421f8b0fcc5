#pragma once
// The three coloured layers round the tile box, and the F4 and F6 keys.
#include <cstdint>

#include "game/game.h"

namespace zorvana {

void drawPlayFrame(Game& game);
void recolorFrame(Game& game);
void drawTileGrid(Game& game);
std::int16_t newFrameColor(Game& game);
void toggleFrameFlash(Game& game);
void frameFlashKey(Game& game);
void frameColorsKey(Game& game);

}  // namespace zorvana
