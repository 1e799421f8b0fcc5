// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The legend of the function keys below the box, with the ON/OFF indicators of F4 and F5.
#include "console/console.h"
#include "shared/switch.h"

namespace zorvana {

void drawKeyLegend(Console& c, const Settings& settings);
// "ON " light green or "OFF" light red, beside F4's caption.
void drawFlashIndicator(Console& c, Switch flash);
// The same beside F5's caption.
void drawNoiseIndicator(Console& c, Switch noise);

}  // namespace zorvana
