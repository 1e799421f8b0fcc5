// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Which key of the PC a key pressed with Shift, Ctrl or Alt is: the one place that
// decides it for every edition, so that Shift+F7 is the same key in the terminal,
// the window and the browser.
#include <optional>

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

// The numeric keypad as it is once the game has switched Num Lock off, its key found
// by what is printed on it ('0' to '9', '.'), which is its place whatever the
// computer's Num Lock says: 8, 4, 6 and 2 are the arrows, 7, 1, 9, 3, 0 and . the
// editing keys marked beside them; none for 5 or anything else.
std::optional<Key> keypadKeyWithNumLockOff(char printed);

}  // namespace zorvana::keys
