// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Which key of the PC a key pressed with Shift, Ctrl or Alt is: the one place that
// decides it for every edition, so that Shift+F7 is the same key in the terminal,
// the window and the browser.
#include "console/keys.h"

namespace zorvana::keys {

// The keys whose code on the PC depends on the modifiers held with them.
enum class NamedKey {
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete
};

struct Held {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The PC's key for `key` with these modifiers held.
Key pcKeyFor(NamedKey key, Held held);

}  // namespace zorvana::keys
