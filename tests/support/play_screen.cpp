#include "support/play_screen.h"

#include <algorithm>

#include "clock/game_clock.h"
#include "console/cp437.h"
#include "screen/frame.h"
#include "screen/side_panels.h"

namespace zorvana::testing {

void drawPlayScreen(ScriptedGame& g, const std::string& tiles) {
  Console& c = g.console;
  GameState& s = g.state();
  c.setTextWidth(40);
  c.selectPages(0, 0);
  c.setColors(7, 0);
  c.clearPage();
  c.setCursorVisible(false);
  s.flashIndicatorColor = s.frameFlashOff == -1 ? 12 : 10;
  s.flashIndicatorText = s.frameFlashOff == -1 ? "OFF" : "ON ";
  s.noiseIndicatorColor = s.noiseOff == -1 ? 12 : 10;
  s.noiseIndicatorText = s.noiseOff == -1 ? "OFF" : "ON ";
  drawPlayFrame(g.game);
  drawKeyLegend(g.game);
  c.setColors(2, 0);
  for (int i = 0; i < 6; ++i) {
    c.moveCursor(kTileCells[i][0], kTileCells[i][1]);
    c.writeText(tiles.substr(static_cast<std::size_t>(i), 1));
  }
  for (const auto& cell : kTileCells) {
    if (c.readCell(cell[0], cell[1]) == cp437::kFullBlock) c.moveCursor(cell[0], cell[1] + 1);
  }
}

void runClock(ScriptedGame& g, double seconds, double step_s) {
  GameState& s = g.state();
  // Tones that wait for each other let time pass as well, so the end is a time on the clock.
  const double end_s = g.backend.now_s() + seconds;
  while (g.backend.now_s() < end_s) {
    g.backend.advance(std::min(step_s, end_s - g.backend.now_s()));
    s.blankRow = static_cast<std::int16_t>(g.console.cursorRow());
    s.blankColumn = static_cast<std::int16_t>(g.console.cursorColumn());
    refreshClock(g.game);
    g.console.moveCursor(s.blankRow, s.blankColumn);
  }
}

}  // namespace zorvana::testing
