// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The key sequences that the terminal's own description names.
#include <vector>

#include "terminal/key_decoder.h"

namespace zorvana::terminal {

// Needs the terminal set up (after the curses screen is made).
std::vector<KeyBinding> terminfoKeyBindings();

}  // namespace zorvana::terminal
