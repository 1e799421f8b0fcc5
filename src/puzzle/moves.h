#pragma once
// Tile moves, the move count, the board strip and the solved test.
#include <cstdint>

#include "game/game.h"

namespace zorvana {

// The way the tile travels: the arrow key of the same name.
enum class Direction { Down, Up, Right, Left };

bool slideTile(Game& game, Direction direction);
void countMove(Game& game);
void showBoardStrip(Game& game);
void checkSolved(Game& game);

}  // namespace zorvana
