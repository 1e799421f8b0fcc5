#include "screen/side_panels.h"

namespace zorvana {

void drawSidePanels(Game& /*game*/) {}

void drawKeyLegend(Game& /*game*/) {}

}  // namespace zorvana
