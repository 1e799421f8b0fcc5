// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Which key of the PC a key pressed with Shift, Ctrl or Alt is: the one place that
// decides it for every edition, so that Shift+F7 is the same key in the terminal,
// the window and the browser.
#include "console/keys.h"

namespace zorvana::keys {

struct Held {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The PC's key for `key` (a function key, an arrow or an editing key, as it is with
// nothing held) with these modifiers held; any other key is itself.
Key pcKeyFor(Key key, Held held);

}  // namespace zorvana::keys
