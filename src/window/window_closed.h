// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The player has closed the game's window: thrown from a wait of the window's back
// end through the game, which closes its files on the way out, as Esc in play ends it,
// and writes first the records of a win that it has not written yet.
#include <stdexcept>
#include <string>

#include "console/outside_end.h"

namespace zorvana::window {

class WindowClosed : public OutsideEnd {
 public:
  WindowClosed() : OutsideEnd("the window was closed") {}
};

// The desktop's display was lost under the game (its connection broken, or a request
// for the window refused): thrown as WindowClosed is, and the game ends with nothing
// more asked of the display; the text says what happened.
class DisplayLost : public OutsideEnd {
 public:
  explicit DisplayLost(const std::string& what) : OutsideEnd(what) {}
  [[nodiscard]] int exitStatus() const override { return 1; }
  [[nodiscard]] std::string messageForPlayer() const override { return what(); }
};

// SDL could not give the game a window; the message says why, for the player, as for
// a display lost: there may be no display to show a message box on.
class NoWindow : public DisplayLost {
 public:
  using DisplayLost::DisplayLost;
};

}  // namespace zorvana::window
