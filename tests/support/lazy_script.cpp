// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/lazy_script.h"

#include <stdexcept>

#include "puzzle/board.h"
#include "support/board_solver.h"

namespace zorvana::testing {

// Feeds the game its script one step at a time, deciding each move from the screen as it stands.
// feed acts only when the back end has used up what it had, and a solving step stays at the front
// of the queue, adding one arrow a call, until no arrow is found or its allowance runs out.
bool boardInPlay(const ScriptedGame& game) {
  const TextScreen& screen = game.screen();
  if (screen.width() != 40 || screen.shownPage() != 0 || screen.writtenPage() != 0) return false;
  for (int cell = 1; cell <= kTileCount; ++cell) {
    const ScreenCell& at = layout::kTileCells[static_cast<std::size_t>(cell)];
    // The cursor stands one column to the right of a tile; the board is in play only if that tile
    // is the blank.
    if (screen.cursorRow() == at.row && screen.cursorColumn() == at.column + 1)
      return screen.cell(0, at.row, at.column).code == kBlankTile;
  }
  return false;
}

bool LazyScript::feed(ScriptedGame& game) {
  while (game.backend.scriptDone() && !steps_.empty()) {
    ScriptStep& step = steps_.front();
    if (step.kind == ScriptStep::Kind::Jump) {
      game.backend.advance(step.after_s);
      steps_.pop_front();
      continue;
    }
    // The delay goes in alone as a wait without keys. The next call finds `waited` set and only
    // then looks at the screen or types.
    if (!step.waited && step.after_s > 0) {
      step.waited = true;
      game.backend.wait(step.after_s);
      return true;
    }
    if (step.kind == ScriptStep::Kind::Keys) {
      game.backend.typeAhead(step.keys);
      steps_.pop_front();
      return true;
    }
    const auto arrow = step.arrowsLeft > 0 ? nextSolvingKey(game) : std::nullopt;
    if (arrow) {
      game.backend.press(*arrow);
      --step.arrowsLeft;
      step.waited = false;  // the next arrow waits its turn again
      step.patience = 0;    // once play has begun, a board gone from view is the end
      return true;
    }
    // Each turn of patience costs 0.1 virtual seconds, so 50 turns give a board up to 5 seconds to
    // appear.
    if (!boardInPlay(game) && step.patience > 0) {
      --step.patience;
      game.backend.wait(0.1);
      return true;
    }
    steps_.pop_front();
  }
  return !game.backend.scriptDone();
}

std::optional<Key> nextSolvingKey(const ScriptedGame& game) {
  if (!boardInPlay(game)) return std::nullopt;
  try {
    auto arrows = solvingKeys(game.screen(), game.answer());
    if (arrows.empty()) return std::nullopt;
    return arrows.front();
  } catch (const std::runtime_error&) {
    return std::nullopt;  // a board that cannot reach its answer (letters that are blanks)
  }
}

}  // namespace zorvana::testing
