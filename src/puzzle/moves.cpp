#include "puzzle/moves.h"

namespace zorvana {

bool slideTile(Game& /*game*/, Direction /*direction*/) { return false; }

void countMove(Game& /*game*/) {}

void showBoardStrip(Game& /*game*/) {}

void checkSolved(Game& /*game*/) {}

}  // namespace zorvana
