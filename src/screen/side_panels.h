#pragma once
// The six boxes round the tile box: COUNT, the title of the records, the two
// records, TIMER and the strip's box.
#include <cstdint>
#include <string>

#include "console/console.h"

namespace zorvana {

// With the records as they stand: the fewest moves and the fastest time's field.
void drawSidePanels(Console& c, std::int16_t recordMoves, const std::string& speedRecord);

}  // namespace zorvana
