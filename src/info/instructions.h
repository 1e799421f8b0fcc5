// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The two instruction pages kept on hidden pages 1 and 2, and F1 during play.
#include "console/console.h"

namespace zorvana {

// At every puzzle start, while page 0 stays shown; leaves page 2 written.
void renderInstructionPages(Console& c);
// F1 during play: page 1, F1 page 2, F1 back; comes back with page 0 written and
// shown and the cursor hidden.
void showHelp(Console& c);

}  // namespace zorvana
