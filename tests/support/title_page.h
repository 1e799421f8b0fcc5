// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The title screen as the game shows it at start-up, waiting for Esc.
#include "console/text_screen.h"

namespace zorvana::testing {

TextScreen titlePage();

}  // namespace zorvana::testing
