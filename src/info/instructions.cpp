#include "info/instructions.h"

namespace zorvana {

void renderInstructionPages(Game& /*game*/) {}

void showHelp(Game& /*game*/) {}

}  // namespace zorvana
