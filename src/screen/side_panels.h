// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The six boxes round the tile box: COUNT, the title of the records, the two
// records, TIMER and the strip's box. The records themselves are the records' own to
// show (Records::show), in the boxes drawn here.
#include "console/console.h"

namespace zorvana {

void drawSidePanels(Console& c);

}  // namespace zorvana
