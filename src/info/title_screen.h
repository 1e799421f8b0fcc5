// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The 80-column title screen shown once at start-up, until Esc.
#include "console/console.h"

namespace zorvana {

void showTitleScreen(Console& c);

}  // namespace zorvana
