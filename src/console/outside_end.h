// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The program ended from outside the game while it waits: an interrupt, a request to
// terminate, a terminal that has gone, a window closed or its display lost. A back
// end throws it from a wait; the game lets it pass, doing on the way only what must
// not be lost (the records of a win). Each kind says how the program then ends.
#include <stdexcept>
#include <string>

namespace zorvana {

class OutsideEnd : public std::runtime_error {
 public:
  explicit OutsideEnd(const std::string& what) : std::runtime_error(what) {}
  // The program's exit status once the game has gone: 0 for a way out the player chose.
  [[nodiscard]] virtual int exitStatus() const { return 0; }
  // The signal to let take its course once the game has gone, or 0.
  [[nodiscard]] virtual int signalToFinish() const { return 0; }
  // What to tell the player, without the display (which may be what has gone); empty
  // when there is nothing to tell.
  [[nodiscard]] virtual std::string messageForPlayer() const { return {}; }
};

}  // namespace zorvana
