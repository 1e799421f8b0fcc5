#include "puzzle/board.h"

namespace zorvana {

void scrambleBoard(Game& /*game*/) {}

void revealBoard(Game& /*game*/) {}

}  // namespace zorvana
