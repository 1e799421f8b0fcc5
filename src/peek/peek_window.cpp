#include "peek/peek_window.h"

namespace zorvana {

void preparePeekPage(Game& /*game*/) {}

void openPeekWindow(Game& /*game*/) {}

void revealNextLetter(Game& /*game*/) {}

}  // namespace zorvana
