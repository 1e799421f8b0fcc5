// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What only one platform (a terminal, a desktop window, a web page) can do for the
// game: take its events, sleep on them, read its raw clocks, sound tones. What to draw
// and when the picture changes are a presenter's; the rules of the keys and of the
// waits are the back end's that joins the two.
#include <limits>
#include <string>

#include "console/keys.h"
#include "console/tone.h"
#include "console/type_ahead.h"

namespace zorvana {

// What ends a wait: a key (or the deadline), or the deadline alone.
enum class WaitEnd { OnKey, OnDeadline };

class Port {
 public:
  virtual ~Port() = default;

  // Takes what has arrived from the platform, its keys into `keys`; true when a wait
  // for a key may end on it.
  virtual bool takeArrivals(WaitEnd end, TypeAhead& keys) = 0;
  // When the platform itself has a thing come due with no event (a decision on half of
  // a key's sequence), or infinity.
  [[nodiscard]] virtual double nextDue_s() const { return std::numeric_limits<double>::infinity(); }
  // Sleeps until an event arrives or the monotonic clock reaches wake_s; an infinite
  // wake_s waits for an event alone. A platform may sleep through events that do not
  // end a wait that `end` says.
  virtual void waitForEvents(double now_s, double wake_s, WaitEnd end) = 0;

  // Seconds on a clock that never goes back.
  virtual double monotonicNow_s() = 0;
  // Seconds on a clock that never steps and counts the computer's sleep, read with the
  // local time of day once at the start and from then on alone.
  virtual double steadyNow_s() = 0;
  // The local time of day now, in seconds since midnight.
  virtual double localTimeOfDayNow_s() = 0;

  virtual void soundTone(const Tone& tone) = 0;
  // Throws the end of the game when something outside has ended it meanwhile (a
  // signal, a closed window), taking what else has arrived into `keys`; nothing by
  // default.
  virtual void endIfEndedFromOutside(TypeAhead& /*keys*/) {}
  virtual void clearNumLock() {}
  virtual void announce(const std::string& /*words*/) {}
  [[nodiscard]] virtual bool endsWithoutWarning() const { return false; }
};

}  // namespace zorvana
