#include "game/play_loop.h"

#include "console/keys.h"
#include "game/game_flow.h"

namespace zorvana {

void playLoop(Game& game) {
  Console& c = game.console;
  for (;;) {
    c.clearNumLock();
    game.state.keyText = c.pollKey();
    if (game.state.keyText.empty()) continue;
    c.flushTypeAhead();
    if (game.state.keyText == keys::kEsc) {
      c.clearPage();
      endProgram(game, 0);
    }
  }
}

}  // namespace zorvana
