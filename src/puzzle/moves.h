#pragma once
// Tile moves, the move count, the board strip and the solved test. The blank is found
// by the cursor, which stands one column right of it throughout play.
#include <cstdint>

#include "game/game.h"

namespace zorvana {

// The way the tile travels: the arrow key of the same name.
enum class Direction { Down, Up, Right, Left };

enum class MoveResult { Refused, Moved };

MoveResult slideTile(Game& game, Direction direction);
void countMove(Game& game);
void showBoardStrip(Game& game);
// Hands over to the win sequence, which never comes back, when the board reads the answer.
void checkSolved(Game& game);

}  // namespace zorvana
