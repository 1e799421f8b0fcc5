#include "support/lazy_script.h"

#include <stdexcept>

#include "puzzle/board.h"
#include "support/board_solver.h"

namespace zorvana::testing {

bool boardInPlay(const ScriptedGame& game) {
  const TextScreen& screen = game.screen();
  if (screen.width() != 40 || screen.shownPage() != 0 || screen.writtenPage() != 0) return false;
  for (int cell = 1; cell <= kTileCount; ++cell) {
    const TileCell& at = kTileCells[static_cast<std::size_t>(cell)];
    if (screen.cursorRow() == at.row && screen.cursorColumn() == at.column + 1)
      return screen.cell(0, at.row, at.column).code == kBlankTile;
  }
  return false;
}

bool LazyScript::feed(ScriptedGame& game) {
  while (game.backend.scriptDone() && !steps_.empty()) {
    ScriptStep step = std::move(steps_.front());
    steps_.pop_front();
    if (step.kind == ScriptStep::Kind::Keys) {
      game.backend.typeAhead(step.keys, step.after_s);
      continue;
    }
    if (step.kind == ScriptStep::Kind::Jump) {
      game.backend.advance(step.after_s);
      continue;
    }
    if (!boardInPlay(game)) continue;
    try {
      for (const auto& arrow : solvingKeys(game.screen(), game.game.state))
        game.backend.press(arrow, step.after_s);
    } catch (const std::runtime_error&) {
      // A board that cannot reach its answer (a file whose letters hold blanks): no win to play.
    }
  }
  return !game.backend.scriptDone();
}

}  // namespace zorvana::testing
