#include "support/play_screen.h"

#include <algorithm>

#include "console/cp437.h"
#include "game/play_keys.h"
#include "screen/key_legend.h"
#include "screen/side_panels.h"

namespace zorvana::testing {

void drawPlayScreen(ScriptedGame& g, const std::string& tiles, const std::string& answer) {
  Console& c = g.console;
  c.setTextWidth(40);
  c.selectPages(0, 0);
  c.setColors(7, 0);
  c.clearPage();
  c.setCursorVisible(false);
  g.game.frame.drawPlay(c, g.game.settings.frameFlash);
  drawSidePanels(c, g.game.records.moves(), g.game.records.speedField());
  drawKeyLegend(c, g.game.settings);
  c.setColors(2, 0);
  for (int i = 0; i < 6; ++i) {
    c.moveCursor(kTileCells[i][0], kTileCells[i][1]);
    c.writeText(tiles.substr(static_cast<std::size_t>(i), 1));
  }
  g.play.emplace(Play{Board(answer + static_cast<char>(cp437::kFullBlock), tiles), "", 0});
  placeCursorBesideBlank(c, g.play->board);
}

void runClock(ScriptedGame& g, double seconds, double step_s) {
  // Tones that wait for each other let time pass as well, so the end is a time on the clock.
  const double end_s = g.backend.now_s() + seconds;
  while (g.backend.now_s() < end_s) {
    g.backend.advance(std::min(step_s, end_s - g.backend.now_s()));
    const int row = g.console.cursorRow();
    const int column = g.console.cursorColumn();
    refreshClock(g.game);
    g.console.moveCursor(row, column);
  }
}

}  // namespace zorvana::testing
