#pragma once
// During play the hidden cursor marks the blank tile, so everything that writes
// elsewhere keeps its position in blankRow and blankColumn and puts it back after.
#include <cstdint>

#include "game/game.h"

namespace zorvana {

inline void saveCursor(Game& game) {
  game.state.blankRow = static_cast<std::int16_t>(game.console.cursorRow());
  game.state.blankColumn = static_cast<std::int16_t>(game.console.cursorColumn());
}

inline void restoreCursor(Game& game) {
  game.console.moveCursor(game.state.blankRow, game.state.blankColumn);
}

}  // namespace zorvana
