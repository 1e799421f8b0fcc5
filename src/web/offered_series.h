// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A series file the player gives the page, taken whenever the game next waits:
// checked, then played or refused with its faults.
#include "web/page_event.h"

namespace zorvana::web {

// Takes the event when it offers a series; any other event is left alone.
void takeOfferedSeries(const PageEvent& event);

}  // namespace zorvana::web
