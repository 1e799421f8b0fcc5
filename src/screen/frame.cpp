#include "screen/frame.h"

namespace zorvana {

void drawPlayFrame(Game& /*game*/) {}

void recolorFrame(Game& /*game*/) {}

void drawTileGrid(Game& /*game*/) {}

std::int16_t newFrameColor(Game& /*game*/) { return 1; }

void toggleFrameFlash(Game& /*game*/) {}

void frameFlashKey(Game& /*game*/) {}

void frameColorsKey(Game& /*game*/) {}

}  // namespace zorvana
